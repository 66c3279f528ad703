// What every follower of a map character shares: its owner, kind, name, its
// place, and the walk by time toward the place the owner's walk gives it.
// The carts, the pet and the mount each pick their place and speed; the
// walk itself, its frame clock and the line offsets are the same for all.
#pragma once

#include <cstdint>
#include <string>

#include "res/hover_slot.h"

class Tgk_Man;

// A follower is a hover object: its sprite's opaque pixels make it the
// object under the mouse, which the press routing and the label read.
class MapFollower : public HoverObject {
 public:
  explicit MapFollower(Tgk_Man* owner);
  Tgk_Man* Owner;  // not owned
  int32_t Kind = 0;
  std::string Name;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t TargetX = 0;
  int32_t TargetY = 0;
  int32_t StartX = 0;
  int32_t StartY = 0;
  uint32_t MoveStartTick = 0;
  uint32_t FrameTick = 0;
  // 0 standing, 1 following its owner's walk (the mount also has 2 walking
  // to be mounted and 3 ridden).
  uint8_t State = 0;
  uint8_t Direction = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint16_t FrameDuration = 120;

  void SetName(const std::string& name) { Name = name; }
  const std::string& GetName() const { return Name; }
  void PlaceAt(int32_t x, int32_t y);
  // Start point and target become the position; standing from now.
  void StopFollow();

  // The scene kind now (-1 without a scene).
  static int32_t SceneKindNow();
  // The owner's line offset for a line of count followers at place
  // (Direction8 d) on the scene kind: ground maps (0) one table, scene,
  // headquarters and home maps (1, 6, 8) the other, (0, 0) elsewhere. A
  // line of four or five has no row of its own: it takes the triple row
  // at its last place.
  static void LineOffset(int32_t sceneKind, int32_t direction, int32_t count, int32_t place, int32_t& dx,
                         int32_t& dy);
  // Makes a follow target reachable: a free walk cell on ground and scene
  // maps (the near search when near is set), a tile step toward the own
  // character on headquarters and home maps (the own character's grid cell
  // when there is none).
  static void ReachableTarget(int32_t& x, int32_t& y, bool near);
  // Heads for (x, y) from the current position from now.
  void StartWalk(int32_t x, int32_t y);

  // One frame of the walk by time at speed s: Stopped (start and target
  // coincide), Jumped (outside the ±3000 box, when jumps are tested) or
  // Moved (position advanced, clamped, re-based where it would go back;
  // State 0 once it stands on the target).
  enum class WalkStep { Stopped, Jumped, Moved };
  WalkStep WalkFrame(int32_t s, bool jumpTest);
  // Stamps the light-spot mask of kind 1..4 (frame by parity) centred on a
  // screen point into the light map, clipped to the 800 x 600 screen:
  // doubled (each value keeps the larger of itself and twice the mask) or
  // plain (the larger of the two).
  static void StampLightSpot(int32_t kind, int32_t frame, int32_t cx, int32_t cy, bool doubled);
  // Advances the animation frame when more than the duration passed.
  void StepFrame(uint32_t duration);
};
