// An NPC of the current map.
// Grown in place by its subsystem; what the scene relies on is here.
#pragma once

#include <cstdint>

class Tgk_NPC {
 public:
  // The NPC number of the map's NPC table.
  int32_t Number = 0;
  // Map position in pixels.
  int32_t X = 0;
  int32_t Y = 0;
};
