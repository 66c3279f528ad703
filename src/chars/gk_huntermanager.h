// The creatures of the current map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class Tgk_HunterManager {
 public:
  int32_t LoadedMap = 0;
  void Clear() { LoadedMap = 0; }
  void LoadMapCreatures(int32_t map) { LoadedMap = map; }
  // Every creature gets the tick as its time stamp and starts wandering
  // again (those in state 6 keep everything else).
  uint32_t ResetTick = 0;
  void ResetCreatures(uint32_t now) { ResetTick = now; }
  // Adds the active creatures near the view to the map view's draw list
  // (least form: none until creatures draw).
  void CollectForDrawing(int32_t, int32_t) {}
};

// The map's creatures; created by the world set-up.
extern Tgk_HunterManager* CreatureList;
