#include "battle/rules/rules_costs.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "battle/rules/rules_common.h"
#include "battle/rules/rules_siege.h"

namespace battle_rules {

namespace {

uint16_t Capped(int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); }

// The part of centre - d .. centre + d that lies in the grid's rows (or
// columns), empty when none does. A range reaches far past a small grid, and
// the cells outside it fail every field test: the loops skip them instead.
struct GridSpan {
  int32_t first, last;
};
GridSpan SpanInGrid(const TBX_Fight& f, int32_t centre, int32_t d) {
  const int64_t last = std::min<int32_t>(f.GridExtent, BattleGrids::Size - 1);
  return {static_cast<int32_t>(std::max<int64_t>(int64_t{centre} - d, 0)),
          static_cast<int32_t>(std::min<int64_t>(int64_t{centre} + d, last))};
}

// The highest ring number around (R, C) that still holds a grid cell.
int64_t FarthestRing(const TBX_Fight& f, int32_t R, int32_t C) {
  const int64_t last = std::min<int32_t>(f.GridExtent, BattleGrids::Size - 1);
  const auto far = [last](int64_t x) { return std::max(std::abs(x), std::abs(x - last)); };
  return far(R) + far(C);
}

// Calls fn(r, c) for the in-grid cells of ring n around (R, C), row by row,
// columns ascending.
template <typename Fn>
void ForRing(const TBX_Fight& f, int32_t R, int32_t C, int32_t n, Fn fn) {
  const GridSpan rows = SpanInGrid(f, R, n);
  for (int32_t r = rows.first; r <= rows.last; ++r) {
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

// Sets `width` costs to 99 (closed), the start of every cell of a field.
// A row of eight or more ends with a vector that overlaps the one before it
// instead of a scalar tail (here and in the row copies below).
void FillClosed(uint16_t* costs, int32_t width) {
  int32_t j = 0;
#if defined(__SSE2__)
  const __m128i closed = _mm_set1_epi16(99);
  for (; j + 8 <= width; j += 8) _mm_storeu_si128(reinterpret_cast<__m128i*>(costs + j), closed);
  if (j < width && width >= 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(costs + width - 8), closed);
    return;
  }
#endif
  for (; j < width; ++j) costs[j] = 99;
}

static_assert(sizeof(WalkCell) == 4 && offsetof(WalkCell, Walkable) == 0 && offsetof(WalkCell, CellLevel) == 3);

#if defined(__SSE2__)
// Sixteen walk cells (four bytes each): the first and the last byte of each,
// packed down to one byte per cell.
inline void CopyWalkCells16(const WalkCell* walk, uint8_t* opens, uint8_t* steps) {
  const __m128i lowByte = _mm_set1_epi32(0xFF);
  const __m128i one = _mm_set1_epi8(1);
  __m128i v[4];
  for (int q = 0; q < 4; ++q) v[q] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(walk + 4 * q));
  const __m128i walkable = _mm_packus_epi16(_mm_packs_epi32(_mm_and_si128(v[0], lowByte), _mm_and_si128(v[1], lowByte)),
                                            _mm_packs_epi32(_mm_and_si128(v[2], lowByte), _mm_and_si128(v[3], lowByte)));
  const __m128i level = _mm_packus_epi16(_mm_packs_epi32(_mm_srli_epi32(v[0], 24), _mm_srli_epi32(v[1], 24)),
                                         _mm_packs_epi32(_mm_srli_epi32(v[2], 24), _mm_srli_epi32(v[3], 24)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(opens),
                   _mm_andnot_si128(_mm_cmpeq_epi8(walkable, _mm_setzero_si128()), one));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(steps), level);
}
#endif

// Whether each of `width` walk cells is open (1 or 0), and its step cost.
void CopyWalkCells(const WalkCell* walk, int32_t width, uint8_t* opens, uint8_t* steps) {
  int32_t j = 0;
#if defined(__SSE2__)
  for (; j + 16 <= width; j += 16) CopyWalkCells16(walk + j, opens + j, steps + j);
  if (j < width && width >= 16) {
    CopyWalkCells16(walk + width - 16, opens + width - 16, steps + width - 16);
    return;
  }
#endif
  for (; j < width; ++j) {
    opens[j] = walk[j].Walkable != 0;
    steps[j] = walk[j].CellLevel;
  }
}

// The camps' counts of `width` cells from a plane offset: the sum of camps
// 0..highest (at most 65535) and that sum less the given camp's count (not
// below 0; camp 255 has no count). With them, what raising a cell adds to
// the cost taken from its neighbour: its step cost (1 for a leap) and the
// other camps' count, at most 65535. Capping the sum once is capping it
// after each addition, the terms never being negative.
void SumCampCounts(const TBX_Fight& f, size_t offset, int32_t width, int32_t highest, uint8_t camp, const uint8_t* steps,
                   bool leap, uint16_t* totals, uint16_t* others, uint16_t* adds) {
  const uint16_t* const planes = &f.Grids->Occupancy[0][0][0] + offset;
  constexpr size_t kPlane = static_cast<size_t>(BattleGrids::Size + 1) * (BattleGrids::Size + 1);
  const uint16_t* const own = camp < 255 ? planes + static_cast<size_t>(camp) * kPlane : nullptr;
  int32_t j = 0;
#if defined(__SSE2__)
  // Saturating 16-bit sums are the capped sums, the counts never being
  // negative; the saturating difference is the difference held at 0.
  const auto eight = [&](int32_t at) {
    __m128i sum = _mm_setzero_si128();
    for (int32_t c = 0; c <= highest; ++c)
      sum = _mm_adds_epu16(sum, _mm_loadu_si128(reinterpret_cast<const __m128i*>(planes + static_cast<size_t>(c) * kPlane + static_cast<size_t>(at))));
    const __m128i mine = own != nullptr ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(own + at)) : _mm_setzero_si128();
    const __m128i other = _mm_subs_epu16(sum, mine);
    const __m128i step = leap ? _mm_set1_epi16(1)
                              : _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(steps + at)), _mm_setzero_si128());
    _mm_storeu_si128(reinterpret_cast<__m128i*>(totals + at), sum);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(others + at), other);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(adds + at), _mm_adds_epu16(other, step));
  };
  for (; j + 8 <= width; j += 8) eight(j);
  if (j < width && width >= 8) {
    eight(width - 8);
    return;
  }
