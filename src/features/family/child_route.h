// The routes the kids walk.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class TChild_Route {
 public:
  int32_t Count = 0;
};

// The kid routes; created by the world set-up.
extern TChild_Route* KidRoutes;
