// The layout of an organisation headquarters map (maps 96xx and 97xx).
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class TTev_KDraw {
 public:
  int32_t LoadedMap = 0;
};

// The headquarters layout; created by the world set-up.
extern TTev_KDraw* HqLayout;
