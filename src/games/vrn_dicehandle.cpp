/*
 * Runs two full-screen dice games, one against the house and one for a group, as state machines
 * that a Render call per frame, mouse presses, prompt answers and server results push forward.
 * House dice go from shaking to betting, wait there for the server's throw, lift the cup and ask
 * whether to play again. In the group game the leader's stake, the confirmations, the throw and
 * the payout are steps of TeamState, which Render and the mouse handler both change. Prompt
 * answers reach a table through its global pointer, because the table may be gone when they
 * arrive. Closing only sets a flag; the object is deleted after its own methods have returned.
 */
#include "games/vrn_dicehandle.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_group.h"
#include "features/orgs/gk_groupmanager.h"
#include "games/mini_game.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "text/character_form.h"
#include "ui/form_closing.h"
#include "ui/gk_okcancelform.h"
#include "ui/gk_textinputform.h"
#include "windows/gk_noteform.h"
#include "windows/gk_sysbutton.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/qel_importantmes.h"

// These pointers own their tables: the two free functions below delete through them and set them
// back to null, so a late prompt answer that tests the pointer finds no table instead of a deleted
// one.
VRN_DiceHandle* DiceGame = nullptr;
VRN_MultiDiceHandle* TeamDiceGame = nullptr;

void FreeDiceTables() {
  delete DiceGame;
  DiceGame = nullptr;
  delete TeamDiceGame;
  TeamDiceGame = nullptr;
}

// Deletion is kept apart from closing because Leave runs inside the table's own mouse or answer
// handler, which still uses the object until it returns. Call this only once no method of either
// table is on the stack. Open tables are left alone, and with no table it does nothing.
void FreeClosedDiceTables() {
  if (DiceGame != nullptr && DiceGame->Closed) {
    delete DiceGame;
    DiceGame = nullptr;
  }
  if (TeamDiceGame != nullptr && TeamDiceGame->Closed) {
    delete TeamDiceGame;
    TeamDiceGame = nullptr;
  }
}

void ShowDiceChrome(bool shown) {
  for (Tgk_SysButton* b : SideButtons)
    if (b != nullptr) b->SetVisible(shown);
  SetFormShown(ImportantNotice, shown);
}

namespace {

// Text colours as 16-bit pixels with 5 red, 6 green and 5 blue bits: red and green full for
// yellow, red alone for red.
constexpr uint16_t kDiceYellow = 0xFFE0;
constexpr uint16_t kDiceRed = 0xF800;

struct DiceAreaRow {
  Rect Area;
  int32_t Odds;
};
// The row index is the place's number in the bet message, so reordering rows changes what is sent
// to the server. Odds are only shown in the hover text here; the win itself is worked out from the
// money the server reports. The rectangles do not overlap, so a press hits one place at most, and
// they end at y 390, above the buttons that begin at y 400.
constexpr std::array<DiceAreaRow, VRN_DiceHandle::kAreas> kDiceAreaTable{{
    {{253, 162, 317, 198}, 200}, {{322, 162, 386, 198}, 60}, {{393, 162, 457, 198}, 30},
    {{460, 162, 524, 198}, 20},  {{248, 202, 313, 241}, 12}, {{320, 202, 385, 241}, 8},
    {{395, 202, 460, 241}, 7},   {{464, 202, 529, 241}, 7},  {{242, 245, 313, 287}, 7},
    {{316, 245, 387, 287}, 7},   {{392, 245, 463, 287}, 8},  {{466, 245, 537, 287}, 12},
    {{237, 292, 308, 338}, 20},  {{314, 292, 385, 338}, 30}, {{392, 292, 463, 338}, 60},
    {{469, 292, 540, 338}, 200}, {{150, 342, 221, 390}, 200}, {{231, 342, 302, 390}, 200},
    {{310, 342, 381, 390}, 200}, {{393, 342, 464, 390}, 200}, {{472, 342, 543, 390}, 200},
    {{553, 342, 624, 390}, 200}, {{191, 155, 247, 235}, 1},  {{170, 245, 230, 338}, 1},
    {{539, 182, 607, 242}, 1},   {{548, 244, 611, 336}, 1},
}};

// Money is stored unsigned, while bets and comparisons here are signed. Capping keeps a large
// fortune from turning negative: 3,000,000,000 reads as 2,147,483,647.
int32_t DiceOwnMoney() { return OwnRole != nullptr ? static_cast<int32_t>(std::min<uint32_t>(OwnRole->Money, 0x7FFFFFFF)) : 0; }

// The sum is made in 64 bits and clamped to the unsigned range, so taking 80 from 50 leaves 0
// instead of wrapping to about four billion.
void DiceAddOwnMoney(int32_t delta) {
  if (OwnRole == nullptr) return;
  const int64_t m = static_cast<int64_t>(OwnRole->Money) + delta;
  OwnRole->Money = static_cast<uint32_t>(std::clamp<int64_t>(m, 0, 0xFFFFFFFFLL));
}

// With no own role the id is 0, which the slot search treats as nobody.
int32_t DiceOwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

void DiceNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// Draws only into a picture with pixels.
void DicePut(Tgk_PlainPic& frame, int32_t x, int32_t y, const Tgk_Mem8bit& pic) {
  if (frame.Pixels != nullptr && pic.Pixels != nullptr) frame.Draw(x, y, pic, 1);
}

void DrawDiceButton(Tgk_PlainPic& frame, const DiceButton& b) {
  DicePut(frame, b.Area.left, b.Area.top, b.Pressed ? b.Down : b.Normal);
}

void LoadDiceButton(Tgk_MrgFile* archive, DiceButton& b, const Rect& area, const char* normal, const char* down) {
  b.Area = area;
  LoadGameSheet(archive, normal, b.Normal);
  LoadGameSheet(archive, down, b.Down);
}

const char* DicePick(const char* traditional, const char* simplified) {
  return IsSimplifiedChinese(0) ? simplified : traditional;
}

// The scene kind the table replaced comes back with the side buttons.
void DiceRestoreScene(int32_t saved) {
  if (GameScene != nullptr) GameScene->SceneKind = static_cast<uint8_t>(saved);
  ShowDiceChrome(true);
}

}  // namespace

