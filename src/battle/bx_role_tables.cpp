/*
 * Holds the shared role tables and own-fighter states of the battle, and reads single values out
 * of the raw role records. Indexes count from 1, and the value readers go through the checked
 * record lookups, so a bad index raises RangeError instead of reading past a table.
 */
#include "battle/bx_role_tables.h"

#include "platform/errors.h"
#include "world/gk_scenectrl.h"

std::array<SceneRoleB, 80> SceneRoleTableB{};
std::vector<FamousFightRole> FamousFightRoleTable;
std::vector<RoleBattleRole> RoleBattleTable;
OwnHasteState OwnHaste;
RangeHalvingState RangeHalving;
OwnRoleBattleValues OwnRoleBattle;

namespace {

// Joins four bytes, lowest first: 64, 156, 0, 0 give 156 * 256 + 64 = 40000. The bytes are widened
// to unsigned before the shift, so a high top byte cannot overflow a signed int. The caller keeps
// at + 3 inside the record.
int32_t RoleI32(const RoleBattleRole& r, size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(r[at]) | static_cast<uint32_t>(r[at + 1]) << 8 |
                              static_cast<uint32_t>(r[at + 2]) << 16 | static_cast<uint32_t>(r[at + 3]) << 24);
}

}  // namespace

// When no slot matches, role is left untouched.
bool TeamRoleOf(int32_t charId, uint8_t& role) {
  if (GameScene == nullptr) return false;
  for (const auto& slot : GameScene->TeamRoleTable)
    if (slot.Id == charId) {
      role = static_cast<uint8_t>(slot.Role);
      return true;
    }
  return false;
}

const FamousFightRole& FamousFightRoleAt(int32_t index) {
  // Rejects 0 before index - 1 can wrap to a huge position; an empty table rejects every index.
  // The reference returned lasts only until the table is resized or refilled.
  if (index < 1 || static_cast<size_t>(index) > FamousFightRoleTable.size())
    throw RangeError("role index outside the famous-fight roles");
  return FamousFightRoleTable[static_cast<size_t>(index - 1)];
}

const RoleBattleRole& RoleBattleRoleAt(int32_t index) {
  if (index < 1 || static_cast<size_t>(index) > RoleBattleTable.size())
    throw RangeError("role index outside the role-battle roles");
  return RoleBattleTable[static_cast<size_t>(index - 1)];
}

uint8_t FamousFightRoleRange(int32_t index) { return FamousFightRoleAt(index)[13]; }
uint8_t RoleBattleSpeed(int32_t index) { return RoleBattleRoleAt(index)[15]; }
int32_t RoleBattleLife(int32_t index) { return RoleI32(RoleBattleRoleAt(index), 16); }
int32_t RoleBattleMaxLife(int32_t index) { return RoleI32(RoleBattleRoleAt(index), 20); }

int32_t FamousFightRoleLife(int32_t i) {
  if (i >= 1 && i <= 12) return 40000;
  if (i >= 13 && i <= 24) return 30000;
  if (i == 25 || i == 26 || i == 27 || i == 30 || i == 33) return 20000;
  if (i == 28) return 12000;
  if (i == 29) return 15000;
  if (i == 31) return 18000;
  if (i == 32) return 21000;
  if (i >= 34 && i <= 36) return 50000;
  return 0;
}
