// The fire-toad hunt (hosted game 15): the player steers a small figure with
// the arrow keys along the paths of a 640 x 480 field at (80, 10) to the
// fire toad in the lower right, within 120 seconds. Off the paths the ground
// burns: three frames on it in the whole game lose. Two bats fly about; the
// space bar or the left button makes the figure duck, which protects it
// from them but stops it. Once the game is decided nothing changes the
// outcome any more. Screen coordinates throughout; the time runs on the
// platform clock.
#pragma once

#include <array>
#include <cstdint>

#include "games/mini_game.h"
#include "res/gk_memsur.h"
#include "res/vrn_time.h"

class VRN_FireToadHandle : public TMiniGame {
 public:
  VRN_FireToadHandle();
  ~VRN_FireToadHandle() override;

  static constexpr int32_t GridColumns = 64, GridRows = 48;
  static constexpr int32_t GameSeconds = 120;
  // 1 for a burning cell, 0 for a path; index column x 48 + row.
  static const std::array<uint8_t, GridColumns * GridRows> HazardMap;

  struct HazardCell {
    Rect Area;
    uint8_t Safe = 1;
  };
  struct ToadBat {
    int32_t X = 0, Y = 0;
    Rect HitArea;
    int32_t Direction = 0;  // 0..7
    int32_t WingCell = 0;
    VrnTime TurnTimer, WingTimer;
  };

  enum Heading : uint8_t { Up = 1, Left = 2, Down = 3, Right = 4 };
  enum Pose : uint8_t { Walking = 0, Ducking = 1, Fallen = 2 };
  enum GameState : uint8_t { Waiting = 0, Moving = 1, Over = 2 };

  static constexpr Rect GoalArea{650, 370, 670, 390};

  std::array<Tgk_PlainPic, 3> Fields;
  int32_t FieldIndex = 1;
  VrnTime FieldTimer;
  std::array<Tgk_Mem8bit, 4> ToadPictures;
  int32_t ToadIndex = 1;
  VrnTime ToadTimer;
  Tgk_Mem8bit WalkSheet, SquatSheet, FallPicture, BatSheet;
  int32_t FigureX = 145, FigureY = 440;
  uint8_t FigureHeading = Up;
  uint8_t FigurePose = Walking;
  int32_t StepColumn = 1;
  uint8_t State = Waiting;
  bool Won = false;
  int32_t FootX = 0, FootY = 0;
  Rect BodyArea;
  // Frames in which the foot stood on a burning cell; never reset.
  int32_t HazardCount = 0;
  std::array<HazardCell, GridColumns * GridRows> Grid;
  std::array<ToadBat, 2> Bats;
  VrnTime StepTimer, FallTimer;
  uint32_t Start = 0;
  int32_t Remaining = GameSeconds;
  uint32_t EndMoment = 0;
  bool EndTaken = false;

  void Update(int32_t, int32_t) override {}
  // Runs the whole game.
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void MouseUp(uint8_t button, int32_t x, int32_t y) override;
  void MouseMove(int32_t, int32_t) override {}
  void KeyDown(uint16_t key, uint8_t shift) override;
  void KeyUp(uint16_t key, uint8_t shift) override;
  void ReleaseScreen() override;

  void BuildGrid();
  void MoveBat(ToadBat& bat);
  // Whether the point stands inside a burning cell (the 2-pixel seams
  // between cells belong to none).
  bool OnHazard(int32_t x, int32_t y) const;

 private:
  void Fall();
  bool released_ = false;
};
