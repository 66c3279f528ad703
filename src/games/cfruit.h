// Fruit catching (hosted games 12 and 54): fruit drops from the top of a
// 640 x 480 field at (80, 0) and the player clicks where the catcher, a
// walking figure, should go along the bottom. Five kinds score a point each;
// the sixth is bad and costs five (the score never goes below 0). The game
// ends when the 60th good fruit starts; its score is the result (also kept
// in FruitCount, which the host reads for game 54). Steps run on the
// platform clock from four moments kept for the whole program run.
#pragma once

#include <array>
#include <cstdint>

#include "games/mini_game.h"
#include "res/gk_memsur.h"

class CFruit : public TMiniGame {
 public:
  CFruit();
  ~CFruit() override = default;

  struct FallingFruit {
    int32_t State = -1;  // 1 falling, -1 free
    int32_t Kind = 0;    // 0..4 fruit, 5 the bad kind
    int32_t X = 0, Y = 0;  // centre of its 40 x 40 picture
  };

  // The catcher: walks 15 pixels a step towards the last clicked x.
  class Role {
   public:
    int32_t X = 400, Y = 405;
    int32_t State = 1;   // 1 standing, 2 walking
    int32_t Facing = 0;  // 1 right, -1 left, 0 none
    int32_t StepCell = 0;
    int32_t TargetX = 400, TargetY = 405;
    // -1 none, 1 after the bad kind, 2 after a fruit; its step 0..2.
    int32_t Flash = -1;
    int32_t FlashStep = -1;

    void Step();
    void SetState(int32_t state);
    // The sheet cell to draw.
    Rect Cell() const;
  };

  static constexpr int32_t SlotCount = 20;
  static constexpr int32_t FruitsPerGame = 60;
  static constexpr int32_t BadKind = 5;

  Tgk_PlainPic Field;
  Tgk_Mem8bit Sheet;
  std::array<FallingFruit, SlotCount> Slots;
  Role Catcher;
  int32_t SplashX = 0, SplashY = 0;
  // Good fruits started so far, and the score.
  int32_t Fruits = 0;
  int32_t Score = 0;

  // The last runs of the fall, spawn, walk and flash steps, kept across
  // games.
  static std::array<uint32_t, 4> StepClocks;

  void Update(int32_t, int32_t) override;
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;

  void Spawn();
  void Fall();
  void CatchTest();
  // The kind's sheet column and its sign: -1 for a fruit, +1 for the bad
  // kind.
  static int32_t FruitCell(int32_t kind, int32_t& column);
};
