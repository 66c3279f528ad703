#include "battle/rules/rules_costs.h"

#include <algorithm>
#include <cstddef>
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
  // One array per property, with a closed border around the square so that
  // neighbour reads need no bounds test.
  const int32_t stride = right - left + 3;
  const size_t count = static_cast<size_t>(stride) * static_cast<size_t>(bottom - top + 3);
  thread_local std::vector<uint16_t> cost, total, other;
  thread_local std::vector<uint8_t> step, open, raised;
  cost.assign(count, 99);
  open.assign(count, 0);
  raised.assign(count, 0);
  step.resize(count);
  total.resize(count);
  other.resize(count);
  // Raw pointers from here on: a byte store through a vector's data could
  // otherwise make the compiler reload every vector's data after it.
  uint16_t* const costs = cost.data();
  uint16_t* const totals = total.data();
  uint16_t* const others = other.data();
  uint8_t* const steps = step.data();
  uint8_t* const opens = open.data();
  uint8_t* const raises = raised.data();
  const auto at = [&](int32_t i, int32_t j) {
    return static_cast<size_t>((i - top + 1) * stride + (j - left + 1));
  };
  for (int32_t i = top; i <= bottom; ++i) {
    const WalkCell* walk = &f.Grids->Walk[i][left];
    const size_t k0 = at(i, left);
    for (int32_t j = 0; j <= right - left; ++j) {
      opens[k0 + static_cast<size_t>(j)] = walk[j].Walkable != 0;
      steps[k0 + static_cast<size_t>(j)] = walk[j].CellLevel;
    }
  }
  // Only cells of rings 1..r are ever raised, each once, so their camps'
  // counts are summed when they are, not for the whole square.
  const int32_t highest = std::min<int32_t>(f.HighestCamp, 254);
  const uint16_t* const counts = &f.Grids->Occupancy[0][1][1];  // rows and columns shifted by one
  constexpr size_t kPlane = static_cast<size_t>(BattleGrids::Size + 1) * (BattleGrids::Size + 1);
  const auto raise = [&](int32_t i, int32_t j, size_t k, int32_t base) {
    const uint16_t* here = counts + static_cast<size_t>(i) * (BattleGrids::Size + 1) + static_cast<size_t>(j);
    int32_t sum = 0;
    for (int32_t c = 0; c <= highest; ++c) sum += here[static_cast<size_t>(c) * kPlane];
    sum = std::min(sum, 65535);
    const int32_t o = std::max(sum - (camp < 255 ? here[static_cast<size_t>(camp) * kPlane] : 0), 0);
    totals[k] = static_cast<uint16_t>(sum);
    others[k] = static_cast<uint16_t>(o);
    raises[k] = 1;
    costs[k] = Capped(base + o);
  };
  static constexpr int32_t kRingOne[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
  for (const auto& d : kRingOne) {
    const int32_t i = row + d[0], j = column + d[1];
    if (i < top || i > bottom || j < left || j > right) continue;
    const size_t k = at(i, j);
    if (opens[k] == 0) continue;
    raise(i, j, k, mode == 1 ? 1 : steps[k]);
  }
  // Rings 2..r, row by row, columns ascending; a ring's cells read only the
  // rings next to it. A ring cell still holds 99 when its turn comes; it
  // takes the first open neighbour's cost, then each later open neighbour's
  // that is lower (or any while the taken one is 99), and only the last
  // taken counts: the neighbour tests are selects, not branches.
  for (int32_t n = 2; n <= r; ++n)
    for (int32_t kr = std::max(row - n, top); kr <= std::min(row + n, bottom); ++kr) {
      const int32_t rest = n - std::abs(kr - row);
      for (int32_t side = 0; side < (rest == 0 ? 1 : 2); ++side) {
        const int32_t kc = side == 0 ? column - rest : column + rest;
        if (kc < left || kc > right) continue;
        const size_t k = at(kr, kc);
        if (opens[k] == 0) continue;
        int32_t u = 99;
        bool taken = false;
        const auto test = [&](size_t nk) {
          const int32_t b = costs[nk];
          const bool take = opens[nk] != 0 && (b < u || u == 99);
          u = take ? b : u;
          taken |= take;
        };
        test(k - static_cast<size_t>(stride));
        test(k - 1);
        test(k + 1);
        test(k + static_cast<size_t>(stride));
        if (taken) raise(kr, kc, k, mode == 1 ? 1 : Capped(u + steps[k]));
      }
    }
  for (int32_t i = top; i <= bottom; ++i) {
    FieldGridCell* cells = &f.Cell(i, left);
    const size_t k0 = at(i, left);
    for (int32_t j = 0; j <= right - left; ++j) {
      const size_t k = k0 + static_cast<size_t>(j);
      FieldGridCell& cell = cells[j];
      cell.ReachMarks[kMoveCost] = costs[k];
      if (raises[k] == 0) continue;
      cell.ReachMarks[kOccupancyTotal] = totals[k];
      cell.ReachMarks[kOtherCampOccupancy] = others[k];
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
