#include "battle/rules/rules_paths.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "battle/battle_grid.h"
#include "battle/bx_setup.h"
#include "battle/rules/rules_common.h"
#include "battle/rules/rules_costs.h"
#include "battle/rules/rules_ranges.h"

#if defined(__x86_64__)
#include <immintrin.h>
// The forms for processors that run AVX2 (see CostFields).
#define QZ_AVX2 __attribute__((target("avx2")))
#endif

namespace battle_rules {

namespace {

// The screen point of a cell's corner (view included).
void ScreenPointOf(const TBX_Fight& f, int32_t r, int32_t c, int32_t& x, int32_t& y) {
  CellCorner(f, r, c, x, y);
  x += f.ViewX;
  y += f.ViewY;
}

// The move cost of a cell; cells beyond the grid's arrays count as closed.
int32_t CostOrClosed(const TBX_Fight& f, int32_t r, int32_t c) {
  if (r < 0 || c < 0 || r >= BattleGrids::Size || c >= BattleGrids::Size) return 99;
  return f.Grids->ReachMarks[kMoveCost][r + 1][c + 1];
}

// The neighbour of a step direction 1..4 (row and column clamped at 0).
void StepTo(int32_t dir, int32_t r, int32_t c, int32_t& nr, int32_t& nc) {
  nr = r;
  nc = c;
  if (dir == 1) nc = c + 1;
  else if (dir == 2) nc = c > 0 ? c - 1 : 0;
  else if (dir == 3) nr = r + 1;
  else if (dir == 4) nr = r > 0 ? r - 1 : 0;
}

void Record(Human& h, int32_t r, int32_t c) {
  if (h.WaypointCount >= 8) return;
  h.Waypoints[h.WaypointCount][0] = static_cast<uint8_t>(c);
  h.Waypoints[h.WaypointCount][1] = static_cast<uint8_t>(r);
  ++h.WaypointCount;
}

// One planner call; true when the plan reached the goal.
bool PlanStep(TBX_Fight& f, Human& h, int32_t H, int32_t r, int32_t c, int32_t gr, int32_t gc, int32_t table) {
  int32_t type = -1;
  if (H == 0) {
    h.WaypointCount = 0;
    std::memset(h.Waypoints, 0, sizeof h.Waypoints);
    Record(h, r, c);
    int32_t outR = 0, outC = 0;
    if (IsStraightPathClear(f, r, c, gr, gc, table, outR, outC)) {
      type = 5;
    } else if (outR != 0 && outC != 0) {
      MarkCellsAround(f, outR, outC, h.Camp, h.Range, 0);
      static constexpr int32_t kTry[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
      bool open = false;
      for (const auto& t : kTry) {
        const int32_t nr = r + t[0], nc = c + t[1];
        if (OnField(f, nr, nc) && MoveCost(f, nr, nc) < 99) {
          open = true;
          break;
        }
      }
      if (open) {
        gr = outR;
        gc = outC;
      } else {
        MarkCellsAround(f, gr, gc, h.Camp, h.Range, 0);
      }
    }
  }
  int32_t nr = r, nc = c;
  if (type != 5) {
    if (gr == r && gc == c + 1) type = 5;
    else if (gr == r && gc == c - 1) type = 6;
    else if (gr == r + 1 && gc == c) type = 7;
    else if (gr == r - 1 && gc == c) type = 8;
    else {
      type = 0;
      int32_t order[5] = {0, 1, 2, 3, 4};
      int32_t n = 0;
      if (H >= 1 && H <= 4) order[n++] = H;
      for (int32_t d = 1; d <= 4; ++d)
        if (d != H) order[n++] = d;
      const int32_t here = CostOrClosed(f, r, c);
      for (int32_t i = 0; i < n; ++i) {
        int32_t tr = 0, tc = 0;
        StepTo(order[i], r, c, tr, tc);
        if (!OnField(f, tr, tc)) continue;
        const int32_t cost = MoveCost(f, tr, tc);
        if (cost < here && cost < 99) {
          type = order[i];
          nr = tr;
          nc = tc;
          break;
        }
      }
    }
  }
  if (type >= 5) {
    if (type != H + 4) Record(h, r, c);
    if (h.WaypointCount < 8) h.WaypointIndex = h.WaypointCount;
    Record(h, gr, gc);
    return true;
  }
  if (type != H) Record(h, r, c);
  if (type >= 1 && type <= 4 && h.WaypointCount < 7) return PlanStep(f, h, type, nr, nc, gr, gc, table);
  return false;
}

// The cell under a screen point repeats across the grid: 192 pixels to the
// right is the cell two rows up and two columns right, 64 pixels down two
// rows and two columns down (both counts keep their parity, so their halves
// round alike). From the corner of cell (0, 0) the pattern depends only on
// whether the field's width and height are odd. Where a count lies on a half
// its rounding is the doubles' own, which does not repeat: those places are
// looked up in full.
struct CellPattern {
  static constexpr int32_t kWide = 192, kHigh = 64;
  static constexpr int8_t kHalf = -128;
  int8_t cell[kHigh][kWide][2];  // row, column; kHalf in the row: look up in full
};

// Two spare bytes after the last: the probe batches read each entry as 4 bytes.
struct CellPatterns {
  CellPattern of[9];
  int8_t spare[2];
};

// Remainders of the width and height by 2 (-1, 0, 1 each), as 0..8.
const CellPattern& PatternFor(int32_t widthRest, int32_t heightRest) {
  static CellPatterns patterns;
  static bool built[9] = {};
  const int32_t k = (widthRest + 1) * 3 + heightRest + 1;
  CellPattern& p = patterns.of[k];
  if (built[k]) return p;
  // A view with those remainders and the corner of cell (0, 0) at
  // (-96, 0); the points far enough in that no cell is clamped at 0.
  const int32_t w = widthRest, h = heightRest;
  const ScreenCellFinder finder(0, 0, w, h);
  constexpr int32_t kAcross = 50, kDown = 100;
  for (int32_t ry = 0; ry < CellPattern::kHigh; ++ry)
    for (int32_t rx = 0; rx < CellPattern::kWide; ++rx) {
      const int32_t x = -96 + rx + CellPattern::kWide * kAcross, y = ry + CellPattern::kHigh * kDown;
      const int64_t count = 6 * int64_t{y} + 2 * int64_t{x} - w + 3 * int64_t{h};
      const int64_t rest = ((count % 192) + 192) % 192;
      int32_t r = 0, c = 0;
      finder.Find(x, y, r, c);
      p.cell[ry][rx][0] = rest == 96 ? CellPattern::kHalf : static_cast<int8_t>(r - (2 * kDown - 2 * kAcross));
      p.cell[ry][rx][1] = static_cast<int8_t>(c - (2 * kDown + 2 * kAcross));
    }
  built[k] = true;
  return p;
}

// The next point of the walk along a straight line from (x, y) toward (xs, ys):
// the step along the shorter side is 8 / (long div (short + 1) + 1), the
// quotient told by comparisons (q >= k exactly when long >= k (short + 1))
// instead of two divisions a step.
[[gnu::always_inline]] inline void StepToward(int32_t& x, int32_t& y, int32_t xs, int32_t ys) {
  const int32_t dx = std::abs(xs - x), dy = std::abs(ys - y);
  const auto shortStep = [](int64_t longer, int64_t shorter) -> int32_t {
    const int64_t d = shorter + 1;
    return longer >= 8 * d ? 0 : longer >= 4 * d ? 1 : longer >= 2 * d ? 2 : longer >= d ? 4 : 8;
  };
  const int32_t sx = dx < dy ? shortStep(dy, dx) : 8, sy = dy < dx ? shortStep(dx, dy) : 8;
  if (x < xs) x += sx + 1;
  if (x > xs) x -= sx + 1;
  if (y < ys) y += sy + 1;
  if (y > ys) y -= sy + 1;
}

#if defined(__x86_64__)
// The cells of eight points from the pattern (rows kHalf where it has none);
// left and top are the pattern's corner terms.
struct BatchCells {
  __m256i row, column;
};
QZ_AVX2 inline BatchCells CellsOfBatch(const int32_t* px, const int32_t* py, int32_t left, int32_t top,
                                       const int* cells) {
  const __m256i vWide = _mm256_set1_epi32(CellPattern::kWide), vZero = _mm256_setzero_si256();
  const __m256i vHalf = _mm256_set1_epi32(CellPattern::kHalf);
  const __m256i ix = _mm256_sub_epi32(_mm256_load_si256(reinterpret_cast<const __m256i*>(px)), _mm256_set1_epi32(left));
  const __m256i iy = _mm256_sub_epi32(_mm256_load_si256(reinterpret_cast<const __m256i*>(py)), _mm256_set1_epi32(top));
  // ix div 192 rounded down: the single-precision guess is off by at most
  // one, which the remainder's range puts right.
  __m256i across = _mm256_cvttps_epi32(
      _mm256_floor_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(ix), _mm256_set1_ps(1.0f / CellPattern::kWide))));
  __m256i rest = _mm256_sub_epi32(ix, _mm256_mullo_epi32(across, vWide));
  const __m256i under = _mm256_cmpgt_epi32(vZero, rest);
  across = _mm256_add_epi32(across, under);
  rest = _mm256_add_epi32(rest, _mm256_and_si256(under, vWide));
  const __m256i over = _mm256_cmpgt_epi32(rest, _mm256_set1_epi32(CellPattern::kWide - 1));
  across = _mm256_sub_epi32(across, over);
  rest = _mm256_sub_epi32(rest, _mm256_and_si256(over, vWide));
  const __m256i down = _mm256_srai_epi32(iy, 6);
  const __m256i place =
      _mm256_add_epi32(_mm256_mullo_epi32(_mm256_and_si256(iy, _mm256_set1_epi32(63)), vWide), rest);
  const __m256i entry = _mm256_i32gather_epi32(cells, place, 2);
  const __m256i cellRow = _mm256_srai_epi32(_mm256_slli_epi32(entry, 24), 24);
  const __m256i cellColumn = _mm256_srai_epi32(_mm256_slli_epi32(entry, 16), 24);
  const __m256i half = _mm256_cmpeq_epi32(cellRow, vHalf);
  const __m256i r =
      _mm256_max_epi32(_mm256_add_epi32(cellRow, _mm256_slli_epi32(_mm256_sub_epi32(down, across), 1)), vZero);
  const __m256i c =
      _mm256_max_epi32(_mm256_add_epi32(cellColumn, _mm256_slli_epi32(_mm256_add_epi32(down, across), 1)), vZero);
  return BatchCells{_mm256_blendv_epi8(r, vHalf, half), c};
}

// The probe walk eight probes at a time: their points first (the walk does
// not depend on what it finds), then their cells and costs side by side, so
// that one probe's two loads need not wait for the probe before. The first
// blocking probe of a batch decides, with the cell probed before it, as when
// probing one at a time. Points on a half of the pattern are looked up in
// full, one by one. Every point must be near (the pattern's cells are the
// finder's), left and top the corner terms of the pattern.
QZ_AVX2 bool StraightPathInBatches(const TBX_Fight& f, const CellPattern& pattern, const ScreenCellFinder& finder,
                                   int32_t x, int32_t y, int32_t xs, int32_t ys, int32_t startRow,
                                   int32_t startColumn, int32_t goalRow, int32_t goalColumn, int32_t left, int32_t top,
                                   int32_t& outRow, int32_t& outColumn) {
  constexpr int32_t kLanes = 8, kStride = BattleGrids::Size + 1;
  alignas(32) int32_t points[3][2][kLanes], rows[kLanes], columns[kLanes];
  // The cell probed before the last one, and the last one.
  int32_t beforeRow = 0, beforeColumn = 0, lastRow = 0, lastColumn = 0;
  const __m256i vZero = _mm256_setzero_si256(), vOne = _mm256_set1_epi32(1);
  const __m256i vSize = _mm256_set1_epi32(BattleGrids::Size), vStride = _mm256_set1_epi32(kStride);
  const __m256i vTen = _mm256_set1_epi32(10), vClosed = _mm256_set1_epi32(99);
  const __m256i vHalf = _mm256_set1_epi32(CellPattern::kHalf);
  const __m256i vStartRow = _mm256_set1_epi32(startRow), vStartColumn = _mm256_set1_epi32(startColumn);
  const __m256i vGoalRow = _mm256_set1_epi32(goalRow), vGoalColumn = _mm256_set1_epi32(goalColumn);
  const int* const cells = reinterpret_cast<const int*>(&pattern.cell[0][0][0]);
  // A cost is read as the upper half of 4 bytes starting one cell before it:
  // never past its plane's row.
  const int* const costs = reinterpret_cast<const int*>(&f.Grids->ReachMarks[kMoveCost][0][0]);
  const auto blocksAt = [&](int32_t r, int32_t c) {
    if ((r == startRow && c == startColumn) || (r == goalRow && c == goalColumn)) return false;
    return CostOrClosed(f, r, c) > 10;
  };
  int32_t step = 0, probe = 0;
  bool walking = true;
  // The points of the next batch (the spare lanes repeat the last one), its
  // count of probes; none once the walk has ended.
  const auto fill = [&](int32_t (&px)[kLanes], int32_t (&py)[kLanes]) __attribute__((always_inline)) {
    int32_t n = 0;
    for (; n < kLanes && walking; ++n) {
      if (probe == 0) StepToward(x, y, xs, ys);
      px[n] = x + 40 + 8 * probe;
      py[n] = y + 8 + 8 * probe;
      if (++probe == 3) {
        probe = 0;
        if ((std::abs(x - xs) <= 10 && std::abs(y - ys) <= 10) || ++step == 801) walking = false;
      }
    }
    for (int32_t i = n; i < kLanes && n > 0; ++i) {
      px[i] = px[n - 1];
      py[i] = py[n - 1];
    }
    return n;
  };
  // Three batches in flight: the points of the one after next are written,
  // the cells of the next are looked up, the costs of this one are read.
  // (A vector read of points just written lane by lane would wait for those
  // writes to leave the processor; each lookup waits on its own reads.)
  int32_t current = 0;
  int32_t n = fill(points[0][0], points[0][1]);
  int32_t next = fill(points[1][0], points[1][1]);
  BatchCells found = CellsOfBatch(points[0][0], points[0][1], left, top, cells);
  while (n > 0) {
    const int32_t (&px)[kLanes] = points[current][0];
    const int32_t (&py)[kLanes] = points[current][1];
    const int32_t following = (current + 1) % 3, after = (current + 2) % 3;
    const int32_t afterNext = fill(points[after][0], points[after][1]);
    const BatchCells nextFound =
        next > 0 ? CellsOfBatch(points[following][0], points[following][1], left, top, cells) : found;
    const __m256i r = found.row, c = found.column;
    const uint32_t used = (1u << n) - 1;
    const __m256i half = _mm256_cmpeq_epi32(r, vHalf);
    const __m256i ends =
        _mm256_or_si256(_mm256_and_si256(_mm256_cmpeq_epi32(r, vStartRow), _mm256_cmpeq_epi32(c, vStartColumn)),
                        _mm256_and_si256(_mm256_cmpeq_epi32(r, vGoalRow), _mm256_cmpeq_epi32(c, vGoalColumn)));
    // Lanes on a half have no cell yet: they read no cost here.
    const __m256i inGrid = _mm256_andnot_si256(
        half, _mm256_and_si256(_mm256_cmpgt_epi32(vSize, r), _mm256_cmpgt_epi32(vSize, c)));
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_add_epi32(r, vOne), vStride), c);
    const __m256i pair = _mm256_mask_i32gather_epi32(vZero, costs, at, inGrid, 2);
    const __m256i cost = _mm256_blendv_epi8(vClosed, _mm256_srli_epi32(pair, 16), inGrid);
    const __m256i block = _mm256_andnot_si256(ends, _mm256_cmpgt_epi32(cost, vTen));
    uint32_t blocking = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(block))) & used;
    uint32_t halves = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(half))) & used;
    _mm256_store_si256(reinterpret_cast<__m256i*>(rows), r);
    _mm256_store_si256(reinterpret_cast<__m256i*>(columns), c);
    while (halves != 0) {
      const int32_t i = __builtin_ctz(halves);
      halves &= halves - 1;
      finder.Find(px[i], py[i], rows[i], columns[i]);
      blocking = (blocking & ~(1u << i)) | (blocksAt(rows[i], columns[i]) ? 1u << i : 0u);
    }
    if (blocking != 0) {
      const int32_t first = __builtin_ctz(blocking);
      outRow = first > 0 ? rows[first - 1] : lastRow;
      outColumn = first > 0 ? columns[first - 1] : lastColumn;
      return false;
    }
    if (n >= 2) {
      beforeRow = rows[n - 2];
      beforeColumn = columns[n - 2];
    } else {
      beforeRow = lastRow;
      beforeColumn = lastColumn;
    }
    lastRow = rows[n - 1];
    lastColumn = columns[n - 1];
    n = next;
    next = afterNext;
    found = nextFound;
    current = following;
  }
  outRow = beforeRow;
  outColumn = beforeColumn;
  return true;
}
#endif

}  // namespace

