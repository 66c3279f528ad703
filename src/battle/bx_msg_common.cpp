#include "battle/bx_msg_common.h"

#include <algorithm>

#include "chars/gk_manmanager.h"
#include "platform/errors.h"

int32_t BattleOwnCharId() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().Id : 0; }

void BattleCellDestination(TBX_Fight& fight, int32_t row, int32_t column, int32_t& x, int32_t& y) {
  const FieldGridCell& cell = fight.Cell(row, column);
  x = cell.CellX - 81 - fight.ViewX;
  y = cell.CellY - 91 - fight.ViewY;
}

int32_t BattlePersonSlot(const TBX_Fight& fight, int32_t id) {
  const int32_t end = std::min<int32_t>(fight.FighterLimit, TBX_Fight::SlotCount);
  for (int32_t i = 0; i < end; ++i)
    if (fight.People[i].InUse != 0 && fight.People[i].CharId == id) return i;
  return -1;
}

int32_t BattleNpcSlot(const TBX_Fight& fight, int32_t id) {
  if (!IsNpcFighterId(id)) return -1;
  const int32_t slot = (id % 100000000) / 100000;
  if (slot >= TBX_Fight::SlotCount) throw RangeError("NPC slot out of range");
  const Human& h = fight.Npcs[slot];
  return h.InUse != 0 && h.CharId == id ? slot : -1;
}
