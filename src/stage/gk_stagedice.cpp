// The dice tables (154 opened, 155 the house throw, 171 party dice), the
// game masters' locked accounts (154 kind 4) and the lottery-word line
// (166). While a table is open the scene shows it (scene kind 4) and the
// side buttons and the notice ticker are hidden.
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "games/vrn_dicehandle.h"
#include "platform/errors.h"
#include "res/frame_now.h"
#include "stage/gk_gameset.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/form_closing.h"
#include "windows/vrn_gmform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_sysbutton.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/qel_importantmes.h"

namespace {

void DiceNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void ShowTableChrome(bool shown) {
  for (Tgk_SysButton* b : SideButtons)
    if (b != nullptr) b->SetVisible(shown);
  SetFormShown(ImportantNotice, shown);
}

// Enters the dice scene; the kind it replaces.
int32_t EnterDiceScene(uint8_t mode) {
  if (GameScene == nullptr) return 0;
  const int32_t saved = GameScene->SceneKind;
  GameScene->SceneKind = 4;
  GameScene->DiceMode = mode;
  ShowTableChrome(false);
  return saved;
}

}  // namespace

void Tgk_StageCtrl::HandleDiceOpen(const std::string& payload) {
  MessageReader r(payload);
  switch (r.U8()) {
    case 1:
      if (DiceTable != nullptr) return;
      DiceTable = new VRN_DiceHandle();
      DiceTable->SavedSceneKind = EnterDiceScene(0);
      return;
    case 3:
      if (MultiDiceTable != nullptr) return;
      MultiDiceTable = new VRN_MultiDiceHandle();
      MultiDiceTable->SavedSceneKind = EnterDiceScene(1);
      return;
    case 4: {
      const uint8_t count = r.U8();
      if (count > 41) throw RangeError("more than 41 lock reasons");
      std::vector<std::string> reasons;
      for (uint8_t i = 0; i < count; ++i) {
        const uint8_t n = r.U8();
        reasons.push_back(r.Bytes(n));
      }
      std::vector<std::string> view;
      // Whatever was read stays shown when a bad record ends the list.
      struct ShowAtEnd {
        std::vector<std::string>& v;
        ~ShowAtEnd() { FillGmLockList(v); }
      } show{view};
      while (r.Has(9)) {
        const int32_t account = r.Id();
        const uint8_t reason = r.U8();
        const uint16_t minutes = r.U16();
        r.Skip(2);
        if (reason < 1 || reason > 41) throw RangeError("lock reason out of range");
        const std::string text = reason <= reasons.size() ? reasons[reason - 1u] : std::string();
        view.push_back(std::to_string(account) + " " + text + " " + std::to_string(minutes));
      }
      return;
    }
    default: return;
  }
}

void Tgk_StageCtrl::HandleDiceResult(const std::string& payload) {
  if (DiceTable == nullptr) return;
  MessageReader r(payload);
  const uint8_t a = r.U8(), b = r.U8(), c = r.U8();
  const int32_t money = r.I32();
  DiceTable->State = 2;
  DiceTable->Dice = {a, b, c};
  DiceTable->Win = static_cast<int64_t>(money) - DiceTable->Money - DiceTable->Bet;
  DiceTable->Money = money;
  if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money);
}

void Tgk_StageCtrl::EndPartyDice(const std::string& notice) {
  DiceNotice(notice);
  if (MultiDiceTable == nullptr) return;
  if (GameScene != nullptr) GameScene->SceneKind = static_cast<uint8_t>(MultiDiceTable->SavedSceneKind);
  ShowTableChrome(true);
  delete MultiDiceTable;
  MultiDiceTable = nullptr;
}

void Tgk_StageCtrl::HandlePartyDice(const std::string& payload) {
  if (MultiDiceTable == nullptr) return;
  VRN_MultiDiceHandle& t = *MultiDiceTable;
  MessageReader r(payload);
  const int32_t own = OwnRole != nullptr ? OwnRole->Id : -1;
  switch (r.U8()) {
    case 1: {
      const int32_t member = r.Id();
      if (member == own && t.State == 2) t.State = 3;
      const int32_t slot = t.SlotOf(member);
      if (slot >= 0) t.Members[static_cast<size_t>(slot)].Ready = 1;
      t.Pot += t.Stake;
      return;
    }
    case 2: {
      const int32_t member = r.I32();
      const int32_t slot = t.SlotOf(member);
      if (slot == 0) {
        EndPartyDice("队长结束赌局");
        return;
      }
      if (slot < 0) return;
      for (size_t i = static_cast<size_t>(slot); i + 1 < VRN_MultiDiceHandle::kSlots; ++i) t.Members[i] = t.Members[i + 1];
      t.Members.back() = VRN_MultiDiceHandle::Member{};
      return;
    }
    case 3: {
      const int32_t thrower = r.Id();
      const uint8_t a = r.U8(), b = r.U8();
      t.State = thrower == own ? 7 : 6;
      t.Throw = {a, b};
      const int32_t slot = t.SlotOf(thrower);
      if (slot >= 0) t.Members[static_cast<size_t>(slot)].Points = a + b;
      return;
    }
    case 4: {
      t.Stake = r.I32();
      t.Pot = t.Stake;
      if (t.State == 1)
        t.State = 2;
      else if (t.State == 0)
        t.State = 3;
      t.Members[0].Ready = 1;
      return;
    }
    case 5: {
      const int32_t money = r.I32();
      t.Money = money;
      if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money);
      return;
    }
    case 6:
      t.State = 5;
      t.TimerOn = 1;
      t.Timer = FrameNow;
      return;
    case 7: EndPartyDice("赌局取消"); return;
    case 8: t.State = 4; return;
    case 9: t.State = 8; return;
    case 10: {
      const uint8_t result = r.U8();
      const int32_t stake = r.I32();
      if (result == 1) {
        t.Stake = stake;
        t.Pot = stake;
        t.Members[0].Ready = 1;
      } else {
        DiceNotice("已有人确认赌注不可变更赌注");
      }
      return;
    }
    default: return;
  }
}

void Tgk_StageCtrl::HandleLotteryWordLine(const std::string& payload) {
  if (GameSettings != nullptr && GameSettings->LotteryWordChannel == 0) return;
  if (MessageLog != nullptr) MessageLog->AddChatLine("<字花>: " + payload, 8);
}
