// One spark of a map firework. The map view keeps up to 100 fireworks, each
// a group of 30 or 40 sparks launched from one point; it creates, ticks,
// draws and frees them. A spark flies out along a random direction, rises by
// its lift, falls back under its gravity, bounces with half its speed where
// it lands and flickers through a 16-frame strip until it burns out. It takes
// its motion constants from the firework's variant.
#pragma once

#include <cstdint>

#include "platform/surface.h"

class TMir_Fire {
 public:
  // Kind 1..5 and variant 1..5 (others take the first row); (x, y) is the
  // launch point in map pixels: the spark starts up to 1 pixel right and 9
  // lower, along a random direction, at a random speed below its spread.
  TMir_Fire(int32_t kind, int32_t variant, int32_t x, int32_t y);

  int32_t LaunchX = 0;
  int32_t LaunchY = 0;
  int32_t Travel = 0;
  int32_t X = 0;
  int32_t Y = 0;
  // 0..15; 15 is the burnt-out frame.
  uint8_t Frame = 0;
  uint8_t Kind = 1;
  uint8_t Variant = 1;
  uint8_t Divisor = 2;
  uint8_t Spread = 0;
  // Fed to cosine and sine as radians as it stands (0..359 at launch); mode
  // 0 turns it by 5 every step.
  uint16_t Angle = 0;
  int32_t FallMargin = 0;
  int32_t PictureId = -1;
  uint8_t Gravity = 0;
  Rect SourceCell{};
  uint32_t StepMark = 0;
  uint8_t FirstFlight = 1;
  int16_t SpeedBonus = 0;
  int16_t Lift = 0;
  uint8_t Mode = 0;
  int32_t Speed = 0;

  // One step of the spark at the firework's age (1..99), at most every
  // 30 ms: a random frame (the burnt-out one near the end), then the move.
  void Tick(int32_t age);
  // The current frame on the map overlay surface, shifted by the view origin.
  void Draw(int32_t originX, int32_t originY);
  // The flight, skipped once the speed has halved to 0.
  void Move();
  // The size of one frame of the kind's strip.
  static int32_t FrameWidth(int32_t kind);
  static int32_t FrameHeight(int32_t kind);
};
