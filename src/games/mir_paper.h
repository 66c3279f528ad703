// The paper-cutting game (hosted games 6, 26, 51 and 63): ten sheets in 60
// seconds. While the left button is held a marker sweeps up and down a
// gauge; the release cuts, and the cut holds only when the marker stops in
// the target zone, which shrinks from its top with every good cut. A missed
// cut, or the time running out, ends the game with the sheets cut so far;
// ten sheets give 10. Game 51 then uses item 58664 and reports 9B 37 01 or
// 02; game 63 sends the contest report. Play-area coordinates.
#pragma once

#include <cstdint>
#include <memory>

#include "games/mini_game.h"
#include "games/mir_number.h"
#include "res/gk_memsur.h"

class TMir_Paper : public TMiniGame {
 public:
  // d: the difficulty 1..10 (larger values only narrow the zone further).
  explicit TMir_Paper(int32_t d);
  ~TMir_Paper() override;

  // The host's game number (51 and 63 send their own end messages).
  int32_t GameNumber = 0;

  Tgk_PlainPic Background;
  Tgk_Mem8bit UDFrame, LRFrame, Gauge, Marker, Waiting, Blade, Pieces, FailPic, WinPic;
  std::unique_ptr<TMir_Number> Digits;

  int32_t SheetsLeft = 10;
  // The sheet line under the board once the game runs: "第 " n " 片".
  std::string SheetText() const;
  int32_t Seconds = 62;
  int32_t MarkerX = 77, MarkerY = 118, BaseY = 118;
  uint32_t SweepStart = 0;
  bool SweepDown = true;
  int32_t Speed = 8;
  int32_t LastCut = 0;
  int32_t ZoneHeight = 0;
  int16_t ZoneTop = 0, ZoneBottom = 0;
  Rect ZoneRect;
  int16_t ShrinkStep = 0;
  int16_t WaitFrame = 1, BladeFrame = 1, PaperFrame = 1;
  uint32_t WaitTimer = 0, BladeTimer = 0, PaperTimer = 0;
  uint32_t EndTime = 0;
  uint32_t SecondTick = 0;
  bool Cutting = false;
  bool FailedCut = false;
  bool ButtonHeld = false;
  bool Started = false;

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void MouseUp(uint8_t button, int32_t x, int32_t y) override;
  void AnimateWaiting(Tgk_PlainPic& frame);

 private:
  void Judge(uint32_t now);
  void Fail(uint32_t now);
  void SendEndMessages();
};
