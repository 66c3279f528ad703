// The two dice tables the scene hosts in scene kind 4: dice against the
// house (dice kind 0) and the dice of a group (dice kind 1). Each takes the
// whole screen while it is open; the stage's handlers of messages 154, 155
// and 171 open them and pass the server's throws, and the scene hands them
// the frame and the mouse.
//
// The server keeps the money: the amounts a table takes from the money it
// shows are for the display only, the server checks them again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/surface.h"
#include "res/gk_memsur.h"

// A picture button of the dice tables: drawn at its rectangle's top-left,
// the pressed picture while Pressed.
struct DiceButton {
  Rect Area;
  uint8_t Pressed = 0;
  Tgk_Mem8bit Normal, Down;
};

class VRN_DiceHandle {
 public:
  struct BettingArea {
    Rect Area;
    uint8_t Hover = 0;
    // The place pays Odds : 1.
    int32_t Odds = 0;
    int32_t Bet = 0;
    // The place's bet in the last throw.
    int32_t LastBet = 0;
  };
  static constexpr size_t kAreas = 26;
  static constexpr int32_t kMaxBet = 10000;

  // Create: the pictures, the 26 places and the first shake.
  VRN_DiceHandle();

  // Once a frame: the table into the frame picture (a picture without
  // pixels draws nothing, the table still runs).
  void Render(Tgk_PlainPic& frame);
  // Button 0 left, any other right.
  void MouseDown(uint8_t button, int32_t x, int32_t y);
  void MouseMove(int32_t x, int32_t y);
  void MouseUp(uint8_t button, int32_t x, int32_t y);
  // The amount prompt's answer for SelectedArea.
  void BetAmount(bool ok, int32_t amount);
  // The play-again question's answer.
  void AgainAnswer(bool ok);
  // Message 155: the three dice and the own money after the throw.
  void OnResult(uint8_t die1, uint8_t die2, uint8_t die3, int32_t moneyAfter);
  // "你输了" or "你赢了", the amount and "元".
  std::string WinText() const;
  // A new throw: the bets cleared (LastBet kept), the cup down and shaking.
  void Reset();
  // The leave button's work: the requests, the scene back; the table is
  // only marked Closed and freed after the press has been handled.
  void Leave(bool giveBack);

  std::array<BettingArea, kAreas> Areas{};
  DiceButton ThrowButton, RebetButton, LeaveButton;
  // 0 shaking, 1 betting, 2 the cup lifts, 3 waiting for the play-again
  // answer.
  uint8_t DicePhase = 0;
  // The bets placed for the coming throw, already taken from the money.
  int32_t TotalBet = 0;
  int32_t ThrowWin = 0;
  std::array<uint8_t, 3> Dice{};
  uint8_t RebetUsed = 0;
  uint8_t PromptOpen = 0;
  int32_t SelectedArea = -1;
  int32_t ShakeStep = 0, ShakeCycles = 0;
  // The cup's lift (0 down; the lift ends below -80).
  int32_t CupLift = 0;
  uint8_t Lifting = 1;
  int32_t MouseX = 0, MouseY = 0;
  uint8_t ShakeRunning = 0;
  uint32_t ShakeTick = 0;
  uint32_t CallTick = 0;
  uint32_t ResultTick = 0;
  int32_t SavedSceneKind = 0;
  uint8_t Closed = 0;

 private:
  bool Shake(Tgk_PlainPic& frame);
  void DrawCup(Tgk_PlainPic& frame, int32_t y);
  void DrawChips(Tgk_PlainPic& frame);
  void DrawFaces(Tgk_PlainPic& frame);
  void DrawWin(Tgk_PlainPic& frame);
  void AskAgain();
  Tgk_PlainPic Background;
  std::array<Tgk_Mem8bit, 6> Faces, ShakeFrames;
  Tgk_Mem8bit Cup, CupBase, Chip;
};

// The dice of a group: the leader sets a stake, the members confirm, every
// player throws two dice in turn, the server pays out.
class VRN_MultiDiceHandle {
 public:
  static constexpr size_t kSlots = 7;
  // Whether the screen can be set up: the own character is in a group.
  static bool CanOpen();
  // Create: the pictures, a new game, state 0 for the leader, 1 else.
  VRN_MultiDiceHandle();

  void Render(Tgk_PlainPic& frame);
  void MouseDown(int32_t x, int32_t y);
  void MouseUp();
  void StakeAmount(bool ok, int32_t amount);
  void NewGame();
  // The own group's leader is the own character.
  static bool IsLeader();
  bool NoMemberConfirmed() const;
  // The slot of a character, -1 when absent.
  int32_t SlotOf(int32_t id) const;
  // Message 171 sub-code 2 of a member: the later slots move down.
  void RemoveSlot(int32_t slot);
  // The result line of state 8 for the own slot (empty when the money did
  // not change).
  std::string ResultText() const;
  // Message 171 sub-code 6: state 5 and the 15-second countdown.
  void StartCountdown();

  DiceButton ConfirmButton, ThrowButton, LeaveButton;
  uint8_t TeamState = 0;
  // Slot 0 the leader, 1..6 the members in the group's order.
  std::array<int32_t, kSlots> MemberIds{};
  std::array<uint8_t, kSlots> Confirmed{};
  std::array<int32_t, kSlots> Points{};
  int32_t Stake = 0;
  int32_t Pot = 0;
  int32_t StartMoney = 0;
  int32_t MoneyAfter = 0;
  int32_t Die1 = 1, Die2 = 1;
  int32_t ThrowCountdown = 1;
  uint32_t CountdownTick = 0;
  uint8_t FinishSent = 0;
  int32_t AnimFrame = 1;
  uint32_t AnimTick = 0;
  // The state the last frame drew and when it began (state 8 lasts 5 s).
  uint8_t ShownState = 0xFF;
  uint32_t StateTick = 0;
  uint32_t PromptTick = 0;
  int32_t SavedSceneKind = 0;
  uint8_t Closed = 0;

 private:
  void DrawTexts(Tgk_PlainPic& frame);
  void Leave();
  Tgk_PlainPic Background;
  std::array<Tgk_Mem8bit, 6> Faces;
  std::array<Tgk_Mem8bit, 13> AnimFrames;
  std::array<Tgk_Mem8bit, 3> Labels;
  Tgk_Mem8bit Space;
};

// The tables while they are open.
extern VRN_DiceHandle* DiceGame;
extern VRN_MultiDiceHandle* TeamDiceGame;
// Frees both tables (the game stage's end).
void FreeDiceTables();
// Frees a table its own press or answer closed; the scene calls it after
// handing a press on.
void FreeClosedDiceTables();
// The six side buttons and the notice ticker leave the screen while a dice
// table is open and come back when it closes.
void ShowDiceChrome(bool shown);
