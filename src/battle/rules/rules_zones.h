// The safe and buffer zones of siege battles: whole rows beyond a threshold
// (battle kind 5 by battle number, other siege kinds 89 and 87). The zone
// rules remove the marks the own fighter may not use and tell why.
#pragma once

#include <cstdint>

#include "battle/bx_fight.h"

namespace battle_rules {

// Also called IsSafeZoneRow and IsBufferZoneRow, in this order.
bool IsInSafeZone(const TBX_Fight& f, int32_t row);
bool IsInBufferZone(const TBX_Fight& f, int32_t row);
// For every cell the walk or leap marking marks (battle kinds 5, 11, 13).
void ClearSafeZoneMoveMark(TBX_Fight& f, int32_t row, int32_t column);
// When the own walk or leap toward the cell is carried out (kinds 5, 15).
void CheckZoneOnMove(TBX_Fight& f, int32_t row, int32_t column);
// When the own attack or skill toward a row is carried out (siege kinds).
// Also called SafeZoneClick.
void CheckZoneOnAttack(TBX_Fight& f, int32_t row);

}  // namespace battle_rules
