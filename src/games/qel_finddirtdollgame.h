// Clay-doll search (hosted game 23): six stages of 3, 6, ... 18 tiny dolls
// hidden on a picture; each stage opens with a 10-second rest screen and
// has its own time limit. Finding every doll of stage 6 wins (result 1);
// running out of time in any stage loses (0). The game ends itself 5 s
// after either with the table-server end messages. Screen coordinates; the
// time runs on the game tick.
#pragma once

#include <array>
#include <cstdint>

#include "games/mini_game.h"
#include "platform/surface.h"
#include "res/gk_memsur.h"

class Tqel_FindDirtDollGame : public TMiniGame {
 public:
  Tqel_FindDirtDollGame();

  struct DollPlace {
    // Only the 6 x 10 top-left corner of the picture is clickable; all
    // zero once found.
    Rect Hit;
    uint8_t Found = 0;
  };
  static constexpr int32_t StageCount = 6;
  static constexpr uint32_t RestMs = 10000;
  // The stage's time limit L in ms from its start (1-based stage).
  static uint32_t TimeLimit(int32_t stage);

  Tgk_PlainPic Background;
  std::array<Tgk_Mem8bit, 3> DollPics;
  std::array<uint8_t, StageCount> StagePictures{};
  std::array<DollPlace, 18> Dolls{};
  std::array<uint8_t, 18> DollKinds{};
  std::array<uint8_t, StageCount> StageReached{};
  uint8_t Won = 0, FoundCount = 0, Ready = 0, Playing = 0, EndPending = 0;
  uint32_t StageStart = 0;

  // The highest stage reached, 1..6.
  int32_t Stage() const;
  void Update(int32_t, int32_t) override {}
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void DrawStage(Tgk_PlainPic& frame, int32_t stage);
  void CheckStageDone(int32_t stage);
  // Brightens the light map around a missed doll.
  void LightSpot(int32_t mask, int32_t x, int32_t y);

 private:
  void PlaceDolls(int32_t stage);
  void LoadStagePicture(int32_t stage);
  // The end messages and the host's end; the game is freed afterwards.
  void Finish();
};
