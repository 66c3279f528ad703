// Bird catching (hosted games 5, 25 and 64): birds fly across a field; the
// player grabs one with a left press on it, carries it and drops it into
// the one open basket of four with the release. Every bird dropped there
// counts and another basket opens; all target birds within 60 seconds win
// (the result is the target count, else 0). Game 64 is a contest game and
// reports its outcome. The pointer is an open hand (cursor slot 16), a
// closing hand on a press (17) and a hand with a bird (18). Play-area
// coordinates; sprites are drawn at (x + 74, y + 4).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "games/mini_game.h"
#include "games/mir_number.h"
#include "res/gk_memsur.h"

class TBird : public TMiniGame {
 public:
  // level 1..5; count: the target birds (9, 18, 27, 36 or 15); number: the
  // game number (64 reports to the contest).
  TBird(int32_t level, int32_t count, int32_t number);
  ~TBird() override;

  struct Bird {
    int32_t X = 0, Y = 0, StartX = 0, StartY = 0;
    int32_t TargetX = 0, TargetY = 0, Dx = 0, Dy = 0;
    bool Caught = false, Held = false;
    uint8_t Direction = 3;  // 1 right, 2 left, 3 straight
    uint32_t MoveStamp = 0;
  };
  static constexpr int32_t OpenHand = 16, ClosingHand = 17, HandWithBird = 18;
  // Drop rectangles of baskets 1..4 and where their pictures stand.
  static constexpr std::array<Rect, 4> Baskets{
      {{35, 35, 145, 151}, {490, 35, 600, 151}, {35, 345, 145, 461}, {490, 345, 600, 461}}};
  static constexpr std::array<std::array<int32_t, 2>, 4> BasketPictures{{{109, 39}, {574, 39}, {109, 349}, {574, 349}}};
  // The hit box of a bird at (x, y) with the wing frame.
  static Rect HitBox(int32_t x, int32_t y, int32_t wing);
  // The counter line under the field.
  static std::string CounterText(int32_t remaining);

  int32_t Number = 5;
  int32_t Level = 1;
  int32_t SpeedFactor = 8;
  int32_t CallInterval = 7;
  int32_t TargetCount = 9;
  std::vector<Bird> Birds;
  Tgk_PlainPic Background;  // "GrabBird"
  Tgk_Mem8bit BirdSheet;    // "Bird01"
  Tgk_Mem8bit BasketSheet;  // "Bird02"
  TMir_Number Digits;
  int32_t VisibleCount = 3;
  int32_t Remaining = 9;
  int16_t OpenBasket = 1;
  uint8_t Wing = 1;
  uint8_t Blink = 1;
  int32_t TimeLeft = 63;
  // Written by the host: the last press and release in this frame.
  bool Pressed = false, Released = false;
  int32_t PressX = 0, PressY = 0, ReleaseX = 0, ReleaseY = 0;
  bool GrabMade = false;
  bool ResultPending = true;
  uint32_t WingStamp = 0, SecondStamp = 0, BlinkStamp = 0, EndStamp = 0;

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void MouseUp(uint8_t button, int32_t x, int32_t y) override;
  // The default pointer comes back.
  void ReleaseScreen() override;
  // The press test on a bird at (x, y).
  bool Grab(int32_t x, int32_t y);
  // The release test: a drop into the open basket counts.
  bool Drop();
  void NewFlight(Bird& b);

 private:
  void SetCursor(int32_t slot);
  bool released_ = false;
};
