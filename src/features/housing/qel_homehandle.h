// The state of the houses: the house of the current map and its flags.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class Tqel_homeHandle {
 public:
  // Set while the current map is a house map.
  bool HouseMap = false;
};

// The house state; created by the world set-up.
extern Tqel_homeHandle* HouseState;
