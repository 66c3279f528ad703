// The answers of the bank and logistics-centre prompts: the amount of a
// listed item to deposit, its confirmation, and the centre's user rights.
#include <string>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/arts/qel_highlevelskill.h"
#include "requests/gk_msgsender.h"
#include "res/text_gate.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_menuhandler.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "windows/gk_noteform.h"

namespace {

void DepositNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The option list takes the input again after a prompt.
void ListModalAgain() {
  if (OptionListForm == nullptr) return;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetModal(true, OptionListForm);
  OptionListForm->HoverHighlight = true;
}

// The entry of the stage's pending row (1-based); null outside the list.
const Tqel_HighLevelSkill::DepositEntry* PendingEntry(const std::vector<Tqel_HighLevelSkill::DepositEntry>& list) {
  const int32_t row = GameStage != nullptr ? GameStage->PendingBoxRow : 0;
  return row >= 1 && static_cast<size_t>(row) <= list.size() ? &list[static_cast<size_t>(row - 1)] : nullptr;
}

// The shared amount check of both lists: the chosen deposit is kept and the
// question asked; false when the answer ends here.
bool ChooseDeposit(Tqel_HighLevelSkill& state, const std::vector<Tqel_HighLevelSkill::DepositEntry>& list,
                   bool ok, int32_t amount, void (Tqel_HighLevelSkill::*confirm)(bool)) {
  const Tqel_HighLevelSkill::DepositEntry* e = PendingEntry(list);
  if (!ok || amount == -1 || amount == 0 || e == nullptr) {
    ListModalAgain();
    return false;
  }
  // A negative amount never goes out as a huge count.
  if (amount < 0 || e->Count < amount) {
    DepositNotice("您没有那么多 " + e->Name + " 请重新输入");
    ListModalAgain();
    return false;
  }
  state.ChosenDeposit = {e->ItemId, e->SecondKey, static_cast<uint16_t>(amount)};
  if (SharedConfirmBox == nullptr) return false;
  SharedConfirmBox->AskWithTag(
      0, e->Name + "请问您愿意储存吗",
      [confirm](DialogContext context, bool yes, int32_t) {
        if (context != nullptr) (static_cast<Tqel_HighLevelSkill*>(context)->*confirm)(yes);
      },
      &state);
  return true;
}

// A deposit costs the trade fee: the money carried must be above 9,999.
bool DepositMoneyOk() {
  if (OwnRole != nullptr && OwnRole->Money > 9999) return true;
  DepositNotice("金钱不够 交易失败");
  return false;
}

bool IsOwnName(const std::string& name) {
  if (PlayerRoster == nullptr || MapCharacters == nullptr) return false;
  const Tgk_Player* p = PlayerRoster->GetByIndex(PlayerRoster->IndexOfName(name));
  return p != nullptr && p->Id == MapCharacters->OwnId();
}

void SendCenterRights(uint8_t action, bool ok, const std::string& name) {
  if (!ok || name.empty()) return;
  if (IsOwnName(name)) {
    DepositNotice("不能授权给自己");
    return;
  }
  // A typed name goes out only as a well-formed text.
  if (!PassesTextGate(name)) {
    DepositNotice("名字含有不当文字");
    return;
  }
  if (GameSender != nullptr) GameSender->SendCenterUserRights(action, name);
  if (GameStage != nullptr) GameStage->PermitActionPending = action;
}

}  // namespace

void Tqel_HighLevelSkill::AskBankDeposit(bool ok, int32_t amount) {
  ChooseDeposit(*this, BankItems, ok, amount, &Tqel_HighLevelSkill::ConfirmBankDeposit);
}

void Tqel_HighLevelSkill::AskCenterDeposit(bool ok, int32_t amount) {
  ChooseDeposit(*this, AuthoriserItems, ok, amount, &Tqel_HighLevelSkill::ConfirmCenterDeposit);
}

void Tqel_HighLevelSkill::ConfirmBankDeposit(bool ok) {
  ListModalAgain();
  if (!ok || !DepositMoneyOk()) return;
  if (GameSender != nullptr) GameSender->SendBankDeposit(ChosenDeposit.ItemId, ChosenDeposit.SecondKey, ChosenDeposit.Amount);
}

void Tqel_HighLevelSkill::ConfirmCenterDeposit(bool ok) {
  ListModalAgain();
  if (!ok || !DepositMoneyOk()) return;
  if (GameSender != nullptr)
    GameSender->SendCenterDeposit(AuthoriserId, ChosenDeposit.ItemId, ChosenDeposit.SecondKey, ChosenDeposit.Amount);
}

void Tqel_HighLevelSkill::GrantCenterUser(bool ok, const std::string& name) { SendCenterRights(1, ok, name); }

void Tqel_HighLevelSkill::RevokeCenterUser(bool ok, const std::string& name) { SendCenterRights(2, ok, name); }
