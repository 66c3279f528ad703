// The catching game (hosted games 14, 47, 48, 52 and 60 as variants 0..4):
// thirty objects fall one after another and the player walks a catcher
// along the bottom, by mouse or arrow keys, to catch them before they hit
// the ground. The variants differ in their pictures, the misses allowed
// (one in variant 1, three elsewhere), the texts, the carrying-capacity end
// of variant 1 and whether the catch count goes to the server (variants 1
// and 4). The whole game runs from the draw pass; the field is a 640 x 480
// background at (80, 10) and every coordinate is a screen pixel.
#pragma once

#include <array>
#include <cstdint>

#include "games/mini_game.h"
#include "res/gk_memsur.h"
#include "res/vrn_time.h"

class VRN_CatchManHandle : public TMiniGame {
 public:
  explicit VRN_CatchManHandle(uint8_t variant);
  ~VRN_CatchManHandle() override = default;

  static constexpr int32_t ObjectCount = 30;
  static constexpr int32_t FieldX = 80, FieldY = 10;

  enum CatcherState : uint8_t { WalkingLeft = 0, Standing = 1, WalkingRight = 2, Catching = 3 };
  enum ObjectState : uint8_t { Falling = 0, Caught = 1, Landed = 2, Gone = 3 };

  struct FallingObject {
    uint8_t Column = 0;  // 1..5
    uint8_t Speed = 0;   // 1..3
    int32_t X = 0, Y = 0;
    uint8_t State = Falling;
    VrnTime AnimationTimer;
    VrnTime LandedTimer;
    int32_t Frame = 0;  // 0..3 falling, 4 caught, 5 landed
    std::array<Tgk_Mem8bit, 6> Pictures;
  };

  uint8_t GameVariant = 0;
  uint8_t AllowedMisses = 3;
  Tgk_PlainPic Background;
  // 0-1 standing, 2-5 walking right, 6-9 walking left, 10 catching.
  std::array<Tgk_Mem8bit, 11> CatcherPictures;
  uint8_t CatcherState = Standing;
  int32_t CatcherFrame = 1;
  int32_t CatcherX = 300, CatcherY = 320;
  int32_t TargetX = 300;
  VrnTime AnimationTimer, SpawnTimer, PoseTimer;
  int32_t Spawned = 0;
  // Objects caught and objects that hit the ground while falling (at most
  // 4).
  int32_t CaughtCount = 0;
  int32_t Misses = 0;
  bool EndFlag = false;
  uint32_t EndMoment = 0;
  int32_t CatcherWidth = 0, CatcherHeight = 0;
  int32_t ObjectWidth = 0, ObjectHeight = 0;
  // Objects 1..30 at index 0..29.
  std::array<FallingObject, ObjectCount> Objects;

  void Update(int32_t, int32_t) override {}
  // Runs the game: spawning, falling, catching, walking, texts and the end.
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void MouseUp(uint8_t, int32_t, int32_t) override {}
  void KeyDown(uint16_t key, uint8_t shift) override;

  // Starts the next object, or, once all 30 have started, decides the game
  // when the last is down.
  void Spawn();
  // The counter and closing texts of the variant.
  std::string CounterText() const;
  std::string ClosingText() const;

 private:
  void ClampTarget();
  void CheckLoad();
  void StepObject(FallingObject& o, Tgk_PlainPic* frame);
};