// ---- dice against the house ----

VRN_DiceHandle::VRN_DiceHandle() {
  // The archives are needed only while the pictures are loaded. The place table is copied into
  // Areas because a place also carries state that changes: hover, bet and last bet.
  const auto bg = OpenGameArchive("pic\\GambleBG.mrg");
  LoadGameBackground(bg.get(), DicePick("DiceBG", "DiceBG1s"), 800, 600, Background);
  const auto pics = OpenGameArchive("pic\\Gamble1.mrg");
  char name[16];
  for (int32_t i = 0; i < 6; ++i) {
    std::snprintf(name, sizeof name, "Dice%d", i + 1);
    LoadGameSheet(pics.get(), name, Faces[static_cast<size_t>(i)]);
    std::snprintf(name, sizeof name, "Cup%d", i + 1);
    LoadGameSheet(pics.get(), name, ShakeFrames[static_cast<size_t>(i)]);
  }
  LoadGameSheet(pics.get(), "Cup", Cup);
  LoadGameSheet(pics.get(), "CupBase", CupBase);
  LoadGameSheet(pics.get(), "5o", Chip);
  LoadDiceButton(pics.get(), ThrowButton, Rect{120, 400, 258, 443}, DicePick("BtnDice1a", "BtnDice1bs"),
             DicePick("BtnDice1b", "BtnDice1as"));
  LoadDiceButton(pics.get(), RebetButton, Rect{310, 400, 448, 443}, DicePick("BtnDice2a", "BtnDice2bs"),
             DicePick("BtnDice2b", "BtnDice2as"));
  LoadDiceButton(pics.get(), LeaveButton, Rect{510, 400, 648, 443}, DicePick("Leavea", "Leaveas"), DicePick("Leaveb", "Leavebs"));
  for (size_t i = 0; i < kAreas; ++i) {
    Areas[i].Area = kDiceAreaTable[i].Area;
    Areas[i].Odds = kDiceAreaTable[i].Odds;
  }
  CallTick = FrameNow;
}

// Leaves DicePhase alone, so the caller has to set it to 0 for the shake to start. CupLift 0 and
// Lifting 1 must be in place before the next result, since phase 2 starts lifting from them
// without setting them itself.
void VRN_DiceHandle::Reset() {
  RebetUsed = 0;
  ShakeStep = ShakeCycles = CupLift = 0;
  ShakeRunning = 0;
  Lifting = 1;
  for (BettingArea& a : Areas) a.Bet = 0;
}

// Plays six pictures three times, 100 ms apart, so about 1.8 s in all, and returns true once at
// the end. A call moves on by one picture at most, so slow frames lengthen the shake rather than
// skip pictures. The finishing call draws nothing; Render puts the resting cup there instead.
bool VRN_DiceHandle::Shake(Tgk_PlainPic& frame) {
  if (!ShakeRunning) {
    // The clock starts with the first call of a shake, so time spent before it does not count.
    ShakeRunning = 1;
    ShakeTick = FrameNow;
  }
  if (FrameNow - ShakeTick >= 100) {
    ShakeTick = FrameNow;
    if (++ShakeStep > 5) {
      ShakeStep = 0;
      ++ShakeCycles;
    }
  }
  if (ShakeCycles >= 3) {
    ShakeCycles = 0;
    ShakeRunning = 0;
    return true;
  }
  DicePut(frame, 486, 5, ShakeFrames[static_cast<size_t>(ShakeStep)]);
  return false;
}

