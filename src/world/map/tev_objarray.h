// The scripted objects of the current map with their event pack.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class TTev_objArray {
 public:
  // The map whose objects were loaded last (0 none).
  int32_t LoadedMap = 0;
  void Load(int32_t map) { LoadedMap = map; }
};

// The map objects; created by the world set-up.
extern TTev_objArray* MapObjects;
