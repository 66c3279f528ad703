// The kids of the own family on their way across the maps.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class TMir_KidManager {
 public:
  int32_t LastMap = 0;
  void PlaceTravellersHere(int32_t map) { LastMap = map; }
};

// The kids; created by the world set-up.
extern TMir_KidManager* KidInfoTable;