void VRN_DiceHandle::DrawCup(Tgk_PlainPic& frame, int32_t y) { DicePut(frame, 487, y, Cup); }

void VRN_DiceHandle::DrawChips(Tgk_PlainPic& frame) {
  // One chip marks a place whatever the amount. It is set from the middle of the rectangle: the
  // first place, 253..317 by 162..198, gets its chip at 253 + 32 - 26 = 259, 162 + 18 - 20 = 160.
  for (const BettingArea& a : Areas)
    if (a.Bet > 0)
      DicePut(frame, a.Area.left + (a.Area.right - a.Area.left) / 2 - 26, a.Area.top + (a.Area.bottom - a.Area.top) / 2 - 20,
          Chip);
}

void VRN_DiceHandle::DrawFaces(Tgk_PlainPic& frame) {
  static constexpr int32_t kAt[3][2] = {{588, 95}, {565, 115}, {615, 120}};
  // The values come from the server as raw bytes. One outside 1..6 would index past the pictures,
  // so that die is left out and the others are still drawn.
  for (size_t i = 0; i < 3; ++i)
    if (Dice[i] >= 1 && Dice[i] <= 6) DicePut(frame, kAt[i][0], kAt[i][1], Faces[Dice[i] - 1u]);
}

// The loss is negated in 64 bits because the smallest 32-bit value has no positive counterpart. A
// throw that changes nothing counts as a win of 0.
std::string VRN_DiceHandle::WinText() const {
  return ThrowWin < 0 ? "你输了" + std::to_string(-static_cast<int64_t>(ThrowWin)) + "元"
                      : "你赢了" + std::to_string(ThrowWin) + "元";
}

void VRN_DiceHandle::DrawWin(Tgk_PlainPic& frame) { DrawGameText(frame, 330, 90, kDiceYellow, WinText(), true, 300, 30); }

void VRN_DiceHandle::AskAgain() {
  if (SharedConfirmBox == nullptr) return;
  // The answer finds the table through its global: it may be gone by then.
  SharedConfirmBox->AskWithTag(
      0, "要再试一下手气吗",
      [](DialogContext, bool ok, int32_t) {
        if (DiceGame != nullptr) DiceGame->AgainAnswer(ok);
        // Answering no marks the table closed inside AgainAnswer, so it can be freed only after
        // that call has returned.
        FreeClosedDiceTables();
      },
      nullptr);
}

void VRN_DiceHandle::Render(Tgk_PlainPic& frame) {
  if (frame.Pixels != nullptr && Background.Pixels != nullptr) frame.Draw(0, 0, Background, 0);
  DrawDiceButton(frame, ThrowButton);
  DrawDiceButton(frame, RebetButton);
  DrawDiceButton(frame, LeaveButton);
  // Render moves phase 0 to 1 and 2 to 3. Phase 1 ends only through OnResult, and phase 3 through
  // the play-again answer.
  switch (DicePhase) {
    case 0:
      if (Shake(frame)) {
        DicePut(frame, 535, 85, CupBase);
        DicePut(frame, 485, 5, Cup);
        DicePhase = 1;
        // Restarting the clock here makes the blinking call for bets begin with its visible part.
        CallTick = FrameNow;
      }
      break;
    case 1:
      DicePut(frame, 535, 85, CupBase);
      DicePut(frame, 485, 5, Cup);
      DrawChips(frame);
      if (!PromptOpen)
        for (const BettingArea& a : Areas) {
          if (!a.Hover) continue;
          DrawGameText(frame, MouseX + 20, MouseY + 10, 0xFFFF, "倍    率:1:" + std::to_string(a.Odds), false, 200, 30);
          DrawGameText(frame, MouseX + 20, MouseY + 30, 0xFFFF, "下注金额:" + std::to_string(a.Bet), false, 200, 30);
        }
      break;
    case 2:
      DicePut(frame, 535, 85, CupBase);
      DrawChips(frame);
      DrawFaces(frame);
      if (Lifting) {
        // The cup rises 3 pixels per drawn frame, not per unit of time. From 0 it passes -80 on
        // the 27th frame, at -81, and the 2-second wait before the result text starts then.
        CupLift -= 3;
        if (CupLift < -80) {
          Lifting = 0;
          ResultTick = FrameNow;
        } else {
          DrawCup(frame, CupLift + 5);
        }
        break;
      }
      DrawCup(frame, CupLift + 5);
      if (FrameNow - ResultTick > 2000) {
        DrawWin(frame);
        // Setting the phase before asking makes the question come up once. The bets are already
        // settled in the server's money, so TotalBet is cleared to keep them from being refunded
        // later, while the single bets stay so that the chips remain visible.
        DicePhase = 3;
        TotalBet = 0;
        AskAgain();
      }
      break;
    case 3:
      DicePut(frame, 535, 85, CupBase);
      DrawChips(frame);
      DrawFaces(frame);
      DrawCup(frame, CupLift + 5);
      DrawWin(frame);
      break;
    default:
      break;
  }
  // The text shows for 1.5 s out of every 2 s.
  if (DicePhase == 1 && (FrameNow - CallTick) % 2000 < 1500)
    DrawGameText(frame, 330, 90, kDiceYellow, "请 下 注", true, 200, 30);
  DrawGameText(frame, 660, 344, kDiceYellow, std::to_string(TotalBet), false, 100, 30);
  DrawGameText(frame, 660, 255, kDiceYellow, std::to_string(DiceOwnMoney()), false, 100, 30);
}

