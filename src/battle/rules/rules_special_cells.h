// Cells of battle maps with a role of their own, fixed per battle number (or,
// in battle kind 19, per map of the own character): teleport cells, escape
// cells, no-entry cells, NPC barrier cells and walk-stop cells. A battle or
// map not listed has none.
#pragma once

#include <cstdint>

#include "battle/bx_fight.h"

namespace battle_rules {

bool IsTeleportCell(const TBX_Fight& f, int32_t row, int32_t column);
bool IsEscapeCell(const TBX_Fight& f, int32_t row, int32_t column);
// The exit cells of the trial battles by the current battle number: kind
// value 28 or 29 (any other answers false), list set 1 the teleport cells,
// 2 the escape cells.
bool IsExitCell(const TBX_Fight& f, int32_t row, int32_t column, int32_t kindValue, int32_t set);
bool IsNoEntryCell(const TBX_Fight& f, int32_t row, int32_t column);
// The four lists, each by its own key, as the NPC executor asks them: the
// battles 430200/460000/480200 and 645500/645600/819100 in kind 14, the
// battles 1733400/1733600 in kind 26, the own map in kind 19.
bool IsNpcBarrierCell(const TBX_Fight& f, int32_t row, int32_t column);
// The list of battles 1733400 and 1733600 alone (own command check, NPC
// target choice).
bool IsNpcBarrierCellOfEvent(const TBX_Fight& f, int32_t row, int32_t column);
bool IsWalkStopCell(const TBX_Fight& f, int32_t row, int32_t column);

}  // namespace battle_rules
