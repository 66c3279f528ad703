// The tables of role battles (kinds 11 and 13) and the own fighter's speed
// states that the battle messages read. Their owners (the scene controller's
// role assignments, the role-battle data, the stage's sect-skill states)
// fill them; until they do, the tables are empty and the states off.
// The roles of battle kind 11 are the scene controller's team slots of the
// NPC-team tournament, which the contest answers fill.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// Role assignment of battle kind 13: character id, role index and a byte.
struct SceneRoleB {
  int32_t CharId = 0;
  uint8_t RoleIndex = 0;
  uint16_t Byte = 0;
};
// Battle kind 11: the role of the first team slot that holds the character
// id; false when no slot does (the fighter keeps its role then).
bool TeamRoleOf(int32_t charId, uint8_t& role);
extern std::array<SceneRoleB, 80> SceneRoleTableB;

// The roles of battle kind 11 (14-byte records) and kind 13 (25-byte
// records), indexed from 1.
using FamousFightRole = std::array<uint8_t, 14>;
using RoleBattleRole = std::array<uint8_t, 25>;
extern std::vector<FamousFightRole> FamousFightRoleTable;
extern std::vector<RoleBattleRole> RoleBattleTable;
// Record `index` (1-based); RangeError for 0 or past the table.
const FamousFightRole& FamousFightRoleAt(int32_t index);
const RoleBattleRole& RoleBattleRoleAt(int32_t index);
// Kind 11: the range byte; kind 13: the speed byte, the life value at 16
// and the maximum-life value at 20.
uint8_t FamousFightRoleRange(int32_t index);
uint8_t RoleBattleSpeed(int32_t index);
int32_t RoleBattleLife(int32_t index);
int32_t RoleBattleMaxLife(int32_t index);

// The own role's haste: while on, the own fighter acts at delay 1 and the
// server's delay waits in SavedDelay.
struct OwnHasteState {
  uint8_t On = 0;
  int32_t SavedDelay = 0;
};
extern OwnHasteState OwnHaste;
// The range-halving state: while on and the own role's state number is
// 27173, the own fighter's range is halved; the server's range waits in
// SavedRange.
struct RangeHalvingState {
  uint8_t On = 0;
  int32_t SavedRange = 0;
  int32_t StateNumber = 0;
};
extern RangeHalvingState RangeHalving;


// The life (and maximum life) of a role of battle kind 11 by its index;
// 0 for an index that keeps the record's life.
int32_t FamousFightRoleLife(int32_t roleIndex);

// Own-role values the player's battle commands read that the role record
// does not keep yet: the worn item of the tenth equipment place, the mount (the role's
// mount byte and the type of the map character's mount record), the levels
// of the item arts of commands 4, 5 and 6, and the no-walk cells of battle
// kind 15. Their owners fill them; until then all are zero and every cell
// may be walked.
struct OwnRoleBattleValues {
  uint16_t TenthWornItem = 0;
  uint8_t MountByte = 0;
  uint8_t MountRecordType = 0;
  uint16_t ItemArtLevels[3]{};
  std::function<bool(int32_t, int32_t)> Kind15NoWalk;
};
extern OwnRoleBattleValues OwnRoleBattle;
