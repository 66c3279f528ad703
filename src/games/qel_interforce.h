// The inner-force circles (hosted game 29): six fighters, each with a
// circle of inner force that drains at random; a click on a fighter refills
// his circle by one step. A circle used beyond 15 steps fells its fighter
// and loses (ActivityScore 0); all six standing for 60 s wins (1). The game
// runs in its draw after a help screen and ends itself 6 s after the
// outcome with the table end messages.
#pragma once

#include <array>
#include <cstdint>

#include "games/mini_game.h"
#include "res/gk_memsur.h"

class Tqel_InterForce : public TMiniGame {
 public:
  Tqel_InterForce();

  struct ForceFighter {
    Rect HitArea;
    int32_t X = 0, Y = 255;
    uint8_t Used = 0;
  };

  std::array<ForceFighter, 6> Fighters{};
  uint32_t DrainMoment = 0;
  bool Lost = false;
  uint32_t LossMoment = 0;
  int32_t FallX = 15, FallY = 10;
  bool EndTimerRunning = false;
  uint32_t EndMark = 0;
  uint32_t Start = 0;
  bool Won = false;
  bool Started = false;

  // One drain step per 60 ms gone, several for a late frame: d div 60 + 1
  // random steps from 180 ms on.
  void Drain();

  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;

 private:
  void Finish();

  Tgk_PlainPic Background;
  std::array<Tgk_Mem8bit, 6> Standing, Fallen;
  Tgk_Mem8bit Circle, MasterPic, RingPic;
};
