#include "battle/rules/rules_costs.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "battle/rules/rules_common.h"
#include "battle/rules/rules_siege.h"

namespace battle_rules {

namespace {

uint16_t Capped(int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); }

// Calls fn(r, c) for the in-grid cells of ring n around (R, C), row by row,
// columns ascending.
template <typename Fn>
void ForRing(const TBX_Fight& f, int32_t R, int32_t C, int32_t n, Fn fn) {
  for (int32_t r = R - n; r <= R + n; ++r) {
    const int32_t rest = n - std::abs(r - R);
    const int32_t c1 = C - rest, c2 = C + rest;
    if (InGrid(f, r, c1)) fn(r, c1);
    if (c2 != c1 && InGrid(f, r, c2)) fn(r, c2);
  }
}

bool InSquareOf(int32_t r, int32_t c, int32_t R, int32_t C, int32_t radius) {
  return std::abs(r - R) <= radius && std::abs(c - C) <= radius;
}

uint8_t StepCostAt(const TBX_Fight& f, int32_t r, int32_t c) { return f.Grids->Walk[r][c].CellLevel; }

constexpr int32_t kFourNeighbours[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

}  // namespace

void MarkCellsAround(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp, uint8_t radius, uint8_t mode) {
  const int32_t r = mode == 1 ? f.Own().JumpRange : (f.BattleKind == 19 ? radius : 13);
  // The field is worked out on a compact copy of the square's in-grid part
  // and written to the cells once. An NPC turn computes this field for every
  // NPC, and the grids are far larger than the caches: the copy reads the
  // walk cells and the camps' counts and writes the cells row by row (a
  // pattern the processor prefetches), never once per neighbour test.
  const int32_t last = std::min<int32_t>(f.GridExtent, BattleGrids::Size - 1);
  const int32_t top = std::max(row - r, 0), bottom = std::min(row + r, last);
  const int32_t left = std::max(column - r, 0), right = std::min(column + r, last);
  if (top > bottom || left > right) return;
  struct Local {
    uint16_t cost = 99;
    uint8_t open = 0;  // belongs to the field; the border around the square never does
    uint8_t step = 0;
    uint8_t raised = 0;  // raised by the other camps' occupancy
    uint16_t other = 0, total = 0;
  };
  const int32_t stride = right - left + 3;
  thread_local std::vector<Local> square;
  square.assign(static_cast<size_t>(stride) * static_cast<size_t>(bottom - top + 3), Local{});
  const auto at = [&](int32_t i, int32_t j) -> Local& {
    return square[static_cast<size_t>((i - top + 1) * stride + (j - left + 1))];
  };
  const int32_t highest = std::min<int32_t>(f.HighestCamp, 254);
  const auto& occupancy = f.Grids->Occupancy;  // rows and columns shifted by one
  for (int32_t i = top; i <= bottom; ++i) {
    for (int32_t j = left; j <= right; ++j) {
      const WalkCell& walk = f.Grids->Walk[i][j];
      if (walk.Walkable == 0) continue;
      Local& l = at(i, j);
      l.open = 1;
      l.step = walk.CellLevel;
      if (Distance(i, j, row, column) > r) continue;  // never raised
      int32_t sum = 0;
      for (int32_t k = 0; k <= highest; ++k) sum += occupancy[k][i + 1][j + 1];
      sum = std::min(sum, 65535);
      l.total = static_cast<uint16_t>(sum);
      l.other = static_cast<uint16_t>(std::max(sum - (camp < 255 ? occupancy[camp][i + 1][j + 1] : 0), 0));
    }
  }
  const auto raise = [](Local& l) {
    l.raised = 1;
    l.cost = Capped(l.cost + l.other);
  };
  static constexpr int32_t kRingOne[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
  for (const auto& d : kRingOne) {
    const int32_t i = row + d[0], j = column + d[1];
    if (i < top || i > bottom || j < left || j > right) continue;
    Local& l = at(i, j);
    if (l.open == 0) continue;
    l.cost = mode == 1 ? 1 : l.step;
    raise(l);
  }
  // Rings 2..r, row by row, columns ascending; a ring's cells read only the
  // rings next to it.
  const int32_t offsets[4] = {-stride, -1, 1, stride};
  for (int32_t n = 2; n <= r; ++n)
    for (int32_t kr = std::max(row - n, top); kr <= std::min(row + n, bottom); ++kr) {
      const int32_t rest = n - std::abs(kr - row);
      for (int32_t side = 0; side < (rest == 0 ? 1 : 2); ++side) {
        const int32_t kc = side == 0 ? column - rest : column + rest;
        if (kc < left || kc > right) continue;
        Local* l = &at(kr, kc);
        if (l->open == 0) continue;
        int32_t u = l->cost;
        for (const int32_t o : offsets) {
          const Local& nb = l[o];
          if (nb.open == 0) continue;
          const int32_t b = nb.cost;
          if (b < u || u == 99) {
            l->cost = mode == 1 ? 1 : Capped(b + l->step);
            raise(*l);
            u = b;
          }
        }
      }
    }
  for (int32_t i = top; i <= bottom; ++i) {
    FieldGridCell* cells = &f.Cell(i, left);
    for (int32_t j = left; j <= right; ++j) {
      const Local& l = at(i, j);
      FieldGridCell& cell = cells[j - left];
      cell.ReachMarks[kMoveCost] = l.cost;
      if (l.raised == 0) continue;
      cell.ReachMarks[kOccupancyTotal] = l.total;
      cell.ReachMarks[kOtherCampOccupancy] = l.other;
    }
  }
}

void MarkReachAround(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp, uint8_t range, int32_t areaShape) {
  const int32_t d = areaShape == 3 ? 2 * range : range;
  if (InGrid(f, row, column)) ReachCost(f, row, column) = 1;
  const bool siege = f.BattleKind == 5 || f.BattleKind == 11 || f.BattleKind == 13 || f.BattleKind == 15;
  for (int32_t i = row - d; i <= row + d; ++i)
    for (int32_t j = column - d; j <= column + d; ++j) {
      if (!OnField(f, i, j)) continue;
      ReachCost(f, i, j) = 99;
      if (Distance(i, j, row, column) == 1) {
        ReachCost(f, i, j) = StepCostAt(f, i, j);
        if (siege && HasOwnObjectAt(f, i, j, camp)) ReachCost(f, i, j) = 100;
      }
    }
  static constexpr int32_t kSix[6][2] = {{-1, -1}, {-1, 0}, {0, -1}, {0, 1}, {1, 0}, {1, 1}};
  for (int32_t n = 2; n <= d; ++n)
    ForRing(f, row, column, n, [&](int32_t kr, int32_t kc) {
      if (!OnField(f, kr, kc)) return;
      int32_t u = ReachCost(f, kr, kc);
      for (const auto& s : kSix) {
        const int32_t nr = kr + s[0], nc = kc + s[1];
        if (!OnField(f, nr, nc) || !InSquareOf(nr, nc, row, column, d)) continue;
        const int32_t b = ReachCost(f, nr, nc);
        if (s[0] == 0 || s[1] == 0) {
          if (u > 99 && row - kr == column - kc) continue;
          if (b < u || u == 99) {
            u = b;
            ReachCost(f, kr, kc) = Capped(u + StepCostAt(f, kr, kc));
          }
        } else if (Distance(nr, nc, row, column) < n && nr != row && nc != column) {
          u = b;
          ReachCost(f, kr, kc) = Capped(u + StepCostAt(f, kr, kc));
        }
      }
    });
}

void MarkStepsAround(TBX_Fight& f, int32_t row, int32_t column, uint8_t, uint8_t range, int32_t) {
  const int32_t d = range;
  if (InGrid(f, row, column)) ReachCost(f, row, column) = 1;
  for (int32_t i = row - d; i <= row + d; ++i)
    for (int32_t j = column - d; j <= column + d; ++j) {
      if (!OnField(f, i, j)) continue;
      ReachCost(f, i, j) = Distance(i, j, row, column) == 1 ? 1 : 99;
    }
  for (int32_t n = 2; n <= d; ++n)
    ForRing(f, row, column, n, [&](int32_t kr, int32_t kc) {
      if (!OnField(f, kr, kc)) return;
      int32_t u = ReachCost(f, kr, kc);
      for (const auto& s : kFourNeighbours) {
        const int32_t nr = kr + s[0], nc = kc + s[1];
        if (!OnField(f, nr, nc) || !InSquareOf(nr, nc, row, column, d)) continue;
        const int32_t b = ReachCost(f, nr, nc);
        if (b < u || u == 99) {
          ReachCost(f, kr, kc) = Capped(b + 1);
          u = b;
        }
      }
    });
}

}  // namespace battle_rules
