// Command marks: the cells the own fighter may walk or leap to, attack, and
// hit with an area attack aimed at the hovered cell, and the hovered cell.
// A fighter's ActionInProgress is its ActionStage, Ready its Arrived (it stands
// on its cell: the command sender's CommandReady paces lockstep fights only); a
// cell's screen point is CellX/CellY.
#pragma once

#include <cstdint>

#include "battle/bx_fight.h"

namespace battle_rules {

// Mark kinds: 0 hovered cell, 1 walk, 2 attack, 3 walk + attack + area,
// 4 formation cells of the slot, 5 area, 8 leap; others only refresh the
// screen points.
// Also called UpdateMarks.
void MarkBattleCells(TBX_Fight& f, int32_t markKind, int32_t slot);
void MarkWalkCell(TBX_Fight& f, int32_t row, int32_t column);
void MarkLeapCell(TBX_Fight& f, int32_t row, int32_t column);
void MarkAttackCell(TBX_Fight& f, int32_t row, int32_t column);
void MarkAreaCell(TBX_Fight& f, int32_t row, int32_t column);

}  // namespace battle_rules
