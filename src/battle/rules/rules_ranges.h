// Grid geometry, command ranges and area shapes.
//
// A cell's corner point on the field lies at (W/2 - 96 + 48 (c - r),
// -H/2 + 16 (c + r)) for the field's width W and height H (a diamond grid of
// 96 x 32 cells); the screen point adds the view origin. Command modes above
// 100 count divided by 10. Ranged modes: 3, 4, 5, 6, 17, 19, 20, 27; the
// martial-art modes among them: 3 and 27.
#pragma once

#include <cstdint>

#include "battle/bx_fight.h"

namespace battle_rules {

// The corner point of cell (r, c) on the field (before the view).
void CellCorner(const TBX_Fight& f, int32_t r, int32_t c, int32_t& x, int32_t& y);
// Manhattan distance of two cells.
int32_t CellDistance(int32_t r1, int32_t c1, int32_t r2, int32_t c2);

// Table 1 people, 2 NPCs (4 reads the NPCs for the range and target tests);
// other tables give 0 / false.
int32_t ActionRange(TBX_Fight& f, int32_t table, int32_t mode, int32_t slot);
int32_t ActionAreaSize(TBX_Fight& f, int32_t table, int32_t mode, int32_t slot);
bool CanTargetCell(TBX_Fight& f, int32_t row, int32_t column, int32_t centreRow, int32_t centreColumn, int32_t mode,
                   int32_t table, int32_t slot);
// Also called IsInAttackArea.
bool IsCellInArea(TBX_Fight& f, int32_t row, int32_t column, int32_t centreRow, int32_t centreColumn, int32_t aimRow,
                  int32_t aimColumn, int32_t mode, int32_t table, int32_t slot);

// Line tests on a centre (cr, cc) and a cell (r, c).
bool OnMainDiagonal(int32_t r, int32_t c, int32_t cr, int32_t cc, int32_t n);
bool OnCrossDiagonal(int32_t r, int32_t c, int32_t cr, int32_t cc, int32_t n);
bool OnRayTowardAim(int32_t r, int32_t c, int32_t cr, int32_t cc, int32_t aimRow, int32_t aimColumn);

}  // namespace battle_rules
