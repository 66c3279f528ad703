// The record of the running battle. It exists from battle start to battle
// end; CurrentFight is null otherwise. Grown as the battle is built.
#pragma once

#include <cstdint>

// One timed state of a fighter: code byte, kind byte, on byte, the value
// left and the full value.
struct FighterTimedState {
  uint8_t Code = 0;
  uint8_t Kind = 0;
  uint8_t On = 0;
  int32_t Remaining = 0;
  int32_t Full = 0;
};

// One fighter of the battle (a person or an NPC).
struct Human {
  uint8_t InUse = 0;
  // The character id; NPC fighters have ids of 100,000,000 and more.
  int32_t CharId = 0;
  uint8_t Column = 0;
  uint8_t Row = 0;
  int32_t InnerForce = 0;
  // The 28 status counters, numbered as the own role's.
  int16_t StatusValues[28]{};
  // 0 off, 1 switched on, 2 confirmed.
  uint8_t SwitchState = 0;
  // Timed states of kinds 1, 2, 3 and 24, in that order.
  FighterTimedState TimedStates[4]{};
};

class TBX_Fight {
 public:
  static constexpr int32_t SlotCount = 250;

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

  // The persons (slot 0 is the own fighter) and the NPC fighters, with one
  // more than the highest slot in use of each table.
  Human People[SlotCount];
  Human Npcs[SlotCount];
  uint8_t PeopleHighWater = 0;
  uint8_t NpcHighWater = 0;
  // The four attribute-weapon effects of the own fighter (1 while one runs)
  // and the skill item whose clay figure acts for it (0 none).
  uint8_t EffectRunning[4]{};
  int32_t PuppetActive = 0;
  // How often the equipment effects were rebuilt from the own role.
  int32_t EquipEffectRefreshes = 0;

  // Whether the weapon worn by the own role suits the skill item 58603..58635.
  bool WeaponFitsSkillItem(uint16_t itemId) const;
};

// Rebuilds the fight's equipment effects from the own role after its weapon
// changed. So far it only counts the rebuilds.
void RefreshBattleEquipEffects(TBX_Fight& fight);

// The weapon class 11..15 of an item by its item-table kind 1..5; 0 for
// every other item.
int32_t WeaponClassOf(uint16_t itemId);

extern TBX_Fight* CurrentFight;

// Ends the own player's pending battle selection (the role's pending byte).
void CancelBattleSelection();
