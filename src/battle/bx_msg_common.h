// Small helpers the battle message cases share: the own character id, the
// screen point a fighter standing on a cell walks to, the person look-up.
#pragma once

#include <cstdint>

#include "battle/bx_fight.h"

// The own character's id (0 with no roster).
int32_t BattleOwnCharId();
// The screen destination of a fighter standing on (row, column): the cell's
// point less the figure's anchor and the view. RangeError off the grid.
void BattleCellDestination(TBX_Fight& fight, int32_t row, int32_t column, int32_t& x, int32_t& y);
// The first people slot 0..FighterLimit-1 in use with that id; -1 none.
int32_t BattlePersonSlot(const TBX_Fight& fight, int32_t id);
// The NPC slot an NPC id names, when that slot holds it; -1 none; RangeError
// for a slot above 249.
int32_t BattleNpcSlot(const TBX_Fight& fight, int32_t id);
// Whether an id names an NPC fighter.
inline bool IsNpcFighterId(int32_t id) { return id >= 100000000; }
