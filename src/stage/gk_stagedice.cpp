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
#include "windows/vrn_gmform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

void DiceNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Enters the dice scene; the kind it replaces.
int32_t EnterDiceScene(uint8_t mode) {
  if (GameScene == nullptr) return 0;
  // The replaced kind goes back to the caller, which keeps it in the table's SavedSceneKind;
  // EndPartyDice later puts it back. It has to be read before the next line overwrites it with 4.
  const int32_t saved = GameScene->SceneKind;
  GameScene->SceneKind = 4;
  GameScene->DiceMode = mode;
  ShowDiceChrome(false);
  return saved;
}

}  // namespace

void Tgk_StageCtrl::HandleDiceOpen(const std::string& payload) {
  MessageReader r(payload);
  // A table its own answer closed goes before another opens.
  FreeClosedDiceTables();
  switch (r.U8()) {
    case 1:
      // A repeated open leaves the running table as it is. Entering the scene again would save
      // kind 4 as the kind to return to.
      if (DiceGame != nullptr) return;
      DiceGame = new VRN_DiceHandle();
      DiceGame->SavedSceneKind = EnterDiceScene(0);
      return;
    case 3:
      // Without an own group the screen cannot be set up.
      if (TeamDiceGame != nullptr || !VRN_MultiDiceHandle::CanOpen()) return;
      TeamDiceGame = new VRN_MultiDiceHandle();
      TeamDiceGame->SavedSceneKind = EnterDiceScene(1);
      return;
    case 4: {
      const uint8_t count = r.U8();
      // Checked before the list below is set up, so too large a count leaves the shown list
      // untouched.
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
      // A record takes 9 bytes: account 4, reason 1, minutes 2 and 2 skipped.
      while (r.Has(9)) {
        const int32_t account = r.Id();
        const uint8_t reason = r.U8();
        const uint16_t minutes = r.U16();
        r.Skip(2);
        if (reason < 1 || reason > 41) throw RangeError("lock reason out of range");
        // Reasons count from 1. With 3 texts sent, reason 2 takes reasons[1], while reason 5
        // passes the range check but gets an empty text.
        const std::string text = reason <= reasons.size() ? reasons[reason - 1u] : std::string();
        view.push_back(std::to_string(account) + " " + text + " " + std::to_string(minutes));
      }
      return;
    }
    default: return;
  }
}

void Tgk_StageCtrl::HandleDiceResult(const std::string& payload) {
  // A closed table can still be allocated until FreeClosedDiceTables runs, so the pointer test
  // alone is not enough.
  if (DiceGame == nullptr || DiceGame->Closed) return;
  MessageReader r(payload);
  const uint8_t a = r.U8(), b = r.U8(), c = r.U8();
  const int32_t money = r.I32();
  // All three faces are checked before the table hears of the throw, so a bad face changes nothing
  // on it.
  for (uint8_t d : {a, b, c})
    if (d < 1 || d > 6) throw RangeError("die face " + std::to_string(d));
  DiceGame->OnResult(a, b, c, money);
}

// Shows the notice even without a table, then restores the saved scene kind and the side buttons
// before the table holding that kind is deleted.
void Tgk_StageCtrl::EndPartyDice(const std::string& notice) {
  DiceNotice(notice);
  if (TeamDiceGame == nullptr) return;
  if (GameScene != nullptr) GameScene->SceneKind = static_cast<uint8_t>(TeamDiceGame->SavedSceneKind);
  ShowDiceChrome(true);
  delete TeamDiceGame;
  TeamDiceGame = nullptr;
}

void Tgk_StageCtrl::HandlePartyDice(const std::string& payload) {
  if (TeamDiceGame == nullptr || TeamDiceGame->Closed) return;
  // This reference dangles once EndPartyDice has run, so the cases that call it return at once.
  VRN_MultiDiceHandle& t = *TeamDiceGame;
  MessageReader r(payload);
  const int32_t own = OwnRole != nullptr ? OwnRole->Id : -1;
  switch (r.U8()) {
    case 1: {
      const int32_t member = r.Id();
      // Only the player's own confirmation moves state 2 to 3; another member's just marks the
      // slot and raises the pot.
      if (member == own && t.TeamState == 2) t.TeamState = 3;
      const int32_t slot = t.SlotOf(member);
      if (slot >= 0) t.Confirmed[static_cast<size_t>(slot)] = 1;
      t.Pot += t.Stake;
      return;
    }
    case 2: {
      const int32_t member = r.I32();
      const int32_t slot = t.SlotOf(member);
      // Slot 0 is the captain, whose leaving ends the table for everyone.
      if (slot == 0) {
        EndPartyDice("队长结束赌局");
        return;
      }
      t.RemoveSlot(slot);
      return;
    }
    case 3: {
      const int32_t thrower = r.Id();
      const uint8_t a = r.U8(), b = r.U8();
      // State 7 means the own character throws, 6 that another does. It changes even if the
      // thrower has no slot; the dice and points do not.
      t.TeamState = thrower == own ? 7 : 6;
      const int32_t slot = t.SlotOf(thrower);
      if (slot >= 0) {
        t.Die1 = a;
        t.Die2 = b;
        t.Points[static_cast<size_t>(slot)] = a + b;
      }
      return;
    }
    case 4: {
      t.Stake = r.I32();
      if (t.TeamState == 1)
        t.TeamState = 2;
      else if (t.TeamState == 0)
        t.TeamState = 3;
      // The pot starts with the captain's stake, hence slot 0 counts as confirmed. With a stake of
      // 100, two confirmations through case 1 bring it to 300.
      t.Pot = t.Stake;
      t.Confirmed[0] = 1;
      return;
    }
    case 5: {
      const int32_t money = r.I32();
      t.MoneyAfter = money;
      // A negative amount is held at 0, since the cast would turn -50 into 4294967246. MoneyAfter
      // keeps the signed value.
      if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(money < 0 ? 0 : money);
      return;
    }
    case 6: t.StartCountdown(); return;
    case 7: EndPartyDice("赌局取消"); return;
    case 8: t.TeamState = 4; return;
    case 9: t.TeamState = 8; return;
    case 10: {
      const uint8_t result = r.U8();
      const int32_t stake = r.I32();
      // Result 1 restarts the pot from the new stake; any other result keeps the old stake and
      // tells the player that someone has already confirmed.
      if (result == 1) {
        t.Stake = stake;
        t.Pot = stake;
        t.Confirmed[0] = 1;
      } else {
        DiceNotice("已有人确认赌注不可变更赌注");
      }
      return;
    }
    default: return;
  }
}

void Tgk_StageCtrl::HandleLotteryWordLine(const std::string& payload) {
  // Channel value 0 hides the line; without loaded settings it is shown.
  if (GameSettings != nullptr && GameSettings->LotteryWordChannel == 0) return;
  if (MessageLog != nullptr) MessageLog->AddChatLine("<字花>: " + payload, 8);
}