bool IsStraightPathClear(TBX_Fight& f, int32_t startRow, int32_t startColumn, int32_t goalRow, int32_t goalColumn,
                         int32_t, int32_t& outRow, int32_t& outColumn) {
  int32_t x = 0, y = 0, xs = 0, ys = 0;
  ScreenPointOf(f, goalRow, goalColumn, x, y);
  ScreenPointOf(f, startRow, startColumn, xs, ys);
  // The cell probed before the last one, and the last one: kept in locals
  // and handed out once, not stored through the references at each probe.
  int32_t beforeRow = 0, beforeColumn = 0, lastRow = 0, lastColumn = 0;
  const ScreenCellFinder finder(f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight);
  // The probes stay within 100 pixels of the line's ends; with every point
  // and the corner of cell (0, 0) well inside 32 bits, the pattern's cells
  // are the finder's.
  const int64_t left = int64_t{f.ViewX} + f.FieldWidth / 2 - 96, top = int64_t{f.ViewY} - f.FieldHeight / 2;
  constexpr int64_t kNear = int64_t{1} << 24;
  const auto near = [](int64_t v) { return v > -kNear && v < kNear; };
  const bool patterned = near(x) && near(y) && near(xs) && near(ys) && near(left) && near(top);
  const CellPattern& pattern = PatternFor(f.FieldWidth % 2, f.FieldHeight % 2);
#if defined(__x86_64__)
  if (patterned && CostFields == CostFieldPath::Avx2)
    return StraightPathInBatches(f, pattern, finder, x, y, xs, ys, startRow, startColumn, goalRow, goalColumn,
                                 static_cast<int32_t>(left), static_cast<int32_t>(top), outRow, outColumn);
#endif
  const auto find = [&](int32_t px, int32_t py) __attribute__((always_inline)) {
    if (patterned) {
      const int64_t ix = px - left, iy = py - top;
      constexpr int64_t kLift = int64_t{CellPattern::kWide} << 30;
      const int64_t across = static_cast<int64_t>(static_cast<uint64_t>(ix + kLift) / CellPattern::kWide) -
                             kLift / CellPattern::kWide;
      const int64_t down = iy >> 6;
      const int8_t* const cell = pattern.cell[iy & 63][ix - CellPattern::kWide * across];
      if (cell[0] != CellPattern::kHalf) [[likely]] {
        lastRow = std::max(static_cast<int32_t>(cell[0] + 2 * (down - across)), 0);
        lastColumn = std::max(static_cast<int32_t>(cell[1] + 2 * (down + across)), 0);
        return;
      }
    }
    finder.Find(px, py, lastRow, lastColumn);
  };
  const auto blocks = [&](int32_t px, int32_t py) __attribute__((always_inline)) {
    beforeRow = lastRow;
    beforeColumn = lastColumn;
    find(px, py);
    if ((lastRow == startRow && lastColumn == startColumn) || (lastRow == goalRow && lastColumn == goalColumn))
      return false;
    return CostOrClosed(f, lastRow, lastColumn) > 10;
  };
  for (int32_t step = 0; step < 801; ++step) {
    StepToward(x, y, xs, ys);
    if (blocks(x + 40, y + 8) || blocks(x + 48, y + 16) || blocks(x + 56, y + 24)) {
      outRow = beforeRow;
      outColumn = beforeColumn;
      return false;
    }
    if (std::abs(x - xs) <= 10 && std::abs(y - ys) <= 10) break;
  }
  outRow = beforeRow;
  outColumn = beforeColumn;
  return true;
}