// The position is kept in every phase, but the hover marks are refreshed only while betting, the
// one phase that draws them.
void VRN_DiceHandle::MouseMove(int32_t x, int32_t y) {
  MouseX = x;
  MouseY = y;
  if (DicePhase != 1) return;
  for (BettingArea& a : Areas) a.Hover = a.Area.Contains(x, y) ? 1 : 0;
}

void VRN_DiceHandle::MouseUp(uint8_t, int32_t, int32_t) {
  ThrowButton.Pressed = 0;
  RebetButton.Pressed = 0;
}

// The bets are given back on leaving, except in phase 2, where the money already holds the
// server's figure after the throw. The Closed test makes a second call harmless: no second refund
// and no second request.
void VRN_DiceHandle::Leave(bool giveBack) {
  if (Closed) return;
  if (giveBack && DicePhase != 2) DiceAddOwnMoney(TotalBet);
  TotalBet = 0;
  LeaveButton.Pressed = 1;
  DiceRestoreScene(SavedSceneKind);
  if (GameSender != nullptr) GameSender->SendRecreation(0);
  if (GameScene != nullptr) GameScene->EffectDone();
  Closed = 1;
}

void VRN_DiceHandle::MouseDown(uint8_t button, int32_t x, int32_t y) {
  if (Closed) return;
  if (button != 0) {
    // Any button but the left takes back the bet under the pointer. Bet, TotalBet and the shown
    // money change together, so that while betting TotalBet stays the sum of all bets.
    if (DicePhase != 1) return;
    for (BettingArea& a : Areas) {
      if (!a.Area.Contains(x, y)) continue;
      DiceAddOwnMoney(a.Bet);
      TotalBet -= a.Bet;
      a.Bet = 0;
    }
    return;
  }
  if (PromptOpen) return;
  if (LeaveButton.Area.Contains(x, y)) {
    Leave(true);
    return;
  }
  if (DicePhase != 1) return;
  // Every press sends the bets again until the result comes.
  if (ThrowButton.Area.Contains(x, y) && TotalBet > 0) {
    ThrowButton.Pressed = 1;
    // A place with a bet takes three bytes: its index, then the amount with the low byte first.
    // 1000 on index 3 gives 3, 0xE8, 0x03. Two bytes are enough because a bet is at most 10000.
    // LastBet is stored for the empty places too, so a rebet repeats exactly this throw.
    std::string bets;
    for (size_t i = 0; i < kAreas; ++i) {
      BettingArea& a = Areas[i];
      a.LastBet = a.Bet;
      if (a.Bet == 0) continue;
      bets += static_cast<char>(i);
      bets += static_cast<char>(a.Bet & 0xFF);
      bets += static_cast<char>((a.Bet >> 8) & 0xFF);
    }
    if (GameSender != nullptr) GameSender->SendDiceBet(bets);
  }
  // Repeating the last bets works once per round, and a bet placed by hand uses it up as well.
  // Current bets are refunded first, then the old ones are placed in index order as far as the
  // money goes. With 500 left and old bets of 300, 400 and 200, the 300 is placed, the 400 skipped
  // and the 200 placed.
  if (RebetButton.Area.Contains(x, y) && !RebetUsed) {
    RebetUsed = 1;
    RebetButton.Pressed = 1;
    DiceAddOwnMoney(TotalBet);
    TotalBet = 0;
    for (BettingArea& a : Areas) {
      a.Bet = 0;
      if (a.LastBet == 0 || a.LastBet > DiceOwnMoney()) continue;
      a.Bet = a.LastBet;
      DiceAddOwnMoney(-a.Bet);
      TotalBet += a.Bet;
    }
  }
  for (size_t i = 0; i < kAreas; ++i) {
    if (!Areas[i].Area.Contains(x, y)) continue;
    SelectedArea = static_cast<int32_t>(i);
    if (PromptOpen || SharedTextPrompt == nullptr) continue;
    // Set before the prompt opens; until BetAmount clears it, left presses on the table are
    // ignored, so SelectedArea still names the place the answer belongs to.
    PromptOpen = 1;
    SharedTextPrompt->AskNumber(
        "请输入下注金额", 0,
        [](DialogContext, bool ok, int32_t amount) {
          if (DiceGame != nullptr) DiceGame->BetAmount(ok, amount);
        },
        nullptr);
  }
}

