// The eagle-flight game (hosted game 8): a man climbs out of a valley by
// jumping from one flying eagle to the eagle above. Three eagles fly back
// and forth at three heights; a left click jumps; landing on the top eagle
// clears a level, the view scrolls up the cliff and the eagles are dealt
// anew from a fixed digit sequence. Nine levels, ten lives, 121 seconds;
// the result is the number of levels cleared. Play-area coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "games/mini_game.h"
#include "res/gk_memsur.h"

class TBigEagle : public TMiniGame {
 public:
  TBigEagle();

  static constexpr const char* LevelSequence = "146752689624476924668";
  struct EagleType {
    int32_t Speed, Left, Right;
  };
  static const std::array<EagleType, 10> Types;  // 1..9

  struct EagleRecord {
    int32_t X = 0, Y = 0;
    int32_t Type = 1;
    uint32_t MoveTime = 0, StepTime = 0;
    int32_t Speed = 0;
    int32_t Left = -10, Right = 480;
    bool Carries = false, MovingLeft = false, MovingRight = true;
  };
  enum ManState { Hidden = 0, Standing = 1, InJump = 2, InFall = 3, Recovering = 4 };

  Tgk_PlainPic M1, M2, M3;
  Tgk_Mem8bit EagleSheet, ManSheet, UDFrame, LRFrame;
  int32_t ScrollSpeed = 18;
  int32_t ManFrame = 1, WingFrame = 1;
  uint32_t WingTimer = 0, EndTime = 0, ManTimer = 0, ScrollTimer = 0, SecondTick = 0;
  int32_t Split = 480, Offset = 0;
  int32_t TopPicture = 1;
  bool Won = false, Lost = false;
  int32_t Lives = 10;
  int32_t ManX = 0, ManY = 0;
  bool ManLeft = false, ManRight = false;
  int32_t Seconds = 121;
  bool Transition = false, Jumping = false, JumpRequested = false, Falling = false;
  int32_t Level = 1;  // L: 1, 3, ..., 19
  int32_t State = Standing;
  uint32_t JumpStart = 0;
  std::array<EagleRecord, 4> Eagles{};

  // The type of slot k at level L: digit L + k of the sequence.
  static int32_t DigitAt(int32_t position);
  void CopyEagle(size_t target, size_t source);
  void DrawMan(Tgk_PlainPic& frame);
  void FlyAway(Tgk_PlainPic& frame);
  // Answers whether the level transition goes on.
  bool ScrollEagles();
  void DrawEagles(Tgk_PlainPic& frame);
  void DrawEagle(Tgk_PlainPic& frame, size_t slot, bool renew = true);

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
};
