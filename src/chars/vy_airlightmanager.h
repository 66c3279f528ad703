// The aura lights around characters.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class Tvy_AirLightManager {
 public:
  int32_t Count = 0;
};

// The aura lights; made once and kept until the program ends.
extern Tvy_AirLightManager* AuraLights;
