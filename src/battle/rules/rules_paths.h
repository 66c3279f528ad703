// Path planning on the move-cost field and walking along the plan. The
// planner works backwards: the caller computes the cost field around the
// fighter's cell (MarkCellsAround), then plans from the destination toward
// the fighter's cell; the follower walks the entries from the fighter's end
// back to entry 0, the destination.
#pragma once

#include <cstdint>

#include "battle/bx_fight.h"

namespace battle_rules {

// Step types: 0 none; 1 column+1, 2 column-1, 3 row+1, 4 row-1; 5..8 arrival
// at a goal lying at column+1, column-1, row+1, row-1. Callers pass step type
// 0, the destination as (row, column) and the fighter's cell as the goal. A
// plan that does not reach the goal is cleared (entries and index 0), so the
// follower never walks toward an older plan's waypoints.
void MoveFighterTo(TBX_Fight& f, int32_t stepType, int32_t row, int32_t column, int32_t goalRow, int32_t goalColumn,
                   int32_t table, int32_t slot);
// Whether the straight screen line between two cells crosses no cell costing
// more than 10 (the two end cells never block). When blocked, out holds the
// last cell probed before the blocking one ((0, 0) when the first blocks).
bool IsStraightPathClear(TBX_Fight& f, int32_t startRow, int32_t startColumn, int32_t goalRow, int32_t goalColumn,
                         int32_t table, int32_t& outRow, int32_t& outColumn);
// One logic step of a walking fighter along its plan.
void FollowFighterPath(TBX_Fight& f, int32_t table, int32_t slot);
// One step in a direction 0..7 (indexes clamped at 0); when the cell reached
// is off the field, one step the opposite way instead.
void StepFighterCell(const TBX_Fight& f, int32_t direction, int32_t& row, int32_t& column);
// The cheapest on-field cell within the NPC's move points whose eight
// neighbours are all open (the last among equals); (0, 0) when none.
void FindFreeSpotNear(TBX_Fight& f, int32_t npcSlot, int32_t& row, int32_t& column);

}  // namespace battle_rules