void MoveFighterTo(TBX_Fight& f, int32_t stepType, int32_t row, int32_t column, int32_t goalRow, int32_t goalColumn,
                   int32_t table, int32_t slot) {
  Human* h = FighterAt(f, table, slot);
  if (h == nullptr) return;
  if (!PlanStep(f, *h, stepType, row, column, goalRow, goalColumn, table) && stepType == 0) {
    std::memset(h->Waypoints, 0, sizeof h->Waypoints);
    h->WaypointIndex = 0;
  }
}

void FollowFighterPath(TBX_Fight& f, int32_t table, int32_t slot) {
  Human* h = FighterAt(f, table, slot);
  if (h == nullptr) return;
  int32_t j = h->WaypointIndex < 8 ? h->WaypointIndex : 0;
  const auto entryRow = [&](int32_t k) { return static_cast<int32_t>(h->Waypoints[k][1]); };
  const auto entryColumn = [&](int32_t k) { return static_cast<int32_t>(h->Waypoints[k][0]); };
  if (!OnWalkField(f, entryRow(j), entryColumn(j)) || (entryRow(j) == 0 && entryColumn(j) == 0)) {
    j = 0;
    h->WaypointIndex = 0;
    h->Waypoints[0][0] = h->Column;
    h->Waypoints[0][1] = h->Row;
  }
  // A fighter whose own cell lies off the grid (a bad placement from the
  // server) has no point to walk to: it stays where it is drawn.
  if (!InGrid(f, entryRow(j), entryColumn(j))) return;
  // The waypoint is the point a fighter standing on the cell is drawn at,
  // the same point its destination and its landing use.
  const FieldGridCell& cell = f.Cell(entryRow(j), entryColumn(j));
  h->WaypointX = cell.CellX - f.ViewX - 81;
  h->WaypointY = cell.CellY - f.ViewY - 91;
  if (std::abs(h->PosX - h->WaypointX) > 10 || std::abs(h->PosY - h->WaypointY) > 10) return;
  if (j == 0) return;
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ScreenPointOf(f, entryRow(j - 1), entryColumn(j - 1), x1, y1);
  ScreenPointOf(f, entryRow(j), entryColumn(j), x2, y2);
  // Looks from where it stands (entry J) toward the waypoint walked to next.
  h->Direction = ::DirectionBetweenCells(x1, y1, x2, y2, h->Direction);
  h->WaypointIndex = static_cast<uint8_t>(j - 1);
}