#endif
  for (; j < width; ++j) {
    int32_t sum = 0;
    for (int32_t c = 0; c <= highest; ++c) sum += planes[static_cast<size_t>(c) * kPlane + static_cast<size_t>(j)];
    sum = std::min(sum, 65535);
    totals[j] = static_cast<uint16_t>(sum);
    others[j] = static_cast<uint16_t>(std::max(sum - (own != nullptr ? own[j] : 0), 0));
    adds[j] = Capped(others[j] + (leap ? 1 : steps[j]));
  }
}

// Neighbours of a ring cell, as bits.
constexpr int kUp = 1, kLeft = 2, kRight = 4, kDown = 8;

// Each cell's own openness (bit 0) and its neighbours' (kUp .. kDown one
// place up), from the open bytes of a row and the rows above and below.
void NeighbourBits(const uint8_t* opens, ptrdiff_t stride, int32_t width, uint8_t* bits) {
  int32_t j = 0;
#if defined(__SSE2__)
  const auto sixteen = [&](int32_t at) {
    const auto load = [&](ptrdiff_t d) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(opens + at + d)); };
    // Open bytes are 0 or 1, so a shift of their 16-bit pairs stays in
    // each byte.
    const __m128i v = _mm_or_si128(
        _mm_or_si128(load(0), _mm_slli_epi16(load(-stride), 1)),
        _mm_or_si128(_mm_or_si128(_mm_slli_epi16(load(-1), 2), _mm_slli_epi16(load(1), 3)), _mm_slli_epi16(load(stride), 4)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bits + at), v);
  };
  for (; j + 16 <= width; j += 16) sixteen(j);
  if (j < width && width >= 16) {
    sixteen(width - 16);
    return;
  }