void VRN_DiceHandle::BetAmount(bool ok, int32_t amount) {
  // Cleared before any test, because a refused or cancelled answer must also make the table usable
  // again.
  PromptOpen = 0;
  // An answer that comes after the result would take money for a bet that
  // is never thrown.
  if (!ok || SelectedArea < 0 || SelectedArea >= static_cast<int32_t>(kAreas) || DicePhase != 1) return;
  BettingArea& a = Areas[static_cast<size_t>(SelectedArea)];
  if (amount > DiceOwnMoney()) return;
  if (amount > kMaxBet || a.Bet > kMaxBet) {
    DiceNotice("每次下注不可超过一万元");
    return;
  }
  if (amount < 1) return;
  RebetUsed = 1;
  // The new amount replaces the old bet rather than adding to it. With 700 left and 300 on the
  // place, an answer of 500 first brings the money to 1000, then leaves 500, and TotalBet goes
  // from 300 to 500.
  DiceAddOwnMoney(a.Bet);
  TotalBet -= a.Bet;
  a.Bet = amount;
  TotalBet += amount;
  DiceAddOwnMoney(-amount);
}

void VRN_DiceHandle::AgainAnswer(bool ok) {
  if (!ok) {
    // Leaving gives the scene its effect back once.
    Leave(false);
    return;
  }
  // Reset must come with phase 0: together they clear the old chips and restart the shake. LastBet
  // survives for the rebet button.
  Reset();
  DicePhase = 0;
  if (GameScene != nullptr) GameScene->EffectDone();
}

void VRN_DiceHandle::OnResult(uint8_t die1, uint8_t die2, uint8_t die3, int32_t moneyAfter) {
  DicePhase = 2;
  Dice = {die1, die2, die3};
  // The bets have already left the shown money, so money plus TotalBet is what the player had
  // before betting. Starting with 1000 and betting 200 leaves 800; a reply of 1200 is a win of
  // 1200 - 800 - 200 = 200, and a reply of 800 a loss of 200. This must be worked out before the
  // money is overwritten below.
  ThrowWin = static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(moneyAfter) - DiceOwnMoney() - TotalBet, INT32_MIN, INT32_MAX));
  if (OwnRole != nullptr) OwnRole->Money = static_cast<uint32_t>(std::max(moneyAfter, 0));
}

// ---- team dice ----

namespace {

Tgk_Group* DiceOwnGroup() { return GroupTable != nullptr ? GroupTable->OwnGroup : nullptr; }

// The own map character carries the group leader's flag.
bool DiceOwnManLeads() {
  return MapCharacters != nullptr && MapCharacters->OwnMan != nullptr && MapCharacters->OwnMan->GroupLeader != 0;
}

}  // namespace

bool VRN_MultiDiceHandle::CanOpen() { return DiceOwnGroup() != nullptr; }

bool VRN_MultiDiceHandle::IsLeader() {
  const Tgk_Group* g = DiceOwnGroup();
  // The test for 0 keeps a group without a leader from matching a player without a role, whose id
  // is 0 too.
  return g != nullptr && g->LeaderId != 0 && g->LeaderId == DiceOwnId();
}

VRN_MultiDiceHandle::VRN_MultiDiceHandle() {
  const auto bg = OpenGameArchive("pic\\GambleB2.mrg");
  LoadGameBackground(bg.get(), "BG2", 800, 600, Background);
  const auto pics = OpenGameArchive("pic\\Gamble2.mrg");
  const auto pics1 = OpenGameArchive("pic\\Gamble1.mrg");
  LoadDiceButton(pics.get(), ConfirmButton, Rect{140, 400, 278, 443}, DicePick("Con1", "Con1s"), DicePick("Con2", "Con2s"));
  LoadDiceButton(pics.get(), ThrowButton, Rect{340, 400, 478, 443}, DicePick("Throw1", "Throw1s"), DicePick("Throw2", "Throw2s"));
  LoadDiceButton(pics1.get(), LeaveButton, Rect{540, 400, 678, 443}, DicePick("Leavea", "Leaveas"),
             DicePick("Leaveb", "Leavebs"));
  char name[16];
  for (int32_t i = 0; i < 6; ++i) {
    std::snprintf(name, sizeof name, "%d", i + 1);
    LoadGameSheet(pics.get(), name, Faces[static_cast<size_t>(i)]);
  }
  for (int32_t n = 0; n < 13; ++n) {
    // The names run in one series, 100 to 109 and then 110 to 112, so a single digit needs an
    // extra 0 in the format.
    std::snprintf(name, sizeof name, n <= 9 ? "10%d" : "1%d", n);
    LoadGameSheet(pics.get(), name, AnimFrames[static_cast<size_t>(n)]);
  }
  LoadGameSheet(pics.get(), DicePick("Bet", "Bets"), Labels[0]);
  LoadGameSheet(pics.get(), DicePick("Total", "Totals"), Labels[1]);
  LoadGameSheet(pics.get(), DicePick("Money", "Moneys"), Labels[2]);
  LoadGameSheet(pics.get(), "Space", Space);
  NewGame();
  // NewGame does not touch TeamState, so whoever calls it sets the state afterwards, here and at
  // the end of state 8.
  TeamState = IsLeader() ? 0 : 1;
  PromptTick = FrameNow;
}

