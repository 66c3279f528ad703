// One spark of a map firework. The map view keeps up to 100 fireworks, each
// a group of 30 or 40 sparks launched from one point; it creates, ticks,
// draws and frees them. A spark takes its motion constants from the
// firework's variant.
#pragma once

#include <cstdint>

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
  uint8_t Frame = 0;
  uint8_t Kind = 1;
  uint8_t Variant = 1;
  uint8_t Divisor = 2;
  uint8_t Spread = 0;
  uint16_t Angle = 0;
  int32_t FallMargin = 0;
  uint8_t Gravity = 0;
  uint8_t FirstFlight = 1;
  int16_t SpeedBonus = 0;
  int16_t Lift = 0;
  uint8_t Mode = 0;
  int32_t Speed = 0;

  // One frame of the spark at the firework's age (1..99).
  void Tick(int32_t age);
  // The spark on the screen, shifted by the view origin.
  void Draw(int32_t originX, int32_t originY);

  // What the frames did to it so far: the last age it was ticked with and
  // how often it was drawn.
  int32_t LastAge = 0;
  int32_t Draws = 0;
};