#endif
  for (; j < width; ++j)
    bits[j] = static_cast<uint8_t>(opens[j] | opens[j - stride] << 1 | opens[j - 1] << 2 | opens[j + 1] << 3 |
                                   opens[j + stride] << 4);
}

// The compact arrays of one field (stride apart) and the grid's marks
// (a plane row apart).
struct FieldWork {
  uint16_t* costs;
  const uint16_t* totals;
  const uint16_t* others;
  const uint16_t* adds;
  const uint8_t* bits;
  uint16_t* occupancyTotals;
  uint16_t* otherCamps;
  bool leap;
};

// Raises the cells of one ring edge: count cells from compact index k and
// plane index p, stepping dk and dp. Inner says which neighbours lie on the
// inner ring; the others lie on the outer ring, still at 99.
//
// The rule, cell by cell: the neighbours are tested up, left, right, down;
// an open one is taken when it costs less than the cost taken so far or that
// cost is 99, and the cell is raised from the last one taken. An outer
// neighbour's 99 is taken only over a cost above 99, so it brings such a
// cost down to 99; and since the first open neighbour is always taken, the
// cell is raised when any neighbour is open.
template <int Inner>
void RaiseEdge(const FieldWork& w, size_t k, size_t p, ptrdiff_t dk, ptrdiff_t dp, int32_t count) {
  for (int32_t a = 0; a < count; ++a, k += static_cast<size_t>(dk), p += static_cast<size_t>(dp)) {
    const uint32_t b = w.bits[k];
    if ((b & 1) == 0 || b == 1) continue;
    const uint16_t* const c = w.costs + p;
    constexpr ptrdiff_t sp = BattleGrids::Size + 1;
    int32_t u = 99;
    const auto test = [&](int bit, ptrdiff_t at) {
      const bool open = (b & (2u * bit)) != 0;
      if ((Inner & bit) != 0) {
        const int32_t v = c[at];
        u = open && (v < u || u == 99) ? v : u;
      } else {
        u = open ? std::min(u, 99) : u;
      }
    };
    test(kUp, -sp);
    test(kLeft, -1);
    test(kRight, 1);
    test(kDown, sp);
    w.costs[p] = w.leap ? w.adds[k] : static_cast<uint16_t>(std::min<int32_t>(u + w.adds[k], 65535));
    w.occupancyTotals[p] = w.totals[k];
    w.otherCamps[p] = w.others[k];
  }
}

}  // namespace

