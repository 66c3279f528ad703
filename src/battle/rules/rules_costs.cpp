#include "battle/rules/rules_costs.h"

#include <algorithm>
#include <cstdlib>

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

void AddOtherCampOccupancy(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp) {
  FieldGridCell& cell = f.Cell(row, column);
  int32_t sum = 0;
  for (int32_t k = 0; k <= f.HighestCamp && k < 255; ++k) sum += cell.Occupancy[k];
  sum = std::min(sum, 65535);
  cell.ReachMarks[kOccupancyTotal] = static_cast<uint16_t>(sum);
  const int32_t other = std::max(sum - (camp < 255 ? cell.Occupancy[camp] : 0), 0);
  cell.ReachMarks[kOtherCampOccupancy] = static_cast<uint16_t>(other);
  cell.ReachMarks[kMoveCost] = Capped(cell.ReachMarks[kMoveCost] + other);
}

void MarkCellsAround(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp, uint8_t radius, uint8_t mode) {
  const int32_t r = mode == 1 ? f.Own().JumpRange : (f.BattleKind == 19 ? radius : 13);
  for (int32_t i = row - r; i <= row + r; ++i)
    for (int32_t j = column - r; j <= column + r; ++j) {
      if (!InGrid(f, i, j)) continue;
      MoveCost(f, i, j) = 99;
      if (OnField(f, i, j) && Distance(i, j, row, column) == 1) {
        MoveCost(f, i, j) = mode == 1 ? 1 : StepCostAt(f, i, j);
        AddOtherCampOccupancy(f, i, j, camp);
      }
    }
  for (int32_t n = 2; n <= r; ++n)
    ForRing(f, row, column, n, [&](int32_t kr, int32_t kc) {
      if (!OnField(f, kr, kc) || !InSquareOf(kr, kc, row, column, r)) return;
      int32_t u = MoveCost(f, kr, kc);
      for (const auto& d : kFourNeighbours) {
        const int32_t nr = kr + d[0], nc = kc + d[1];
        if (!OnField(f, nr, nc) || !InSquareOf(nr, nc, row, column, r)) continue;
        const int32_t b = MoveCost(f, nr, nc);
        if (b < u || u == 99) {
          MoveCost(f, kr, kc) = mode == 1 ? 1 : Capped(b + StepCostAt(f, kr, kc));
          AddOtherCampOccupancy(f, kr, kc, camp);
          u = b;
        }
      }
    });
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