void StepFighterCell(const TBX_Fight& f, int32_t direction, int32_t& row, int32_t& column) {
  static constexpr int32_t kSteps[8][2] = {{1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  const int32_t d = ((direction % 8) + 8) % 8;
  int32_t r = row + kSteps[d][0], c = column + kSteps[d][1];
  if (r < 0) r = 0;
  if (c < 0) c = 0;
  if (!OnWalkField(f, r, c)) {
    // The opposite way; at the grid's edge it stays on row or column 0.
    r = row - kSteps[d][0];
    c = column - kSteps[d][1];
    if (r < 0) r = 0;
    if (c < 0) c = 0;
  }
  row = r;
  column = c;
}

void FindFreeSpotNear(TBX_Fight& f, int32_t npcSlot, int32_t& row, int32_t& column) {
  row = column = 0;
  if (npcSlot < 0 || npcSlot >= TBX_Fight::SlotCount) return;
  const Human& n = f.Npcs[npcSlot];
  const int32_t max = f.GridExtent;
  const int32_t r0 = std::max(n.Row - n.Range, 0), r1 = std::min(n.Row + n.Range, max);
  const int32_t c0 = std::max(n.Column - n.Range, 0), c1 = std::min(n.Column + n.Range, max);
  int32_t best = 99;
  for (int32_t r = r0; r <= r1; ++r)
    for (int32_t c = c0; c <= c1; ++c) {
      if (!OnField(f, r, c) || MoveCost(f, r, c) > best) continue;
      bool open = true;
      for (int32_t dr = -1; dr <= 1 && open; ++dr)
        for (int32_t dc = -1; dc <= 1; ++dc) {
          if (dr == 0 && dc == 0) continue;
          const int32_t nr = r + dr, nc = c + dc;
          if (nr < 0 || nc < 0) continue;
          if (CostOrClosed(f, nr, nc) >= 99) {
            open = false;
            break;
          }
        }
      if (!open) continue;
      best = MoveCost(f, r, c);
      row = r;
      column = c;
    }
}

}  // namespace battle_rules
