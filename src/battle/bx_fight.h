// The record of the running battle. It exists from battle start to battle
// end; CurrentFight is null otherwise. Grown as the battle is built.
#pragma once

#include <cstdint>

class TBX_Fight {
 public:
  uint8_t BattleKind = 0;
  // Set whenever an own-role value changes during the battle, so the battle
  // screen refreshes what it shows of the role.
  uint8_t RoleChanged = 0;
  int32_t BattleNumber = 0;
  // The values the control bar's gauges show in battle kinds 11, 13 and 15:
  // the mode value and its maximum, the mode power, and the fighter (1..23)
  // whose maximum bounds the power in kind 13.
  int32_t ModeValue = 0;
  int32_t ModeMax = 0;
  int32_t ModePower = 0;
  uint8_t ModeCharacter = 0;
  int32_t CharacterPowerMax[24]{};
  // The battle screen's counts the control bar draws: the kill or pick-up
  // count, villagers saved and killed, and the three camps' scores.
  int32_t ScreenCount = 0;
  int32_t SavedCount = 0;
  int32_t KilledCount = 0;
  int32_t CampScores[3]{};
};

extern TBX_Fight* CurrentFight;

// Ends the own player's pending battle selection (the role's pending byte).
void CancelBattleSelection();