// Takes a copy of the group as it is now; a later change in the group does not reach the slots by
// itself. StartMoney is the figure the result is measured against, so it has to be read before the
// stake is settled. Without a group the ids stay 0 and no slot is ever found.
void VRN_MultiDiceHandle::NewGame() {
  StartMoney = DiceOwnMoney();
  FinishSent = 0;
  AnimFrame = 1;
  ThrowCountdown = 1;
  Confirmed = {};
  Points = {};
  MoneyAfter = 0;
  Die1 = Die2 = 1;
  Pot = Stake = 0;
  MemberIds = {};
  const Tgk_Group* g = DiceOwnGroup();
  if (g == nullptr) return;
  MemberIds[0] = g->LeaderId;
  // Members start at slot 1 behind the leader, and any beyond the sixth are left out.
  for (size_t i = 0; i < g->Members.size() && i + 1 < kSlots; ++i) MemberIds[i + 1] = g->Members[i];
}

bool VRN_MultiDiceHandle::NoMemberConfirmed() const {
  // Starts at slot 1: the leader's own confirmation does not count.
  for (size_t i = 1; i < kSlots; ++i)
    if (Confirmed[i]) return false;
  return true;
}

int32_t VRN_MultiDiceHandle::SlotOf(int32_t id) const {
  // Free slots hold 0, so searching for 0 would otherwise return a free slot as if it were a
  // player.
  if (id == 0) return -1;
  for (size_t i = 0; i < kSlots; ++i)
    if (MemberIds[i] == id) return static_cast<int32_t>(i);
  return -1;
}

void VRN_MultiDiceHandle::RemoveSlot(int32_t slot) {
  if (slot < 0 || slot >= static_cast<int32_t>(kSlots)) return;
  // Ids, confirmations and points share one index and must move together. Removing slot 2 from A,
  // B, C, D gives A, B, D, and the last slot is emptied.
  for (auto i = static_cast<size_t>(slot); i + 1 < kSlots; ++i) {
    MemberIds[i] = MemberIds[i + 1];
    Confirmed[i] = Confirmed[i + 1];
    Points[i] = Points[i + 1];
  }
  MemberIds.back() = 0;
  Confirmed.back() = 0;
  Points.back() = 0;
}

void VRN_MultiDiceHandle::StartCountdown() {
  TeamState = 5;
  ThrowCountdown = 1;
  CountdownTick = FrameNow;
}

void VRN_MultiDiceHandle::Render(Tgk_PlainPic& frame) {
  // TeamState is changed in several places, so the start of a state is noticed here by comparison
  // with the last frame. State 8 depends on this time for its length.
  if (TeamState != ShownState) {
    ShownState = TeamState;
    StateTick = FrameNow;
  }
  if (frame.Pixels != nullptr && Background.Pixels != nullptr) frame.Draw(0, 0, Background, 0);
  DrawDiceButton(frame, ConfirmButton);
  DrawDiceButton(frame, ThrowButton);
  DrawDiceButton(frame, LeaveButton);
  for (int32_t i = 0; i < 3; ++i) {
    DicePut(frame, 640, 50 + 100 * i, Labels[static_cast<size_t>(i)]);
    DicePut(frame, 640, 80 + 100 * i, Space);
  }
  // A face outside 1..6 stops the drawing of the dice this frame.
  const bool facesOk = Die1 >= 1 && Die1 <= 6 && Die2 >= 1 && Die2 <= 6;
  const auto dice = [&] {
    if (!facesOk) return;
    DicePut(frame, 332, 207, Faces[static_cast<size_t>(Die1 - 1)]);
    DicePut(frame, 394, 221, Faces[static_cast<size_t>(Die2 - 1)]);
  };
  // Draws the current picture and moves on by one at most every 50 ms, which makes a run from 0
  // about 0.6 s. It returns true once the counter reaches 12, and the caller must then set it
  // back, or the next run would end at once.
  const auto animate = [&]() -> bool {
    if (AnimFrame >= 0 && AnimFrame < 13) DicePut(frame, 265, 0, AnimFrames[static_cast<size_t>(AnimFrame)]);
    if (FrameNow - AnimTick >= 50) {
      AnimTick = FrameNow;
      ++AnimFrame;
    }
    return AnimFrame >= 12;
  };
  switch (TeamState) {
    case 4: dice(); break;
    case 5:
      dice();
      // A loop, not a single step, so the counter catches up after a long frame. At 3.5 s it
      // stands at 4 and the text shows 15 - 4 = 11 seconds left; the cap of 15 keeps the text from
      // going below 0.
      while (ThrowCountdown < 15 && FrameNow - CountdownTick >= static_cast<uint32_t>(ThrowCountdown) * 1000)
        ++ThrowCountdown;
      if (FrameNow - CountdownTick >= 15000) {
        // A player who has not thrown after 15 s throws automatically, with the same command and
        // next state as the throw button.
        if (GameSender != nullptr) GameSender->SendTeamDiceCommand(3);
        TeamState = 7;
      }
      break;
    case 6:
      if (animate()) {
        TeamState = 4;
        AnimFrame = 0;
      }
      break;
    case 7:
      if (animate()) {
        // The animation repeats until the own slot has points. Only then does the table return to
        // state 4 and report the end of the throw, once per game thanks to FinishSent.
        const int32_t own = SlotOf(DiceOwnId());
        if (own >= 0 && Points[static_cast<size_t>(own)] > 0) {
          TeamState = 4;
          if (!FinishSent) {
            FinishSent = 1;
            if (GameSender != nullptr) GameSender->SendTeamDiceCommand(4);
          }
        }
        AnimFrame = 0;
      }
      break;
    case 8:
      dice();
      if (FrameNow - StateTick >= 5000) {
        NewGame();
        TeamState = IsLeader() ? 0 : 1;
      }
      break;
    default: break;
  }
  DrawTexts(frame);
}

