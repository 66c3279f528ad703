// The light-hitting game (hosted games 2, 18 and 46): the figure's twenty
// acupoints light one by one in a random order, then the player clicks them
// in the same order. A stage of L points is followed by one of L + 2 until
// the final length; a wrong point ends the game. The stage logic runs in
// the draw pass, the judging of a click in the update.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "games/mini_game.h"
#include "res/gk_memsur.h"

class THitLight : public TMiniGame {
 public:
  // single: the one stage's length of game 18 (0: stages from 3, game 2 to
  // 11); short: 1 for game 46 (stages 3, 5 and 7).
  THitLight(int32_t single, int32_t shortRun);

  struct Point {
    int32_t X = 0, Y = 0;  // play-area coordinates
    uint32_t Stamp = 0;
    int16_t Frame = 0;  // 0 draws nothing
  };
  static const std::array<std::array<int32_t, 2>, 20> PointTable;
  // Left and top inclusive, right and bottom exclusive.
  static Rect HitBox(const Point& p) { return Rect{p.X - 3, p.Y - 3, p.X + 21, p.Y + 21}; }
  // The text over a failed game ("" none).
  static std::string FailureText(int32_t single, int32_t length);

  Tgk_PlainPic Background;
  Tgk_Mem8bit LightSheet;
  Tgk_Mem8bit NumberSheet;
  std::array<Point, 20> Points{};
  std::vector<int32_t> Sequence;
  std::vector<int32_t> Hits;
  int32_t Length = 3;   // L
  int32_t Final = 11;   // F
  int32_t Single = 0;   // S
  int32_t ShownCount = 0;
  int32_t Next = 0;
  int32_t StageDone = 0;
  uint32_t ShowTimer = 0, StageTimer = 0, EndStamp = 0, MissTimer = 0;
  int16_t MissFrame = 0;
  int32_t MissX = 0, MissY = 0;
  bool InputEnabled = false;
  bool StageComplete = false;
  bool Lost = false;
  bool Won = false;
  // The pending click in play-area coordinates; (0, 0) none.
  int32_t ClickX = 0, ClickY = 0;

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;

 private:
  void NewSequence();
  void Judge();
  void DrawCell(Tgk_PlainPic& frame, const Tgk_Mem8bit& sheet, int32_t size, int32_t column, int32_t row,
                int32_t x, int32_t y);
};
