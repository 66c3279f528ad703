// The items lying on the ground of the current map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class Tgk_GdItemManager {
 public:
  int32_t Count = 0;
};

// The ground items; created by the world set-up.
extern Tgk_GdItemManager* GroundItems;
