// The per-camp occupancy counters of the battle grid, fighter footprints and
// the small queries on the fight many battle routines share.
//
// What callers rely on:
// - A counter changes only for a cell with row and column 0..250 that is
//   part of the field (its walk cell is walkable): marks and unmarks of the
//   same footprint cancel out, off-field cells are never counted.
// - Counters saturate at 0 and 65,535.
// - Mode 1 changes every cell; mode 0 leaves the cells of a camp's start
//   area alone; any other mode changes nothing.
#pragma once

#include <cstdint>

class TBX_Fight;

// Whether the fight is of a headquarters kind (5, 11, 13, 15) or battle
// number 9601..9603.
bool IsSiegeTypeFight(const TBX_Fight& fight);

void AddOccupancy(TBX_Fight& fight, int32_t mode, int32_t counter, int32_t row, int32_t column, int32_t amount);
void SubtractOccupancy(TBX_Fight& fight, int32_t mode, int32_t counter, int32_t row, int32_t column, int32_t amount);
// The footprint of a fighter of size type `size` anchored at (row, column):
// the anchor 99; size 3 a 3 x 3 block, 4 a 2 x 2 block, 5 (siege-type fights
// only) 3 rows by 2 columns toward the low rows and columns, each cell 99;
// any other size the four edge neighbours with 1.
void MarkFootprint(TBX_Fight& fight, int32_t mode, int32_t row, int32_t column, int32_t camp, int32_t size);
void UnmarkFootprint(TBX_Fight& fight, int32_t mode, int32_t row, int32_t column, int32_t camp, int32_t size);

// |row1 - row2| + |column1 - column2|.
int32_t GridDistance(int32_t row1, int32_t column1, int32_t row2, int32_t column2);
