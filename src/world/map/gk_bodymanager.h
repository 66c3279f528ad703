// The corpses on the current map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class Tgk_BodyManager {
 public:
  int32_t Count = 0;
};

// The corpses; created by the world set-up.
extern Tgk_BodyManager* GroundBodies;
