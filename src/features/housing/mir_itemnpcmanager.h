// The item NPCs placed on the map (2500 slots).
#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

class TMir_ItemNpcManager {
 public:
  static constexpr size_t Slots = 2500;
  std::vector<int32_t> Npcs;
  // Set while the stall pictures are loaded, that is while stalls stand on
  // the map: their goods on the ground then survive a new item list.
  uint8_t StallPicsLoaded = 0;
  // Frees all item NPCs and resets their pictures.
  void FreeAll() { Npcs.clear(); }
  // FreeAll, then frees the manager itself and clears ItemNpcs.
  static void FreeManager();
};

extern TMir_ItemNpcManager* ItemNpcs;
