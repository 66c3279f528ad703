// The battle screen. Grown as the battle screen is built; for now the
// answer slots of the game-master inspections.
#pragma once

#include <array>
#include <cstdint>

class TBX {
 public:
  // One 32-bit answer slot per game-master inspection kind 0..10.
  std::array<int32_t, 11> GmAnswerSlots{};
};

// The battle screen; null before the main window creates it.
extern TBX* BattleScreen;
