/*
 * Searches the diamond grid for a cheap path that prefers to keep its direction. The reached cells
 * form a linked list threaded through the grid itself, beginning at the start cell; FindPath picks
 * the open cell with the lowest F from it, and Expand appends or improves that cell's neighbours.
 * Once the goal is picked, the parent links are walked back to collect steps and turning points.
 * SetSize comes first, and Reset must run before each search, because old links would pass for
 * reached cells.
 */
#include "world/ground/gk_finddiamondpath.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Expansion order: up, up-right, right, down-right, down, down-left, left,
// up-left (row, column steps).
constexpr int32_t kDr[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int32_t kDc[8] = {0, 1, 1, 1, 0, -1, -1, -1};

// The direction code of a step, the row difference standing for x.
int32_t Direction(int32_t dr, int32_t dc) { return StepDirection(dr, dc); }

// A step costs at least 10 and closes at most one row and one column, so this never exceeds the
// real cost: 3 rows and 5 columns away gives 50.
int32_t Estimate(int32_t r, int32_t c, int32_t gr, int32_t gc) {
  return 10 * std::max(std::abs(gr - r), std::abs(gc - c));
}

}  // namespace

void Tgk_FindDiamondPath::SetSize(int32_t columns, int32_t rows) {
  Columns = std::max(0, columns);
  Rows = std::max(0, rows);
  cells_.assign(static_cast<size_t>(Columns) * static_cast<size_t>(Rows), Cell{});
}

void Tgk_FindDiamondPath::SetNodePool(int32_t nodes) {
  NodePool = std::max(0, nodes);
  TurnPoints.assign(static_cast<size_t>(NodePool), RowColumn{});
  TurnPointCount = StepCount = 0;
}

void Tgk_FindDiamondPath::Reset() {
  // Blocked is kept, so only cells whose state changed need a new SetCell.
  for (Cell& c : cells_) {
    c.ParentRow = c.ParentColumn = c.PrevRow = c.PrevColumn = c.NextRow = c.NextColumn = -1;
    c.Open = 1;
  }
}

void Tgk_FindDiamondPath::SetCell(int32_t row, int32_t column, uint8_t blocked) {
  if (Inside(row, column)) At(row, column).Blocked = blocked;
}

void Tgk_FindDiamondPath::Expand(int32_t r, int32_t c) {
  const Cell& here = At(r, c);
  const bool hasParent = here.ParentRow >= 0;
  const int32_t cameBy = hasParent ? Direction(r - here.ParentRow, c - here.ParentColumn) : -1;
  for (int k = 0; k < 8; ++k) {
    const int32_t nr = r + kDr[k], nc = c + kDc[k];
    if (!Inside(nr, nc)) continue;
    Cell& n = At(nr, nc);
    if (n.Blocked || !n.Open) continue;
    // Going straight on costs 10 and turning 11; the first step from the start is never a turn.
    // Two steps right cost 20, right then down 21.
    const int32_t step = !hasParent || Direction(kDr[k], kDc[k]) == cameBy ? 10 : 11;
    const int32_t cost = At(r, c).G + step;
    // No parent means not reached yet, so the cell joins the list at its tail.
    if (n.ParentRow < 0) {
      n.G = static_cast<int16_t>(cost);
      n.F = static_cast<int16_t>(cost + Estimate(nr, nc, GoalRow, GoalColumn));
      n.ParentRow = static_cast<int16_t>(r);
      n.ParentColumn = static_cast<int16_t>(c);
      n.PrevRow = static_cast<int16_t>(TailRow);
      n.PrevColumn = static_cast<int16_t>(TailColumn);
      Cell& tail = At(TailRow, TailColumn);
      tail.NextRow = static_cast<int16_t>(nr);
      tail.NextColumn = static_cast<int16_t>(nc);
      TailRow = nr;
      TailColumn = nc;
    } else if (n.G > cost) {
      // A cheaper route changes only cost and parent. The list is unsorted, so the cell keeps its
      // place.
      n.G = static_cast<int16_t>(cost);
      n.F = static_cast<int16_t>(cost + Estimate(nr, nc, GoalRow, GoalColumn));
      n.ParentRow = static_cast<int16_t>(r);
      n.ParentColumn = static_cast<int16_t>(c);
    }
  }
}

bool Tgk_FindDiamondPath::FindPath(int32_t sr, int32_t sc, int32_t gr, int32_t gc) {
  TurnPointCount = StepCount = 0;
  if (!Inside(sr, sc) || !Inside(gr, gc)) return false;
  StartRow = sr;
  StartColumn = sc;
  GoalRow = gr;
  GoalColumn = gc;
  if (sr == gr && sc == gc) return true;
  Cell& start = At(sr, sc);
  start.G = 0;
  start.F = static_cast<int16_t>(Estimate(sr, sc, gr, gc));
  TailRow = sr;
  TailColumn = sc;
  Expand(sr, sc);
  // The start has no parent, so left open it would be appended as a new cell by its neighbours and
  // close the list into a ring.
  start.Open = 0;
  for (;;) {
    int32_t bestR = -1, bestC = -1, bestF = 0;
    for (int32_t r = start.NextRow, c = start.NextColumn; r >= 0;) {
      const Cell& x = At(r, c);
      // The strict comparison lets the cell reached earliest win a tie.
      if (x.Open && (bestR < 0 || x.F < bestF)) {
        bestR = r;
        bestC = c;
        bestF = x.F;
      }
      const int32_t nr = x.NextRow, nc = x.NextColumn;
      r = nr;
      c = nc;
    }
    if (bestR < 0) return false;
    if (bestR == gr && bestC == gc) break;
    Expand(bestR, bestC);
    At(bestR, bestC).Open = 0;
  }
  // No direction code is -2, so the goal is recorded first. For (2,2), (2,3), (2,4), (3,4) the
  // points are (3,4) and (2,4); the start is not recorded.
  int32_t previous = -2;
  for (int32_t r = gr, c = gc; !(r == sr && c == sc);) {
    const Cell& x = At(r, c);
    if (x.ParentRow < 0 || StepCount >= Rows * Columns) return false;
    ++StepCount;
    const int32_t d = Direction(r - x.ParentRow, c - x.ParentColumn);
    if (d != previous && TurnPointCount < NodePool) TurnPoints[static_cast<size_t>(TurnPointCount++)] = {r, c};
    previous = d;
    r = x.ParentRow;
    c = x.ParentColumn;
  }
  return true;
}
