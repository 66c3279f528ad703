// The aura lights around characters.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class Tvy_AirLightManager {
 public:
  int32_t Count = 0;
  // The lanterns under the objects, over them, and their top layer over
  // everything (least forms).
  void DrawUnderLayer(int32_t, int32_t) {}
  void Draw(int32_t, int32_t) {}
  void DrawTopLayer(int32_t, int32_t) {}
};

// The aura lights; made once and kept until the program ends.
extern Tvy_AirLightManager* AuraLights;