void MarkCellsAround(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp, uint8_t radius, uint8_t mode) {
  const int32_t r = mode == 1 ? f.Own().JumpRange : (f.BattleKind == 19 ? radius : 13);
  // An NPC turn computes this field for every NPC, and the grids are far
  // larger than the caches: the field reads compact copies of the square's
  // walk cells and camps' counts, made row by row (a pattern the processor
  // prefetches), never the grid once per neighbour test.
  const int32_t last = std::min<int32_t>(f.GridExtent, BattleGrids::Size - 1);
  const int32_t top = std::max(row - r, 0), bottom = std::min(row + r, last);
  const int32_t left = std::max(column - r, 0), right = std::min(column + r, last);
  if (top > bottom || left > right) return;
  // One array per property, with a closed border around the square so that
  // neighbour reads need no bounds test.
  const int32_t width = right - left + 1;
  const int32_t stride = width + 2;
  const size_t count = static_cast<size_t>(stride) * static_cast<size_t>(bottom - top + 3);
  thread_local std::vector<uint16_t> total, other, add;
  thread_local std::vector<uint8_t> step, open, bit;
  // Grown only: squares clipped by the grid's edge come between whole ones,
  // and each shrink and regrowth would clear the cells again.
  if (open.size() < count) {
    open.resize(count);
    step.resize(count);
    bit.resize(count);
    total.resize(count);
    other.resize(count);
    add.resize(count);
  }
  // Raw pointers from here on: a byte store through a vector's data could
  // otherwise make the compiler reload every vector's data after it.
  uint16_t* const totals = total.data();
  uint16_t* const others = other.data();
  uint16_t* const adds = add.data();
  uint8_t* const steps = step.data();
  uint8_t* const opens = open.data();
  uint8_t* const bits = bit.data();
  const auto at = [&](int32_t i, int32_t j) {
    return static_cast<size_t>((i - top + 1) * stride + (j - left + 1));
  };
  // A cell's place in each per-cell plane of the grids (rows and columns
  // shifted by one).
  constexpr size_t kPlaneRow = BattleGrids::Size + 1;
  const auto planeAt = [](int32_t i, int32_t j) {
    return static_cast<size_t>(i + 1) * kPlaneRow + static_cast<size_t>(j + 1);
  };
  const int32_t highest = std::min<int32_t>(f.HighestCamp, 254);
  // Every cell of the square starts at 99; the border is closed. The costs
  // are the grid's own: only open neighbours' are read, all in the square.
  uint16_t* const costs = &f.Grids->ReachMarks[kMoveCost][0][0];
  std::memset(opens, 0, static_cast<size_t>(stride));
  std::memset(opens + count - static_cast<size_t>(stride), 0, static_cast<size_t>(stride));
  // Only the cells of rings 1..r (a diamond) are ever raised, and only they
  // and their four neighbours are read: each row copies and sums just its
  // part of the diamond (one cell wider for the open bytes), grown to a
  // whole vector where the square allows; what lies beyond is never read.
  const auto diamondSpan = [&](int32_t i, int32_t margin, int32_t lanes) {
    const int32_t half = r - std::abs(i - row) + margin;
    GridSpan s{std::max(column - half, left), std::min(column + half, right)};
    if (s.first <= s.last && s.last - s.first + 1 < lanes && width >= lanes) {
      s.last = std::min(s.first + lanes - 1, right);
      s.first = s.last - lanes + 1;
    }
    return s;
  };
  for (int32_t i = top; i <= bottom; ++i) {
    const size_t k0 = at(i, left);
    opens[k0 - 1] = 0;
    opens[k0 + static_cast<size_t>(width)] = 0;
    FillClosed(costs + planeAt(i, left), width);
    const GridSpan o = diamondSpan(i, 1, 16);
    if (o.first > o.last) continue;
    const size_t ko = at(i, o.first);
    CopyWalkCells(&f.Grids->Walk[i][o.first], o.last - o.first + 1, opens + ko, steps + ko);
    const GridSpan d = diamondSpan(i, 0, 8);
    if (d.first > d.last) continue;
    const size_t kd = at(i, d.first);
    SumCampCounts(f, planeAt(i, d.first), d.last - d.first + 1, highest, camp, steps + kd, mode == 1, totals + kd,
                  others + kd, adds + kd);
  }
  for (int32_t i = top; i <= bottom; ++i) {
    const GridSpan d = diamondSpan(i, 0, 16);
    if (d.first > d.last) continue;
    const size_t kd = at(i, d.first);
    NeighbourBits(opens + kd, stride, d.last - d.first + 1, bits + kd);
  }
  uint16_t* const occupancyTotals = &f.Grids->ReachMarks[kOccupancyTotal][0][0];
  uint16_t* const otherCamps = &f.Grids->ReachMarks[kOtherCampOccupancy][0][0];
  // Only cells of rings 1..r are ever raised, each once: they take the other
  // camps' counts on their cost and keep both counts in their marks.
  const auto raise = [&](int32_t i, int32_t j, size_t k) {
    costs[planeAt(i, j)] = adds[k];
    occupancyTotals[planeAt(i, j)] = totals[k];
    otherCamps[planeAt(i, j)] = others[k];
  };
  static constexpr int32_t kRingOne[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
  for (const auto& d : kRingOne) {
    const int32_t i = row + d[0], j = column + d[1];
    if (i < top || i > bottom || j < left || j > right) continue;
    const size_t k = at(i, j);
    if (opens[k] == 0) continue;
    raise(i, j, k);
  }
  // Rings 2..r. A ring cell's neighbours lie on the rings next to it, so the
  // cells of one ring do not depend on each other and go edge by edge.
  const FieldWork work{costs, totals, others, adds, bits, occupancyTotals, otherCamps, mode == 1};
  const auto edge = [&](auto rule, int32_t i0, int32_t j0, int32_t si, int32_t sj, int32_t length) {
    // The part of the edge (i0 + a si, j0 + a sj), a in 0..length-1, that
    // lies in the square.
    int32_t a0 = 0, a1 = length - 1;
    const auto clip = [&](int32_t start, int32_t s, int32_t lo, int32_t hi) {
      a0 = std::max(a0, s > 0 ? lo - start : start - hi);
      a1 = std::min(a1, s > 0 ? hi - start : start - lo);
    };
    clip(i0, si, top, bottom);
    clip(j0, sj, left, right);
    if (a0 > a1) return;
    const int32_t i = i0 + a0 * si, j = j0 + a0 * sj;
    rule(work, at(i, j), planeAt(i, j), si * stride + sj, si * static_cast<ptrdiff_t>(kPlaneRow) + sj, a1 - a0 + 1);
  };
  for (int32_t n = 2; n <= r; ++n) {
    edge(RaiseEdge<kDown>, row - n, column, 1, 1, 1);
    edge(RaiseEdge<kRight | kDown>, row - 1, column - n + 1, -1, 1, n - 1);
    edge(RaiseEdge<kLeft | kDown>, row - 1, column + n - 1, -1, -1, n - 1);
    edge(RaiseEdge<kRight>, row, column - n, 1, 1, 1);
    edge(RaiseEdge<kLeft>, row, column + n, 1, 1, 1);
    edge(RaiseEdge<kUp | kRight>, row + 1, column - n + 1, 1, 1, n - 1);
    edge(RaiseEdge<kUp | kLeft>, row + 1, column + n - 1, 1, -1, n - 1);
    edge(RaiseEdge<kUp>, row + n, column, 1, 1, 1);
  }
}

void MarkReachAround(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp, uint8_t range, int32_t areaShape) {
  const int32_t d = areaShape == 3 ? 2 * range : range;
  if (InGrid(f, row, column)) ReachCost(f, row, column) = 1;
  const bool siege = f.BattleKind == 5 || f.BattleKind == 11 || f.BattleKind == 13 || f.BattleKind == 15;
  const GridSpan rows = SpanInGrid(f, row, d), columns = SpanInGrid(f, column, d);
  for (int32_t i = rows.first; i <= rows.last; ++i)
    for (int32_t j = columns.first; j <= columns.last; ++j) {
      if (!OnField(f, i, j)) continue;
      ReachCost(f, i, j) = 99;
      if (Distance(i, j, row, column) == 1) {
        ReachCost(f, i, j) = StepCostAt(f, i, j);
        if (siege && HasOwnObjectAt(f, i, j, camp)) ReachCost(f, i, j) = 100;
      }
    }
  static constexpr int32_t kSix[6][2] = {{-1, -1}, {-1, 0}, {0, -1}, {0, 1}, {1, 0}, {1, 1}};
  const int32_t rings = static_cast<int32_t>(std::min<int64_t>(d, FarthestRing(f, row, column)));
  for (int32_t n = 2; n <= rings; ++n)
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
  const GridSpan rows = SpanInGrid(f, row, d), columns = SpanInGrid(f, column, d);
  for (int32_t i = rows.first; i <= rows.last; ++i)
    for (int32_t j = columns.first; j <= columns.last; ++j) {
      if (!OnField(f, i, j)) continue;
      ReachCost(f, i, j) = Distance(i, j, row, column) == 1 ? 1 : 99;
    }
  const int32_t rings = static_cast<int32_t>(std::min<int64_t>(d, FarthestRing(f, row, column)));
  for (int32_t n = 2; n <= rings; ++n)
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
