// The odd-or-even dice game (hosted game 21): the player picks odd (单) or
// even (双) and throws; two dice shake for thirteen 200 ms steps and the sum's
// parity decides (ActivityScore 1 won, 0 lost). The game runs in its draw
// and ends itself 3 s after the result, or at once by the leave button,
// with the table end messages.
#pragma once

#include <array>
#include <cstdint>

#include "games/mini_game.h"
#include "res/gk_memsur.h"

class Tqel_OddEvenGame : public TMiniGame {
 public:
  Tqel_OddEvenGame();

  static constexpr Rect ThrowArea{200, 420, 338, 463};
  static constexpr Rect LeaveArea{480, 420, 618, 463};
  static constexpr Rect OddArea{150, 80, 220, 125};
  static constexpr Rect EvenArea{150, 150, 220, 195};

  bool ThrowDown = false, LeaveDown = false;
  bool OddShown = false, EvenShown = false;
  uint8_t Pick = 0;  // 0 odd, 1 even
  bool Picked = false;
  bool ThrowRequested = false;
  bool Rolling = false;
  int32_t FrameIndex = 0;
  int32_t StepCounter = 0;
  int32_t Die1 = 0, Die2 = 0;
  bool StepTimerRunning = false;
  uint32_t StepMark = 0;
  bool ResultShown = false;
  uint32_t ResultTime = 0;
  bool LeaveRequested = false;

  bool IsEven() const { return (Die1 + Die2) % 2 == 0; }
  // The dice are rolling or their result is out: the choices and the
  // throw button no longer count.
  bool Decided() const { return Rolling || ResultShown || StepCounter == 13; }

  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;

 private:
  Tgk_PlainPic Background;
  std::array<Tgk_Mem8bit, 6> Faces;
  std::array<Tgk_Mem8bit, 13> Shaking;
  Tgk_Mem8bit ThrowUp, ThrowPressed, LeaveUp, LeavePressed;
  int32_t OddPics[2] = {-1, -1}, EvenPics[2] = {-1, -1};
};
