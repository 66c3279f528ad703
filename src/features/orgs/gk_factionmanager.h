// The factions (schools) and their contest switch.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class Tgk_FactionManager {
 public:
  // On while the school contests are open.
  bool SchoolContestOpen = true;
};

// The factions; created by the world set-up.
extern Tgk_FactionManager* Factions;
