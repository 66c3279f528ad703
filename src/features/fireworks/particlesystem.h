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
  // Starts count shells of a kind (0 or 1) at a map point; the least form
  // counts them and keeps the last point.
  int32_t LastBurstX = 0;
  int32_t LastBurstY = 0;
  void LaunchBursts(int32_t x, int32_t y, int32_t kind, int32_t count) {
    (void)kind;
    if (count <= 0) return;
    Bursts += count;
    LastBurstX = x;
    LastBurstY = y;
  }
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
