// The children shown on the map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class TMir_ChildManager {
 public:
  int32_t FreedOthers = 0;
  void FreeOthers() { ++FreedOthers; }
};

// The children; created by the world set-up.
extern TMir_ChildManager* ChildTable;
