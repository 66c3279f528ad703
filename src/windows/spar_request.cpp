#include "windows/spar_request.h"

#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_groupmanager.h"
#include "net/daily_requests.h"
#include "net/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

constexpr int32_t kWaitSeconds = 60;
constexpr char kWaitQuestion[] = "等待对方回应中";

void Notice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

std::string Id4(int32_t id) {
  const auto u = static_cast<uint32_t>(id);
  return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
          static_cast<char>(u >> 24)};
}

void ClearPendingTag() {
  if (CommandBar != nullptr) CommandBar->PendingTag = 0;
}

void SetPending() {
  if (GameStage != nullptr) GameStage->SparRequestPending = 1;
}

// Opens the shared countdown box with its seconds shown, OK hidden and
// Cancel at the given left.
void OpenWaitBox(int32_t tag, const std::string& question, int32_t cancelLeft) {
  TMir_OKCancelForm* box = SharedCountdownConfirmBox;
  if (box == nullptr) return;
  box->ShowCountdown = 1;
  box->AskWithCountdown(tag, question, SparWaitReply, kWaitSeconds, CommandBar);
  box->OkButton->SetVisible(false);
  box->CancelButton->SetLeft(cancelLeft);
  box->Visible = 1;
}

int32_t OwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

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
    ClearPendingTag();
  } else if (row == 2) {
    if (SharedTextPrompt == nullptr) return;
    SharedTextPrompt->AskText("请输入对方姓名", SparInviteByName, nullptr);
    if (GameMenuHandler != nullptr) GameMenuHandler->QueueShow(SharedTextPrompt);
  }
}

void SparSingleInvitation(int32_t targetId, const std::string& question) {
  ClearPendingTag();
  OpenWaitBox(0, question, 70);
  if (GameSender != nullptr) GameSender->SendContestCommand(20, Id4(targetId));
  SetPending();
}

void SparInviteByName(DialogContext, bool ok, const std::string& name) {
  if (!ok) return;
  if (name.empty()) return Notice("姓名不可为空白");
  const Tgk_Player* player = PlayerRoster != nullptr ? PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name)) : nullptr;
  if (player == nullptr) return Notice("输入名称错误或玩家不在线上");
  if (player->Id == OwnId()) return Notice("切磋对象不能是自己");
  if (MapCharacters != nullptr) {
    if (Tgk_Man* man = MapCharacters->GetByIndex(MapCharacters->IndexOf(player->Id))) {
      if (IsMerchantProfession(man->Profession)) return Notice("无法与商人进行切磋");
    }
  }
  const Tgk_Group* group = GroupTable != nullptr ? GroupTable->OwnGroup.get() : nullptr;
  if (group != nullptr) {
    if (group->LeaderId != OwnId()) return Notice("你不是队长");
    if (group->Members.empty()) return Notice("人数不对");
    OpenWaitBox(1, kWaitQuestion, 100);
    if (GameSender != nullptr) GameSender->SendContestCommand(23, Id4(player->Id));
    ClearPendingTag();
    SetPending();
    return;
  }
  std::string question = kWaitQuestion;
  if (GameScene != nullptr && GameScene->MapNumber == 2807) question += "，需扣除一张生死帖";
  SparSingleInvitation(player->Id, question);
}

void SparWaitReply(DialogContext, bool ok, int32_t tag) {
  if (ok) return;
  if (tag == 0 || tag == 1) {
    // Only an open request is withdrawn (see EndSparWait).
    if (GameStage != nullptr && !GameStage->SparRequestPending) return;
    if (GameStage != nullptr) GameStage->SparRequestPending = 0;
    if (GameSender != nullptr) GameSender->SendContestCommand(tag == 0 ? 22 : 25, std::string());
  } else if (tag == 2) {
    SendDuelAnswer(2, 101);
  }
}

void EndSparWait() {
  if (GameStage == nullptr || !GameStage->SparRequestPending) return;
  GameStage->SparRequestPending = 0;
  // The box is pressed like the player would; with the flag cleared its
  // answer sends nothing.
  if (SharedCountdownConfirmBox != nullptr && SharedCountdownConfirmBox->Visible)
    SharedCountdownConfirmBox->CancelButton->MouseDown(0, 0, 0);
}
