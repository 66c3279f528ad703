/*
 * Writes the fixed floor and obstacle cells of the altar maps into the occupancy bitmap.
 * AltarShape first folds the map number into one of five layouts, so maps of one group share their
 * cells and other maps change nothing. Cells that are not named keep their state, and where ranges
 * overlap the later call wins, so the order of calls matters.
 */
#include "features/housing/layout_grid.h"

namespace {

// Frees A first..last in row B.
void FreeRun(LayoutGrid& g, int32_t b, int32_t first, int32_t last) { g.SetCellRange(first, last, b, b, 0); }

// Rows from..to (either direction) freed from A first, the last A stepping
// by one per row from lastStart.
void FreeRuns(LayoutGrid& g, int32_t rowFrom, int32_t rowTo, int32_t first, int32_t lastStart, int32_t step) {
  // Rows only run upward; the step decides whether the far edge widens or narrows. Rows 87 to 105
  // from 148 with step 1 end at 148 + 18 = 166.
  for (int32_t row = rowFrom, last = lastStart; row <= rowTo; ++row, last += step) FreeRun(g, row, first, last);
}

// The altar map group of a map: 9606, 9607, 9608 (9612), 9609 (9613),
// 9610 (9611); 0 for other maps.
int32_t AltarShape(int32_t map) {
  switch (map) {
    case 9606: return 9606;
    case 9607: return 9607;
    case 9608:
    case 9612: return 9608;
    case 9609:
    case 9613: return 9609;
    case 9610:
    case 9611: return 9610;
    default: return 0;
  }
}

}  // namespace

void LayoutGrid::ApplyFixedCells(int32_t map) {
  switch (AltarShape(map)) {
    case 9606:
      FreeRuns(*this, 87, 105, 74, 148, 1);
      FreeRun(*this, 106, 74, 166);
      FreeRuns(*this, 107, 118, 74, 165, -1);
      FreeRun(*this, 119, 105, 153);
      FreeRun(*this, 120, 107, 152);
      FreeRun(*this, 121, 109, 151);
      FreeRun(*this, 122, 110, 150);
      // Obstacles come after the floor because they lie inside the freed runs, which would
      // otherwise clear them again.
      SetCellRange(81, 88, 100, 106, 1);
      SetCellRange(77, 78, 98, 99, 1);
      SetCellRange(77, 78, 106, 107, 1);
      SetCellBlocked(92, 92, 1);
      SetCellBlocked(94, 92, 1);
      SetCellBlocked(96, 92, 1);
      break;
    case 9607: {
      static constexpr int32_t kLast[7] = {85, 112, 124, 124, 140, 141, 142};
      // Entry i belongs to row 89 + i: row 89 ends at A 85, row 95 at A 142, and the regular slope
      // takes over at row 96.
      for (int32_t i = 0; i < 7; ++i) FreeRun(*this, 89 + i, 75, kLast[i]);
      FreeRuns(*this, 96, 105, 75, 157, 1);
      FreeRun(*this, 106, 75, 166);
      FreeRuns(*this, 107, 120, 75, 165, -1);
      // Cuts the near end off two rows just freed: row 119 keeps A 109 to 153, row 120 keeps A 133
      // to 152.
      SetCellRange(75, 108, 119, 119, 1);
      SetCellRange(75, 132, 120, 120, 1);
      SetCellRange(82, 88, 99, 107, 1);
      break;
    }
    case 9608:
      FreeRuns(*this, 92, 105, 77, 153, 1);
      FreeRun(*this, 106, 77, 166);
      FreeRuns(*this, 107, 122, 77, 165, -1);
      FreeRun(*this, 88, 86, 94);
      FreeRun(*this, 89, 85, 95);
      FreeRun(*this, 90, 85, 96);
      FreeRun(*this, 91, 85, 97);
      FreeRun(*this, 123, 89, 111);
      FreeRun(*this, 124, 91, 110);
      FreeRun(*this, 125, 96, 109);
      SetCellRange(86, 94, 104, 113, 1);
      SetCellBlocked(88, 93, 1);
      SetCellBlocked(119, 93, 1);
      break;
    case 9609: {
      static constexpr int32_t kLast[7] = {84, 94, 98, 100, 151, 153, 156};
      for (int32_t i = 0; i < 7; ++i) FreeRun(*this, 89 + i, 77, kLast[i]);
      FreeRuns(*this, 96, 105, 77, 157, 1);
      FreeRun(*this, 106, 77, 166);
      FreeRuns(*this, 107, 116, 77, 165, -1);
      SetCellRange(81, 88, 99, 106, 1);
      SetCellRange(85, 88, 97, 98, 1);
      SetCellRange(86, 88, 107, 109, 1);
      SetCellRange(86, 87, 110, 111, 1);
      // Splits row 115, freed from A 77 to 157, into 77 to 104 and 110 to 157.
      SetCellRange(105, 109, 115, 115, 1);
      SetCellRange(105, 110, 116, 116, 1);
      break;
    }
    case 9610: {
      static constexpr int32_t kLast[10] = {83, 86, 95, 128, 129, 133, 141, 157, 158, 158};
      for (int32_t i = 0; i < 10; ++i) FreeRun(*this, 89 + i, 74, kLast[i]);
      FreeRuns(*this, 99, 105, 74, 160, 1);
      FreeRun(*this, 106, 74, 166);
      FreeRuns(*this, 107, 116, 74, 165, -1);
      SetCellRange(82, 88, 100, 108, 1);
      break;
    }
    default: break;
  }
}

// Each layout opens a strip whose highest A is one below the first A of its fixed floor, for
// example 73 beside 74 for 9606, so the two areas join.
void LayoutGrid::ApplyPeaceCells(int32_t map) {
  switch (AltarShape(map)) {
    case 9606:
      SetCellRange(68, 73, 99, 101, 0);
      SetCellRange(71, 73, 102, 102, 0);
      // Takes back two cells of the rectangle freed above, leaving A 70 to 73 in row 101.
      SetCellBlocked(68, 101, 1);
      SetCellBlocked(69, 101, 1);
      break;
    case 9607:
      SetCellRange(68, 74, 100, 103, 0);
      SetCellRange(71, 74, 104, 104, 0);
      SetCellRange(68, 70, 103, 103, 1);
      break;
    case 9608: {
      // Per column A from 76 down to 64: the rows B freed.
      static constexpr int32_t kRows[13][2] = {{99, 102}, {99, 102}, {99, 101}, {99, 101}, {98, 100},
                                               {98, 100}, {97, 99},  {97, 99},  {97, 98},  {96, 97},
                                               {96, 97},  {95, 97},  {94, 96}};
      // Entry 0 frees rows 99 to 102 of column 76, entry 12 rows 94 to 96 of column 64.
      for (int32_t i = 0; i < 13; ++i) SetCellRange(76 - i, 76 - i, kRows[i][0], kRows[i][1], 0);
      break;
    }
    case 9609: SetCellRange(67, 76, 101, 106, 0); break;
    case 9610:
      SetCellRange(70, 73, 101, 104, 0);
      SetCellRange(69, 69, 100, 103, 0);
      break;
    default: break;
  }
}
