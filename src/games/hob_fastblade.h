// The fast-blade duel (hosted game 28): two swordsmen face each other. Each
// bout a row of eight arrows spins for four seconds and stops; the player
// then types the eight arrows with the arrow keys within three seconds. A
// complete row makes the player's swordsman (right) strike the opponent; a
// wrong key or the time running out makes the opponent strike the player.
// Five strikes given win (result 1), five taken lose (0). Screen
// coordinates throughout.
#pragma once

#include <array>
#include <cstdint>

#include "games/mini_game.h"
#include "res/gk_memsur.h"

class THob_FastBlade : public TMiniGame {
 public:
  THob_FastBlade();

  // The arrow kind of a key (0 up, 1 down, 2 left, 3 right), -1 for others.
  static int32_t KindOfKey(uint16_t key);

  Tgk_PlainPic Background;  // "QKBG"
  Tgk_Mem8bit LeftBar, RightBar, OpponentStand, OpponentStrike1, OpponentStrike2, OpponentHit, PlayerStand,
      PlayerStrike1, PlayerStrike2, PlayerHit, TargetArrows, InputBar, SlotMarks, TypedArrows, Blood;
  bool Spinning = false;
  std::array<uint8_t, 8> Targets{};
  int32_t TypedCount = 0;
  std::array<uint8_t, 8> Typed{};
  int32_t StrikesGiven = 0;
  int32_t Lives = 5;
  float Countdown = 3.0f;
  int32_t StepCount = 0;
  int32_t Outcome = 0;  // 1 won, 2 lost
  bool InputBarShown = false, KeysTyped = false, OpponentStrikes = false, Accepting = false, PlayerStrikes = false,
       OpponentFrame2 = false, PlayerFrame2 = false, InputPhase = false, TimeUp = false, BoutEndWait = false,
       BoutOver = false, FirstEnd = true, Ending = false;
  uint32_t SpinStamp = 0, BoutStart = 0, CountdownStamp = 0, OpponentTimer = 0, PlayerTimer = 0, BoutEndTimer = 0,
           InputStart = 0, EndTimer = 0;

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void KeyDown(uint16_t key, uint8_t shift) override;
  // A new row of eight random arrows spinning, while the duel goes on.
  void NewRow();
  // kind 1 the opponent's strike, 2 the player's, 3 the input time, 4 the
  // wait after a bout, 5 the end.
  void Step(int32_t kind);
  // A wrong key: the opponent strikes, a life is lost.
  void OpponentStrikesBack();
};
