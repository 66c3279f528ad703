// The battle screen. Grown as the battle screen is built; for now the
// answer slots of the game-master inspections and the battle being started.
#pragma once

#include <array>
#include <cstdint>

class TBX {
 public:
  // One 32-bit answer slot per game-master inspection kind 0..10.
  std::array<int32_t, 11> GmAnswerSlots{};
  // The character whose battle a game master watches (0 none) and the
  // number of that battle once known.
  int32_t WatchedCharacter = 0;
  int32_t WatchedBattle = 0;
  // The kind and number of the battle being started.
  uint8_t BattleKind = 0;
  int32_t BattleNumber = 0;
  // Set when the memory left is too low to start a battle.
  bool MemoryLow = false;
  bool IsMemoryLow() const { return MemoryLow; }
  // The headquarters wars running now, by headquarters slot 1..9 (index 0
  // unused); set by the server's headquarters-state message.
  std::array<uint8_t, 10> HqWar{};
};

// The battle screen; null before the main window creates it.
extern TBX* BattleScreen;
