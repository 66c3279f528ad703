// The fly-swatting game (hosted game 27): fifteen flies buzz over a
// figure's head; the player strikes left, up or right with the left, up and
// right arrow keys, and a fly inside the struck area falls dead. All
// fifteen within 50 seconds win (result 1, else 0); Esc gives up at once.
// A strike needs its key released before the next and 500 ms between
// strikes. Flies move in play-area coordinates and are drawn at (x + 74,
// y + 4).
#pragma once

#include <array>
#include <cstdint>

#include "games/mini_game.h"
#include "res/gk_memsur.h"

struct Ttz_Fly {
  int32_t X = 0, Y = 0;
  int32_t Direction = 1;  // 1..8
  uint32_t FlapStamp = 0, ChangeStamp = 0;
  bool Dead = false, Resting = false;
};

class Ttz_FlapFly : public TMiniGame {
 public:
  Ttz_FlapFly();

  static constexpr int32_t FlyCount = 15;
  static constexpr std::array<Rect, 3> StrikeAreas{{{75, 40, 113, 76}, {245, 7, 283, 43}, {475, 45, 513, 81}}};

  int32_t Remaining = FlyCount;
  int32_t Pose = 0;     // 0 standing, 1 left, 2 up, 3 right
  int32_t HitArea = 0;  // the pose of the strike that killed, for the effect
  bool Ready = true;
  uint32_t Start = 0, LastStrike = 0, DoneMoment = 0;
  std::array<Ttz_Fly, FlyCount> Flies{};
  Tgk_PlainPic Background;  // "FlyBG"
  Tgk_Mem8bit Man, ManLeft, ManUp, ManRight, HitEffect, Counter, FlySheet;

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void KeyDown(uint16_t key, uint8_t shift) override;
  void KeyUp(uint16_t key, uint8_t shift) override;
  // Whole seconds left of the 50 (negative after the end).
  int32_t SecondsLeft() const;
  void StartGame();
};
