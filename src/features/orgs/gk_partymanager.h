// The parties the client knows.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <cstdint>

class Tgk_PartyManager {
 public:
  int32_t Count = 0;
};

// The parties; created by the world set-up.
extern Tgk_PartyManager* PartyTable;
