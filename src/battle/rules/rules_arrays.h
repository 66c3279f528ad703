// Arrays: four array skills (arts 4127..4130, move ids 412701..413001) lay a
// fixed figure of five cells around the fighter; each cell counts the arrays
// of each kind covering it.
//
// Under the rules' names: a fighter's ArrayId is GroupFormation, its two
// array state bytes FormationProgress and FormationBonus, ArrayEstablished
// FormationFormed, ArrayCells FormationCells (column, row, a 32-bit value);
// a cell's ArrayCount is FormationCount (kinds 1..4 at 0..3).
#pragma once

#include <cstdint>

#include "battle/bx_fight.h"

namespace battle_rules {

// Array kind 1..4 of a move id, 0 for none.
int32_t ArrayKindOfMove(int32_t moveId);
// Also called PlaceFormationCells and LeaveGroupFormation, in this order.
void LayArray(TBX_Fight& f, int32_t slot, int32_t kind);
void RemoveArray(TBX_Fight& f, int32_t slot);
// The array message: battle message 236 with the move id (0 cancels), its
// check byte and a trailing 1.
void SendArrayMessage(TBX_Fight& f, int32_t moveId);

}  // namespace battle_rules