void VRN_MultiDiceHandle::DrawTexts(Tgk_PlainPic& frame) {
  const Tgk_Group* g = DiceOwnGroup();
  if (g == nullptr) return;
  DrawGameText(frame, 655, 90, kDiceYellow, std::to_string(Stake), false, 200, 30);
  DrawGameText(frame, 655, 190, kDiceYellow, std::to_string(Pot), false, 200, 30);
  DrawGameText(frame, 655, 290, kDiceYellow, std::to_string(DiceOwnMoney()), false, 200, 30);
  DrawGameText(frame, 8, 40, Confirmed[0] ? kDiceYellow : kDiceRed, std::to_string(Points[0]) + "点", false, 200, 30);
  for (size_t k = 0; k < g->Members.size(); ++k) {
    // The column follows the member's position in the group, while points and confirmation are
    // looked up by id, because the two orders can drift apart. Member 0 is drawn at x 46, member 1
    // at 84; someone without a slot leaves a gap.
    const int32_t slot = SlotOf(g->Members[k]);
    if (slot < 0) continue;
    const auto s = static_cast<size_t>(slot);
    DrawGameText(frame, 46 + 38 * static_cast<int32_t>(k), 40, Confirmed[s] ? kDiceYellow : kDiceRed,
                 std::to_string(Points[s]) + "点", false, 200, 30);
  }
  // Indexed by TeamState. States 6 and 7 have no text while the dice roll, and state 8 shows the
  // result line instead, hence the bound in the test below.
  static constexpr struct {
    const char* Text;
    int32_t X;
  } kPrompts[8] = {{"确认赌注后请掷骰子", 295}, {"等待队长输入赌注", 300}, {"请先确认赌注", 330},
                   {"等待赌局开始", 330},       {"等待他人掷骰子", 325},   {"请 掷 骰 子", 330},
                   {"", 0},                     {"", 0}};
  if (TeamState < 8 && kPrompts[TeamState].Text[0] != '\0' && (FrameNow - PromptTick) % 2000 < 1500)
    DrawGameText(frame, kPrompts[TeamState].X, 90, kDiceYellow, kPrompts[TeamState].Text, true, TeamState == 0 ? 350 : 300,
                 30);
  if (TeamState == 5)
    DrawGameText(frame, 330, 130, kDiceYellow, "剩余时间: " + std::to_string(15 - ThrowCountdown), true, 300, 30);
  if (TeamState == 8) DrawGameText(frame, 330, 90, kDiceYellow, ResultText(), true, 300, 30);
}

std::string VRN_MultiDiceHandle::ResultText() const {
  const int32_t own = SlotOf(DiceOwnId());
  // A player who never confirmed took no part, so a change in money is not reported as a win or
  // loss.
  if (own < 0 || !Confirmed[static_cast<size_t>(own)]) return "此赌局结束";
  if (MoneyAfter > StartMoney) return "你赢了" + std::to_string(static_cast<int64_t>(MoneyAfter) - StartMoney) + "元";
  // A win shows the difference in money, for example 1600 - 1000 = 600, but a loss shows the
  // stake.
  if (MoneyAfter < StartMoney) return "你输了" + std::to_string(std::llabs(static_cast<long long>(Stake))) + "元";
  return std::string();
}

