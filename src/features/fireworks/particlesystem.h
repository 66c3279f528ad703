// The firework bursts over the map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class TParticleSystem {
 public:
  int32_t Bursts = 0;
  int32_t Steps = 0;
  void Clear() { Bursts = 0; }
  void Step() { ++Steps; }
  // Draws the bursts with the view origin.
  int32_t Draws = 0;
  void Draw(int32_t originX, int32_t originY) {
    (void)originX;
    (void)originY;
    ++Draws;
  }
};

// The fireworks; made with the scene controller.
extern TParticleSystem* Fireworks;
