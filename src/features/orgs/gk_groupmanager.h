// The map groups: parties shown together on the map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class Tgk_GroupManager {
 public:
  // How often the groups were freed and rebuilt from the parties.
  int32_t ClearCount = 0;
  int32_t RebuildCount = 0;
  void Clear() { ++ClearCount; }
  void RebuildFromParties() { ++RebuildCount; }
};

// The map groups; created by the world set-up.
extern Tgk_GroupManager* GroupTable;
