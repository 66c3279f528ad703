// The resource work: gathering of trees, fish, ore and crops.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class TTev_Work {
 public:
  int32_t State = 0;
};

// The resource work; made with the scene controller.
extern TTev_Work* GatheringWork;
