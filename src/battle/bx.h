// The battle screen. Grown as the battle screen is built; for now the
// answer slots of the game-master inspections.
#pragma once

#include <array>
#include <cstdint>

class TBX {
 public:
  // One 32-bit answer slot per game-master inspection kind 0..10.
  std::array<int32_t, 11> GmAnswerSlots{};
  // Set when the memory left is too low to start a battle.
  bool MemoryLow = false;
  bool IsMemoryLow() const { return MemoryLow; }
};

// The battle screen; null before the main window creates it.
extern TBX* BattleScreen;
