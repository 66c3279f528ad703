// The NPCs of the current map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class Tgk_NPCManager {
 public:
  // The map whose NPCs were loaded last (0 none).
  int32_t LoadedMap = 0;
  void Clear() { LoadedMap = 0; }
  void LoadMapNpcs(int32_t map) { LoadedMap = map; }
};

// The map's NPCs; created by the world set-up.
extern Tgk_NPCManager* NpcList;
