// The moving pictures of the shark games: the player's shark, the other
// racers, bombs, falling food, drifting branches, the scrolling water, the
// start gate and the finish markers. A unit is a plain object its game owns
// and steps once a frame; how it moves is its mode. It reads of its game
// only the kind and the play area (GameUnitOwner).
//
// Positions are screen pixels. Point-in-area tests take the left and top
// edges and leave out the right and bottom ones; halves of sizes round
// toward zero, and the steering steps drop their fractions toward zero.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/surface.h"

class Tgk_Mem8bit;
class Tgk_PlainPic;

// The game a unit belongs to.
struct GameUnitOwner {
  enum GameKind : uint8_t { None = 0, Training = 1, Catching = 2, Race = 3 };
  uint8_t Kind = None;
  Rect PlayArea{};
};

enum GameUnitMode : uint8_t {
  UnitStill = 0,       // animation only
  UnitScroll = 1,      // a horizontally wrapping background in two pieces
  UnitDriftRight = 2,  // enters at the left edge and drifts right
  UnitSteer = 3,       // toward a target point, stops under the pointer
  UnitFall = 4,        // enters at the top edge and falls
  UnitSteerX = 5,      // toward a target x
  UnitSwim = 6,        // toward a target with the race speed
  UnitPlayOnce = 7,    // plays its frames once and keeps the last
  UnitJump = 8,        // stands at its target x
};

// The archive of the shark games' pictures.
inline constexpr const char* kSharkGameArchive = "pic\\WylGame.mrg";

class TWyl_GameUnit {
 public:
  // An empty name leaves the unit without a picture until Setup gives one.
  TWyl_GameUnit(std::string_view picture, const GameUnitOwner* owner, uint8_t frameCount);
  ~TWyl_GameUnit();
  TWyl_GameUnit(const TWyl_GameUnit&) = delete;
  TWyl_GameUnit& operator=(const TWyl_GameUnit&) = delete;

  std::unique_ptr<Tgk_Mem8bit> Picture;
  // The second piece of a wrapping scroll: the unit's own picture (mode 1).
  bool HasPicture2 = false;
  int32_t X = 0, Y = 0;
  int32_t Width = 0, Height = 0;
  int32_t Speed = 0;
  int32_t SpeedScale = 0;
  double SpeedFactor = 0;
  int32_t X2 = 0;
  uint8_t Mode = UnitStill;
  uint8_t Visible = 0;
  uint8_t Halted = 0;
  Rect SrcRect{};
  Rect SrcRect2{};
  const GameUnitOwner* Owner = nullptr;
  uint8_t FrameCount = 1;
  uint8_t Frame = 0;
  uint32_t LastFrameTick = 0;
  uint32_t FrameInterval = 300;
  uint32_t LastMoveTick = 0;
  int32_t PosX = 0, PosY = 0;
  int32_t TargetX = 0, TargetY = 0;
  uint8_t Kind = 0;

  void Place(int32_t x, int32_t y, int32_t width, int32_t height, int32_t speed, uint8_t mode);
  void Launch(int32_t x, int32_t y, int32_t speed);
  // Starts the unit again with another size and picture (an empty or
  // missing name leaves it without one).
  void Setup(int32_t x, int32_t y, int32_t width, int32_t height, int32_t speed, std::string_view picture);
  // Animation and movement of one frame, with the pointer for the steering
  // modes.
  void Step(int32_t pointerX, int32_t pointerY);
  // Draws the current frame when visible.
  void Render(Tgk_PlainPic& target) const;
  void Draw(Tgk_PlainPic& target) const;

 private:
  Rect Area() const;
  void Scroll();
  void Drift();
  void Fall();
  void Steer(int32_t pointerX, int32_t pointerY, bool alongX);
  void Swim();
  void JumpToTarget();
  void ClipLeftAndShow();
};