void VRN_MultiDiceHandle::Leave() {
  LeaveButton.Pressed = 1;
  DiceRestoreScene(SavedSceneKind);
  if (GameSender != nullptr) {
    GameSender->SendRecreation(0);
    // Anyone but the leader also leaves the group itself when leaving the table. Leadership is
    // read here from the map character's flag, not from the group table as in IsLeader.
    if (!DiceOwnManLeads()) GameSender->SendLeaveParty();
  }
  Closed = 1;
}

void VRN_MultiDiceHandle::MouseDown(int32_t x, int32_t y) {
  if (Closed) return;
  if (LeaveButton.Area.Contains(x, y)) {
    // The leader can leave only before the throws begin or once the result is shown; the other
    // players can leave in any state.
    if (DiceOwnManLeads() && TeamState != 0 && TeamState != 3 && TeamState != 8) {
      DiceNotice("队长于赌局开始后不得离开赌局");
      return;
    }
    Leave();
    return;
  }
  const bool onConfirm = ConfirmButton.Area.Contains(x, y), onThrow = ThrowButton.Area.Contains(x, y);
  // Once a member has confirmed, the stake is fixed, so that nobody is bound to an amount they did
  // not agree to. The answer goes through the global since the table may close while the prompt is
  // open.
  const auto askStake = [this] {
    if (!NoMemberConfirmed()) {
      DiceNotice("队员已确认赌注,不可变更赌注");
      return;
    }
    if (SharedTextPrompt == nullptr) return;
    SharedTextPrompt->AskNumber(
        "请输入下注金额", 0,
        [](DialogContext, bool ok, int32_t amount) {
          if (TeamDiceGame != nullptr) TeamDiceGame->StakeAmount(ok, amount);
        },
        nullptr);
  };
  switch (TeamState) {
    case 0:
      if (onConfirm) {
        ConfirmButton.Pressed = 1;
        if (IsLeader()) askStake();
      } else if (onThrow) {
        DiceNotice("请先设定赌注");
      }
      return;
    case 1:
      if (onConfirm || onThrow) DiceNotice("等待队长输入赌注");
      return;
    case 2:
      if (onConfirm) {
        ConfirmButton.Pressed = 1;
        // Confirming needs enough money for the stake; the state is not changed here after the
        // command is sent.
        if (Stake >= 0 && DiceOwnMoney() < Stake) {
          DiceNotice("钱不够");
          return;
        }
        if (GameSender != nullptr) GameSender->SendTeamDiceCommand(2);
      } else if (onThrow) {
        DiceNotice("请先确认赌注");
      }
      return;
    case 3:
      if (onConfirm) {
        ConfirmButton.Pressed = 1;
        if (IsLeader()) askStake();
      } else if (onThrow && IsLeader()) {
        if (NoMemberConfirmed()) {
          DiceNotice("需有队员确认赌注");
          return;
        }
        ThrowButton.Pressed = 1;
        if (GameSender != nullptr) GameSender->SendTeamDiceCommand(3);
        // Moving to state 7 at once keeps a second press from sending the throw again, as state 7
        // ignores both buttons.
        TeamState = 7;
      }
      return;
    case 4:
    case 6:
      if (onConfirm) {
        ConfirmButton.Pressed = 1;
        DiceNotice("赌局已开始");
      }
      return;
    case 5:
      if (onThrow) {
        ThrowButton.Pressed = 1;
        if (GameSender != nullptr) GameSender->SendTeamDiceCommand(3);
        TeamState = 7;
      }
      return;
    default: return;
  }
}

void VRN_MultiDiceHandle::MouseUp() {
  ConfirmButton.Pressed = 0;
  ThrowButton.Pressed = 0;
  LeaveButton.Pressed = 0;
}

// The state is tested again because it may have changed while the prompt was open; then, or with
// an amount out of range, the failure notice appears. Stake itself is not changed here, only a
// request is sent.
void VRN_MultiDiceHandle::StakeAmount(bool ok, int32_t amount) {
  if (!ok) return;
  if (TeamState == 0 && amount > 0 && amount <= DiceOwnMoney()) {
    if (GameSender != nullptr) GameSender->SendTeamDice(1, amount);
    return;
  }
  // When changing a stake, the old one counts as available money: with 200 left and a stake of
  // 300, up to 500 is accepted. The sum is made in 64 bits so that it cannot overflow.
  if (TeamState == 3 && amount > 0 && static_cast<int64_t>(amount) <= static_cast<int64_t>(DiceOwnMoney()) + Stake) {
    if (GameSender != nullptr) GameSender->SendTeamDice(5, amount);
    return;
  }
  DiceNotice("设定赌注失败");
}
