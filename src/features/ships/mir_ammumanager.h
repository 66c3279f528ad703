// The cannon shots in flight on a sea map.
#pragma once

#include <cstdint>
#include <vector>

class TMir_AmmuManager {
 public:
  // The shot ids in flight.
  std::vector<int32_t> Shots;
  // Frees all cannon shots.
  void Clear() { Shots.clear(); }
};

extern TMir_AmmuManager* ShotManager;
