#include "windows/spar_request.h"

#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_groupmanager.h"
#include "requests/daily_requests.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "ui/byte_packers.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_okcancelform.h"
#include "ui/mir_textinputform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

constexpr int32_t kWaitSeconds = 60;
constexpr char kWaitQuestion[] = "等待对方回应中";
// The look-up prompt's list of friends.
constexpr uint8_t kSparLookupKind = 2;
// The cursor mode of the spar card of the item window.
constexpr int32_t kSparCardCursorMode = 105;
constexpr uint16_t kDeathCardItem = 37840;

void SparNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void SparClearPendingTag() {
  if (CommandBar != nullptr) CommandBar->PendingTag = 0;
}

void SparSetPending() {
  if (GameStage != nullptr) GameStage->AwaitingSparringReply = 1;
}

// Opens the shared countdown box with its seconds shown, OK hidden and
// Cancel at the given left.
void SparOpenWaitBox(int32_t tag, const std::string& question, int32_t cancelLeft) {
  TMir_OKCancelForm* box = SharedCountdownConfirmBox;
  if (box == nullptr) return;
  box->ShowCountdown = 1;
  box->AskWithCountdown(tag, question, SparWaitReply, kWaitSeconds, CommandBar);
  box->OkButton->SetVisible(false);
  box->CancelButton->SetLeft(cancelLeft);
  box->Visible = 1;
}

int32_t SparOwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

// The life-and-death card that a solo spar on map 2807 costs, on page 3.
bool SparCarriesDeathCard() {
  if (OwnRole == nullptr) return false;
  const InventoryPage& page = OwnRole->Pages[2];
  for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i)
    if (page.Entries[i].ItemId == kDeathCardItem) return true;
  return false;
}

}  // namespace

bool IsMerchantProfession(int32_t p) { return (p >= 11 && p <= 18) || (p >= 138 && p <= 145); }

void SparModeChosen(DialogContext, int32_t row) {
  if (row == 1) {
    if (GameCursor != nullptr) {
      GameCursor->SetMode(1);
      GameCursor->ArmClickAction([](uint8_t button, uint8_t shift) {
        if (CommandBar != nullptr) CommandBar->SparTargetClicked(button, shift);
      });
    }
    SparClearPendingTag();
  } else if (row == 2) {
    // The look-up prompt of the friend list: its editor takes at most 16
    // bytes, never half a character.
    if (LookupPrompt != nullptr) LookupPrompt->Close();
    auto* prompt = new TMir_TextInputForm(kSparLookupKind);
    if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(prompt);
    LookupPrompt = prompt;
    prompt->AskText("请输入对方姓名", SparInviteByName, nullptr);
  }
}

void Tgk_CommandForm::SparTargetClicked(uint8_t, uint8_t) {
  if (GameMenuHandler == nullptr) return;
  if (const auto* man = dynamic_cast<const Tgk_Man*>(GameMenuHandler->Hover())) SparTargetPicked(*man);
}

void SparTargetPicked(const Tgk_Man& target) {
  const int32_t id = target.GetTargetId();
  if (id == -1 || id == SparOwnId()) return;
  if (IsMerchantProfession(target.GetProfession())) return SparNotice("无法与商人进行切磋");
  SparClearPendingTag();
  const Tgk_Group* group = GroupTable != nullptr ? GroupTable->OwnGroup : nullptr;
  if (GameCursor != nullptr && GameCursor->Mode == kSparCardCursorMode) {
    if (group != nullptr) return;
    SparOpenWaitBox(2, "等待对方回应中，需扣除一张比武帖", 70);
    if (CommandBar != nullptr) CommandBar->PendingTag = 2;
    SendDuelChallenge(id);
    SparSetPending();
    return;
  }
  if (group != nullptr) {
    if (group->LeaderId != SparOwnId()) return SparNotice("你不是队长");
    if (group->Members.empty()) return SparNotice("人数不对");
    SparOpenWaitBox(1, kWaitQuestion, 100);
    if (GameSender != nullptr) GameSender->SendContestCommand(23, IntToBytes4(id));
    SparSetPending();
    return;
  }
  if (GameScene != nullptr && GameScene->MapNumber == 2807) {
    if (!SparCarriesDeathCard()) {
      // The box tells why and nothing is sent; like every solo box (tag 0)
      // its close sends the solo withdrawal.
      SparOpenWaitBox(0, "没有生死帖，无法进行生死擂台赛", 70);
      return;
    }
    SparSingleInvitation(id, std::string(kWaitQuestion) + "，需扣除一张生死帖");
    return;
  }
  SparSingleInvitation(id, kWaitQuestion);
}

void SparSingleInvitation(int32_t targetId, const std::string& question) {
  SparClearPendingTag();
  SparOpenWaitBox(0, question, 70);
  if (GameSender != nullptr) GameSender->SendContestCommand(20, IntToBytes4(targetId));
  SparSetPending();
}

void SparInviteByName(DialogContext, bool ok, const std::string& name) {
  if (!ok) return;
  if (name.empty()) return SparNotice("姓名不可为空白");
  const Tgk_Player* player = PlayerRoster != nullptr ? PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name)) : nullptr;
  if (player == nullptr) return SparNotice("输入名称错误或玩家不在线上");
  if (player->Id == SparOwnId()) return SparNotice("切磋对象不能是自己");
  if (MapCharacters != nullptr) {
    if (Tgk_Man* man = MapCharacters->GetById(player->Id)) {
      if (IsMerchantProfession(man->GetProfession())) return SparNotice("无法与商人进行切磋");
    }
  }
  const Tgk_Group* group = GroupTable != nullptr ? GroupTable->OwnGroup : nullptr;
  if (group != nullptr) {
    if (group->LeaderId != SparOwnId()) return SparNotice("你不是队长");
    if (group->Members.empty()) return SparNotice("人数不对");
    SparOpenWaitBox(1, kWaitQuestion, 100);
    if (GameSender != nullptr) GameSender->SendContestCommand(23, IntToBytes4(player->Id));
    SparClearPendingTag();
    SparSetPending();
    return;
  }
  std::string question = kWaitQuestion;
  if (GameScene != nullptr && GameScene->MapNumber == 2807) question += "，需扣除一张生死帖";
  SparSingleInvitation(player->Id, question);
}

void SparWaitReply(DialogContext, bool ok, int32_t tag) {
  if (ok) return;
  if (tag == 0 || tag == 1) {
    // Every close of the box withdraws, also when the answer or the spar
    // battle closed it. The flag goes with it: left set, the next contest
    // message would press Cancel on whatever question the shared box asks
    // by then.
    if (GameStage != nullptr) GameStage->AwaitingSparringReply = 0;
    if (GameSender != nullptr) GameSender->SendContestCommand(tag == 0 ? 22 : 25, std::string());
  } else if (tag == 2) {
    SendDuelAnswer(2, 101);
  }
}

void EndSparWait() {
  if (GameStage == nullptr || !GameStage->AwaitingSparringReply) return;
  GameStage->AwaitingSparringReply = 0;
  // The box is pressed like the player would, so its answer sends the
  // withdrawal of its tag.
  if (SharedCountdownConfirmBox != nullptr && SharedCountdownConfirmBox->Visible)
    SharedCountdownConfirmBox->CancelButton->MouseDown(0, 0, 0);
}
