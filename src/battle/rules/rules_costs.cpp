#include "battle/rules/rules_costs.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
// The forms for processors that run AVX2: each function that holds 256-bit
// vectors says so (a lambda would not inherit it).
#define QZ_AVX2 __attribute__((target("avx2")))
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

// Calls fn(i) for each row i of first..last set in `changed`, clearing it.
template <typename Fn>
void ForChangedRows(uint64_t (&changed)[4], int32_t first, int32_t last, Fn fn) {
  for (int32_t w = first >> 6; w <= last >> 6; ++w) {
    const int32_t lo = std::max(first - 64 * w, 0), hi = std::min(last - 64 * w, 63);
    const uint64_t upTo = hi == 63 ? ~uint64_t{0} : (uint64_t{1} << (hi + 1)) - 1;
    uint64_t pending = changed[w] & upTo & ~((uint64_t{1} << lo) - 1);
    if (pending == 0) continue;
    changed[w] &= ~pending;
    for (; pending != 0; pending &= pending - 1) fn(64 * w + __builtin_ctzll(pending));
  }
}

// The kept open and step bytes of walk rows first..last brought up to date.
void KeepWalkRows(BattleGrids& g, int32_t first, int32_t last) {
  ForChangedRows(g.WalkRowsChanged, first, last, [&](int32_t r) {
    CopyWalkCells(&g.Walk[r][0], BattleGrids::Size, &g.KeptOpens[r + 1][1], &g.KeptSteps[r + 1][1]);
  });
}

// The kept count totals of plane rows first..last brought up to date: the
// sum of camps 0..TopCountedCamp, every camp above holding none.
void KeepCountRows(BattleGrids& g, int32_t first, int32_t last) {
  constexpr int32_t kRow = BattleGrids::Size + 1;
  const int32_t camps = g.TopCountedCamp + 1;
  ForChangedRows(g.CountRowsChanged, first, last, [&](int32_t i) {
    uint16_t* const to = &g.CountTotals[i][0];
    int32_t j = 0;
#if defined(__SSE2__)
    const auto eight = [&](int32_t at) {
      __m128i sum = _mm_setzero_si128();
      for (int32_t c = 0; c < camps; ++c)
        sum = _mm_adds_epu16(sum, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&g.Occupancy[c][i][at])));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), sum);
    };
    for (; j + 8 <= kRow; j += 8) eight(j);
    if (j < kRow) eight(kRow - 8);
    j = kRow;
#endif
    for (; j < kRow; ++j) {
      int32_t sum = 0;
      for (int32_t c = 0; c < camps; ++c) sum += g.Occupancy[c][i][j];
      to[j] = static_cast<uint16_t>(std::min(sum, 65535));
    }
  });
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

#if defined(__SSE2__)
// The field for radii 2..kNearRadius, the radii of every fighter's walk, on a
// fixed frame around the centre. The rings are raised a quarter at a time in
// vectors: a ring's quarter is its n + 1 cells from one tip to the next
// (t = 0..n), and the two neighbours of cell t that lie on the ring inside are
// cells t and t - 1 of the same quarter of that ring. The neighbours on the
// ring outside are not raised yet and cost 99, as do the places past a
// quarter's ends; so each tip comes out the same in both quarters it belongs
// to. A cell tests its neighbours up, left, right, down; which of them lie
// inside depends on the quarter (RaiseQuarter8).
constexpr int32_t kNearRadius = 15;
// The Camps argument of the near field that reads the grids' kept totals
// instead of summing the camps' counts.
constexpr int kKeptTotals = -1;
constexpr int32_t kFrameRadius = kNearRadius + 1;  // with the closed border
constexpr int32_t kFrameRows = 2 * kFrameRadius + 1;
constexpr int32_t kFrameStride = 40;
constexpr size_t kFrameSize = static_cast<size_t>(kFrameRows) * kFrameStride + 16;
constexpr size_t kPlaneRow = BattleGrids::Size + 1;

// Each cell's added cost (low half) and neighbour bits (high half) side by
// side: the rings gather both with one load a cell.
struct NearFrame {
  uint8_t opens[kFrameSize];
  uint8_t steps[kFrameSize];
  uint32_t cells[kFrameSize];
  uint16_t costs[kFrameSize];
};

// The quarters of a ring: cell t of ring n lies at (QuarterRow, QuarterColumn)
// from the centre.
enum Quarter { kUpLeft, kUpRight, kDownLeft, kDownRight };
constexpr int32_t QuarterRow(int q, int32_t t) { return q <= kUpRight ? -t : t; }
constexpr int32_t QuarterColumn(int q, int32_t n, int32_t t) { return q == kUpLeft || q == kDownLeft ? t - n : n - t; }

// The place of cell t of each quarter of each ring from the centre, in a
// layout of the given row stride; places past a quarter's end are the centre
// itself, which is closed and costs 99, the value those lanes carry.
struct QuarterPlaces {
  int16_t at[4][kNearRadius + 1][16];
  explicit constexpr QuarterPlaces(int32_t stride) : at{} {
    for (int q = 0; q < 4; ++q)
      for (int32_t n = 0; n <= kNearRadius; ++n)
        for (int32_t t = 0; t < 16; ++t)
          at[q][n][t] = static_cast<int16_t>(t <= n ? QuarterRow(q, t) * stride + QuarterColumn(q, n, t) : 0);
  }
};
constexpr QuarterPlaces kFramePlaces(kFrameStride);
constexpr QuarterPlaces kGridPlaces(static_cast<int32_t>(kPlaneRow));

// The added costs and neighbour bits of eight cells.
inline void Gather8(const uint32_t* cells, const int16_t* at, __m128i& adds, __m128i& bits) {
  const auto load = [&](int k) { return _mm_cvtsi32_si128(static_cast<int32_t>(cells[at[k]])); };
  const __m128i v0 = _mm_unpacklo_epi64(_mm_unpacklo_epi32(load(0), load(1)), _mm_unpacklo_epi32(load(2), load(3)));
  const __m128i v1 = _mm_unpacklo_epi64(_mm_unpacklo_epi32(load(4), load(5)), _mm_unpacklo_epi32(load(6), load(7)));
  // The low halves sign-extended and packed back are the halves themselves.
  adds = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(v0, 16), 16), _mm_srai_epi32(_mm_slli_epi32(v1, 16), 16));
  bits = _mm_packs_epi32(_mm_srli_epi32(v0, 16), _mm_srli_epi32(v1, 16));
}

inline void Scatter8(uint16_t* values, const int16_t* places, __m128i v) {
  // The places read before the first store, which could otherwise be taken
  // to change them.
  int16_t at[8];
  std::memcpy(at, places, sizeof at);
  values[at[0]] = static_cast<uint16_t>(_mm_extract_epi16(v, 0));
  values[at[1]] = static_cast<uint16_t>(_mm_extract_epi16(v, 1));
  values[at[2]] = static_cast<uint16_t>(_mm_extract_epi16(v, 2));
  values[at[3]] = static_cast<uint16_t>(_mm_extract_epi16(v, 3));
  values[at[4]] = static_cast<uint16_t>(_mm_extract_epi16(v, 4));
  values[at[5]] = static_cast<uint16_t>(_mm_extract_epi16(v, 5));
  values[at[6]] = static_cast<uint16_t>(_mm_extract_epi16(v, 6));
  values[at[7]] = static_cast<uint16_t>(_mm_extract_epi16(v, 7));
}

// The lanes of x where (x & bit) is set, as all-ones.
inline __m128i HasBit(__m128i x, int bit) {
  const __m128i b = _mm_set1_epi16(static_cast<int16_t>(bit));
  return _mm_cmpeq_epi16(_mm_and_si128(x, b), b);
}
inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}
// Raised: the cell open and a neighbour open.
inline __m128i RaisedOf(__m128i bits) {
  return _mm_andnot_si128(_mm_cmpeq_epi16(_mm_and_si128(bits, _mm_set1_epi16(0x1E)), _mm_setzero_si128()),
                          HasBit(bits, 1));
}

// The first open neighbour is taken over the 99 a cell starts from.
inline __m128i TakeFirst(__m128i open, __m128i v) { return Select(open, v, _mm_set1_epi16(99)); }
// An open neighbour inside is taken when it costs less (unsigned) or the
// cost taken so far is 99.
inline __m128i TakeInner(__m128i u, __m128i open, __m128i v) {
  const __m128i notLess = _mm_cmpeq_epi16(_mm_subs_epu16(u, v), _mm_setzero_si128());
  const __m128i is99 = _mm_cmpeq_epi16(u, _mm_set1_epi16(99));
  const __m128i take = _mm_andnot_si128(_mm_andnot_si128(is99, notLess), open);
  return _mm_xor_si128(u, _mm_and_si128(_mm_xor_si128(u, v), take));
}
// An open neighbour outside (99) brings a cost above 99 down to 99.
inline __m128i TakeOuter(__m128i u, __m128i open) {
  return _mm_sub_epi16(u, _mm_and_si128(_mm_subs_epu16(u, _mm_set1_epi16(99)), open));
}

// Where the field reads and writes: the frame's bits and added costs around
// its centre, and the costs around theirs (the grid's, or the frame's when
// the square is cut by the grid's edge).
struct RingWork {
  const uint32_t* cells;
  uint16_t* costs;
  const QuarterPlaces* costPlaces;
  bool leap;
};

// Raises eight cells of quarter Q of a ring from their added costs and
// neighbour bits and that quarter's cells of the ring inside (same: cell t;
// before: cell t - 1).
template <int Q>
inline __m128i RaiseCells8(__m128i add, __m128i b, __m128i same, __m128i before, bool leap) {
  __m128i u;
  if constexpr (Q == kUpLeft) {  // up, left outside; right: same; down: before
    u = TakeFirst(HasBit(b, 2 * kRight), same);
    u = TakeInner(u, HasBit(b, 2 * kDown), before);
  } else if constexpr (Q == kUpRight) {  // up outside; left: same; right outside; down: before
    u = TakeFirst(HasBit(b, 2 * kLeft), same);
    u = TakeOuter(u, HasBit(b, 2 * kRight));
    u = TakeInner(u, HasBit(b, 2 * kDown), before);
  } else if constexpr (Q == kDownLeft) {  // up: before; left outside; right: same; down outside
    u = TakeFirst(HasBit(b, 2 * kUp), before);
    u = TakeOuter(u, HasBit(b, 2 * kLeft));
    u = TakeInner(u, HasBit(b, 2 * kRight), same);
    u = TakeOuter(u, HasBit(b, 2 * kDown));
  } else {  // up: before; left: same; right, down outside
    u = TakeFirst(HasBit(b, 2 * kUp), before);
    u = TakeInner(u, HasBit(b, 2 * kLeft), same);
    u = TakeOuter(u, _mm_or_si128(HasBit(b, 2 * kRight), HasBit(b, 2 * kDown)));
  }
  const __m128i cost = leap ? add : _mm_adds_epu16(u, add);
  return Select(RaisedOf(b), cost, _mm_set1_epi16(99));
}

// Cells 8g .. 8g + 7 of quarter Q of ring n, gathered from the frame and
// scattered to the costs.
template <int Q>
inline __m128i RaiseQuarter8(const RingWork& w, int32_t n, int32_t g, __m128i same, __m128i before) {
  const int16_t* const at = &kFramePlaces.at[Q][n][8 * g];
  __m128i add, b;
  Gather8(w.cells, at, add, b);
  const __m128i out = RaiseCells8<Q>(add, b, same, before, w.leap);
  Scatter8(w.costs, &w.costPlaces->at[Q][n][8 * g], out);
  return out;
}

// Ring n's quarters from ring n - 1's (lanes 0..7 in lo, 8..15 in hi).
template <bool Wide>
inline void RaiseRing(const RingWork& w, int32_t n, __m128i (&lo)[4], __m128i (&hi)[4]) {
  const __m128i edge99 = _mm_cvtsi32_si128(99);
  __m128i newLo[4], newHi[4];
  const auto quarter = [&](auto q) {
    constexpr int Q = decltype(q)::value;
    newLo[Q] = RaiseQuarter8<Q>(w, n, 0, lo[Q], _mm_or_si128(_mm_slli_si128(lo[Q], 2), edge99));
    if constexpr (Wide)
      newHi[Q] = RaiseQuarter8<Q>(w, n, 1, hi[Q], _mm_or_si128(_mm_slli_si128(hi[Q], 2), _mm_srli_si128(lo[Q], 14)));
  };
  quarter(std::integral_constant<int, kUpLeft>{});
  quarter(std::integral_constant<int, kUpRight>{});
  quarter(std::integral_constant<int, kDownLeft>{});
  quarter(std::integral_constant<int, kDownRight>{});
  for (int q = 0; q < 4; ++q) {
    lo[q] = newLo[q];
    if constexpr (Wide) hi[q] = newHi[q];
  }
}

// The rings in ring order, for radii of at least kRingOrderRadius (a square
// cut by the grid's edge written to the frame's costs and copied into the
// grid after, as with the gathers): row n of a quarter holds its cells t = 0..15
// of ring n, so a ring step reads and writes whole vectors where the gathers
// and scatters above move one cell at a time. Cell t of ring n of a quarter
// lies t rows and n - t columns from the centre, so the frame's cells come in
// by transposes of 4 x 4 blocks of frame rows each shifted by its t, and the
// costs go out by transposes of 8 x 8 blocks into one row per grid row
// (RingRows), copied from there into the costs.
constexpr int32_t kRingOrderRadius = 7;
constexpr int32_t kRingLanes = 16;

struct alignas(16) RingOrder {
  uint32_t cells[4][kRingLanes][kRingLanes];  // quarter, ring, cell
  uint16_t costs[4][kRingLanes][kRingLanes];
};

// Cell t of quarter q's ring n at place t + b: its costs along one frame row
// (t rows from the centre), b columns out from the centre's column. Places
// from kRingLanes on are past every radius and read 99.
struct alignas(16) RingRows {
  uint16_t at[4][kRingLanes][2 * kRingLanes];
  constexpr RingRows() : at{} {
    for (auto& q : at)
      for (auto& row : q)
        for (int32_t n = kRingLanes; n < 2 * kRingLanes; ++n) row[n] = 99;
  }
};

inline void Transpose4x32(__m128i& a, __m128i& b, __m128i& c, __m128i& d) {
  const __m128i ab0 = _mm_unpacklo_epi32(a, b), ab1 = _mm_unpackhi_epi32(a, b);
  const __m128i cd0 = _mm_unpacklo_epi32(c, d), cd1 = _mm_unpackhi_epi32(c, d);
  a = _mm_unpacklo_epi64(ab0, cd0);
  b = _mm_unpackhi_epi64(ab0, cd0);
  c = _mm_unpacklo_epi64(ab1, cd1);
  d = _mm_unpackhi_epi64(ab1, cd1);
}

// Eight rows of eight 16-bit values (from, a row apart) to eight columns.
inline void Transpose8x16(const uint16_t* from, ptrdiff_t fromRow, uint16_t* to, ptrdiff_t toRow) {
  const auto in = [&](int k) { return _mm_load_si128(reinterpret_cast<const __m128i*>(from + k * fromRow)); };
  const auto out = [&](int k, __m128i v) { _mm_store_si128(reinterpret_cast<__m128i*>(to + k * toRow), v); };
  const __m128i v0 = in(0), v1 = in(1), v2 = in(2), v3 = in(3), v4 = in(4), v5 = in(5), v6 = in(6), v7 = in(7);
  const __m128i a0 = _mm_unpacklo_epi16(v0, v1), a1 = _mm_unpackhi_epi16(v0, v1);
  const __m128i a2 = _mm_unpacklo_epi16(v2, v3), a3 = _mm_unpackhi_epi16(v2, v3);
  const __m128i a4 = _mm_unpacklo_epi16(v4, v5), a5 = _mm_unpackhi_epi16(v4, v5);
  const __m128i a6 = _mm_unpacklo_epi16(v6, v7), a7 = _mm_unpackhi_epi16(v6, v7);
  const __m128i b0 = _mm_unpacklo_epi32(a0, a2), b1 = _mm_unpackhi_epi32(a0, a2);
  const __m128i b2 = _mm_unpacklo_epi32(a1, a3), b3 = _mm_unpackhi_epi32(a1, a3);
  const __m128i b4 = _mm_unpacklo_epi32(a4, a6), b5 = _mm_unpackhi_epi32(a4, a6);
  const __m128i b6 = _mm_unpacklo_epi32(a5, a7), b7 = _mm_unpackhi_epi32(a5, a7);
  out(0, _mm_unpacklo_epi64(b0, b4));
  out(1, _mm_unpackhi_epi64(b0, b4));
  out(2, _mm_unpacklo_epi64(b1, b5));
  out(3, _mm_unpackhi_epi64(b1, b5));
  out(4, _mm_unpacklo_epi64(b2, b6));
  out(5, _mm_unpackhi_epi64(b2, b6));
  out(6, _mm_unpacklo_epi64(b3, b7));
  out(7, _mm_unpackhi_epi64(b3, b7));
}

inline __m128i Reverse8x16(__m128i v) {
  return _mm_shuffle_epi32(_mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0x1B), 0x1B), 0x4E);
}

// Quarter Q's cells of rings 0..r from the frame (centre: the centre's
// place), in ring order. Places past a ring's end hold other cells; the ring
// steps close them.
template <int Q>
inline void FillRingOrder(const uint32_t* centre, int32_t r, uint32_t (&out)[kRingLanes][kRingLanes]) {
  constexpr ptrdiff_t down = QuarterRow(Q, 1) * kFrameStride;
  constexpr bool leftward = Q == kUpLeft || Q == kDownLeft;
  for (int32_t n0 = 0; n0 <= r; n0 += 4)
    for (int32_t t0 = 0; t0 <= n0; t0 += 4) {
      // Cells n0 - t .. n0 + 3 - t columns out on row t.
      const auto row = [&](int32_t t) {
        const uint32_t* const rowAt = centre + t * down;
        if constexpr (leftward)
          return _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rowAt + t - n0 - 3)), 0x1B);
        else
          return _mm_loadu_si128(reinterpret_cast<const __m128i*>(rowAt + n0 - t));
      };
      __m128i a = row(t0), b = row(t0 + 1), c = row(t0 + 2), d = row(t0 + 3);
      Transpose4x32(a, b, c, d);
      _mm_store_si128(reinterpret_cast<__m128i*>(&out[n0][t0]), a);
      _mm_store_si128(reinterpret_cast<__m128i*>(&out[n0 + 1][t0]), b);
      _mm_store_si128(reinterpret_cast<__m128i*>(&out[n0 + 2][t0]), c);
      _mm_store_si128(reinterpret_cast<__m128i*>(&out[n0 + 3][t0]), d);
    }
}

// The lanes of a ring's cells t = first .. first + 7 past its end (t > n).
inline __m128i PastRingEnd(int32_t first, int32_t n) {
  return _mm_cmpgt_epi16(_mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7), _mm_set1_epi16(static_cast<int16_t>(n - first)));
}

// Eight cells of a quarter's ring in ring order, from their side-by-side
// added costs and neighbour bits; the places past the ring's end closed.
template <int Q>
inline __m128i RaiseInOrder8(const uint32_t* cells, uint16_t* costs, int32_t n, int32_t first, __m128i same,
                             __m128i before, bool leap) {
  const __m128i v0 = _mm_load_si128(reinterpret_cast<const __m128i*>(cells + first));
  const __m128i v1 = _mm_load_si128(reinterpret_cast<const __m128i*>(cells + first + 4));
  const __m128i add =
      _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(v0, 16), 16), _mm_srai_epi32(_mm_slli_epi32(v1, 16), 16));
  const __m128i b =
      _mm_andnot_si128(PastRingEnd(first, n), _mm_packs_epi32(_mm_srli_epi32(v0, 16), _mm_srli_epi32(v1, 16)));
  const __m128i out = RaiseCells8<Q>(add, b, same, before, leap);
  _mm_store_si128(reinterpret_cast<__m128i*>(costs + first), out);
  return out;
}

#if defined(__x86_64__)
// The ring steps in ring order sixteen cells a vector: a quarter's whole
// ring at once.
// Their neighbour bits stand in both bytes of a lane (the sixteen-cell row
// pass puts them there), so one shift brings a bit to the top of each byte,
// which is all a byte-wise blend reads: the masks below are such tops, and
// every choice between two lanes is a blend.
QZ_AVX2 inline __m256i Select16(__m256i mask, __m256i a, __m256i b) { return _mm256_blendv_epi8(b, a, mask); }
// The lanes whose bit at `Position` is set, in the top bit of both bytes.
template <int Position>
QZ_AVX2 inline __m256i BitSet16(__m256i x) {
  return _mm256_slli_epi16(x, 7 - Position);
}
// Neighbour bits (kUp .. kDown one place up) by position.
template <int Bit>
constexpr int kBitPosition = Bit == 2 ? 1 : Bit == 4 ? 2 : Bit == 8 ? 3 : 4;
QZ_AVX2 inline __m256i TakeFirst16(__m256i open, __m256i v) { return Select16(open, v, _mm256_set1_epi16(99)); }
QZ_AVX2 inline __m256i TakeInner16(__m256i u, __m256i open, __m256i v) {
  const __m256i notLess = _mm256_cmpeq_epi16(_mm256_subs_epu16(u, v), _mm256_setzero_si256());
  const __m256i is99 = _mm256_cmpeq_epi16(u, _mm256_set1_epi16(99));
  const __m256i take = _mm256_andnot_si256(_mm256_andnot_si256(is99, notLess), open);
  return Select16(take, v, u);
}
QZ_AVX2 inline __m256i TakeOuter16(__m256i u, __m256i open) {
  return Select16(open, _mm256_min_epu16(u, _mm256_set1_epi16(99)), u);
}

// RaiseCells8 for sixteen cells.
template <int Q, bool Leap>
QZ_AVX2 inline __m256i RaiseCells16(__m256i add, __m256i b, __m256i same, __m256i before) {
  __m256i u;
  if constexpr (Q == kUpLeft) {
    u = TakeFirst16(BitSet16<kBitPosition<2 * kRight>>(b), same);
    u = TakeInner16(u, BitSet16<kBitPosition<2 * kDown>>(b), before);
  } else if constexpr (Q == kUpRight) {
    u = TakeFirst16(BitSet16<kBitPosition<2 * kLeft>>(b), same);
    u = TakeOuter16(u, BitSet16<kBitPosition<2 * kRight>>(b));
    u = TakeInner16(u, BitSet16<kBitPosition<2 * kDown>>(b), before);
  } else if constexpr (Q == kDownLeft) {
    u = TakeFirst16(BitSet16<kBitPosition<2 * kUp>>(b), before);
    u = TakeOuter16(u, BitSet16<kBitPosition<2 * kLeft>>(b));
    u = TakeInner16(u, BitSet16<kBitPosition<2 * kRight>>(b), same);
    u = TakeOuter16(u, BitSet16<kBitPosition<2 * kDown>>(b));
  } else {
    u = TakeFirst16(BitSet16<kBitPosition<2 * kUp>>(b), before);
    u = TakeInner16(u, BitSet16<kBitPosition<2 * kLeft>>(b), same);
    u = TakeOuter16(u, _mm256_or_si256(BitSet16<kBitPosition<2 * kRight>>(b), BitSet16<kBitPosition<2 * kDown>>(b)));
  }
  const __m256i cost = Leap ? add : _mm256_adds_epu16(u, add);
  // Raised: the cell open (bit 0) and a neighbour open, which with bits of
  // at most five places is an odd value above 1 (in both bytes: above 257).
  const __m256i raised = _mm256_and_si256(BitSet16<0>(b), _mm256_cmpgt_epi16(b, _mm256_set1_epi16(257)));
  return Select16(raised, cost, _mm256_set1_epi16(99));
}

// Quarter Q's ring n from its ring n - 1 (inner), its cells past the ring's
// end closed; written to the quarter's costs of ring n.
template <int Q, bool Leap>
QZ_AVX2 inline __m256i RaiseInOrder16(const uint32_t* cells, uint16_t* costs, int32_t n, __m256i inner) {
  const __m256i v0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(cells));
  const __m256i v1 = _mm256_load_si256(reinterpret_cast<const __m256i*>(cells + 8));
  // The packs work within each half: cells 0-3, 8-11, 4-7, 12-15, put back
  // in order.
  const __m256i add = _mm256_permute4x64_epi64(
      _mm256_packs_epi32(_mm256_srai_epi32(_mm256_slli_epi32(v0, 16), 16), _mm256_srai_epi32(_mm256_slli_epi32(v1, 16), 16)),
      0xD8);
  const __m256i past = _mm256_cmpgt_epi16(_mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                          _mm256_set1_epi16(static_cast<int16_t>(n)));
  const __m256i b = _mm256_andnot_si256(
      past, _mm256_permute4x64_epi64(_mm256_packs_epi32(_mm256_srli_epi32(v0, 16), _mm256_srli_epi32(v1, 16)), 0xD8));
  // Cell t - 1 of the ring inside, 99 before cell 0.
  const __m256i before = _mm256_or_si256(
      _mm256_alignr_epi8(inner, _mm256_permute2x128_si256(inner, inner, 0x08), 14), _mm256_setr_epi16(99, 0, 0, 0, 0, 0, 0,
                                                                                                    0, 0, 0, 0, 0, 0, 0, 0, 0));
  const __m256i out = RaiseCells16<Q, Leap>(add, b, inner, before);
  _mm256_store_si256(reinterpret_cast<__m256i*>(costs), out);
  return out;
}

// Places 8..15 of rows k and 8 + k of a quarter's rows.
QZ_AVX2 inline void StoreHalves(uint16_t (&rows)[kRingLanes][2 * kRingLanes], int k, __m256i v) {
  _mm_store_si128(reinterpret_cast<__m128i*>(&rows[k][8]), _mm256_castsi256_si128(v));
  _mm_store_si128(reinterpret_cast<__m128i*>(&rows[8 + k][8]), _mm256_extracti128_si256(v, 1));
}

// Rings 2..r of the four quarters (ring 1's costs already in order.costs),
// then rings 8..15's costs to the rows (cells 0..7 and 8..15 at once).
template <bool Leap>
QZ_AVX2 void RaiseRings16(RingOrder& order, RingRows& rows, int32_t r) {
  __m256i ring[4];
  for (int q = 0; q < 4; ++q)
    ring[q] = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(order.costs[q][1]))),
                                      _mm_set1_epi16(99), 1);
  for (int32_t n = 2; n <= r; ++n) {
    ring[kUpLeft] = RaiseInOrder16<kUpLeft, Leap>(order.cells[kUpLeft][n], order.costs[kUpLeft][n], n, ring[kUpLeft]);
    ring[kUpRight] =
        RaiseInOrder16<kUpRight, Leap>(order.cells[kUpRight][n], order.costs[kUpRight][n], n, ring[kUpRight]);
    ring[kDownLeft] =
        RaiseInOrder16<kDownLeft, Leap>(order.cells[kDownLeft][n], order.costs[kDownLeft][n], n, ring[kDownLeft]);
    ring[kDownRight] =
        RaiseInOrder16<kDownRight, Leap>(order.cells[kDownRight][n], order.costs[kDownRight][n], n, ring[kDownRight]);
  }
  for (int q = 0; q < 4; ++q) {
    Transpose8x16(&order.costs[q][0][0], kRingLanes, &rows.at[q][0][0], 2 * kRingLanes);
    const __m256i* const in = reinterpret_cast<const __m256i*>(order.costs[q][8]);
    const __m256i v0 = _mm256_load_si256(in), v1 = _mm256_load_si256(in + 1), v2 = _mm256_load_si256(in + 2),
                  v3 = _mm256_load_si256(in + 3), v4 = _mm256_load_si256(in + 4), v5 = _mm256_load_si256(in + 5),
                  v6 = _mm256_load_si256(in + 6), v7 = _mm256_load_si256(in + 7);
    const __m256i a0 = _mm256_unpacklo_epi16(v0, v1), a1 = _mm256_unpackhi_epi16(v0, v1);
    const __m256i a2 = _mm256_unpacklo_epi16(v2, v3), a3 = _mm256_unpackhi_epi16(v2, v3);
    const __m256i a4 = _mm256_unpacklo_epi16(v4, v5), a5 = _mm256_unpackhi_epi16(v4, v5);
    const __m256i a6 = _mm256_unpacklo_epi16(v6, v7), a7 = _mm256_unpackhi_epi16(v6, v7);
    const __m256i b0 = _mm256_unpacklo_epi32(a0, a2), b1 = _mm256_unpackhi_epi32(a0, a2);
    const __m256i b2 = _mm256_unpacklo_epi32(a1, a3), b3 = _mm256_unpackhi_epi32(a1, a3);
    const __m256i b4 = _mm256_unpacklo_epi32(a4, a6), b5 = _mm256_unpackhi_epi32(a4, a6);
    const __m256i b6 = _mm256_unpacklo_epi32(a5, a7), b7 = _mm256_unpackhi_epi32(a5, a7);
    // The low halves hold cells 0..7 of rings 8..15, the high ones cells 8..15.
    StoreHalves(rows.at[q], 0, _mm256_unpacklo_epi64(b0, b4));
    StoreHalves(rows.at[q], 1, _mm256_unpackhi_epi64(b0, b4));
    StoreHalves(rows.at[q], 2, _mm256_unpacklo_epi64(b1, b5));
    StoreHalves(rows.at[q], 3, _mm256_unpackhi_epi64(b1, b5));
    StoreHalves(rows.at[q], 4, _mm256_unpacklo_epi64(b2, b6));
    StoreHalves(rows.at[q], 5, _mm256_unpackhi_epi64(b2, b6));
    StoreHalves(rows.at[q], 6, _mm256_unpacklo_epi64(b3, b7));
    StoreHalves(rows.at[q], 7, _mm256_unpackhi_epi64(b3, b7));
  }
}
#endif

// Rings 2..r in ring order (lo, hi: ring 1's quarters), their costs and
// those of rings 0 and 1 written over the whole square around the grid
// place `grid` of the centre.
template <bool Wide>
[[gnu::always_inline]] inline void RaiseRingsInOrderIn(const uint32_t* centre, uint16_t* grid, ptrdiff_t gridRow,
                                                       int32_t r, bool leap, const __m128i (&one)[4]) {
  constexpr bool wide = Wide;
  thread_local RingOrder order;
  thread_local RingRows rows;
  const auto fill = [&](auto q) { FillRingOrder<decltype(q)::value>(centre, r, order.cells[decltype(q)::value]); };
  fill(std::integral_constant<int, kUpLeft>{});
  fill(std::integral_constant<int, kUpRight>{});
  fill(std::integral_constant<int, kDownLeft>{});
  fill(std::integral_constant<int, kDownRight>{});
  const __m128i closed = _mm_set1_epi16(99);
  const auto store = [](uint16_t* to, __m128i v) { _mm_store_si128(reinterpret_cast<__m128i*>(to), v); };
  __m128i lo[4], hi[4];
  for (int q = 0; q < 4; ++q) {
    store(order.costs[q][0], closed);
    store(order.costs[q][1], one[q]);
    lo[q] = one[q];
    hi[q] = closed;
    for (int32_t n = r + 1; n < kRingLanes; ++n) {
      store(order.costs[q][n], closed);
      store(order.costs[q][n] + 8, closed);
    }
  }
#if defined(__x86_64__)
  if constexpr (Wide) leap ? RaiseRings16<true>(order, rows, r) : RaiseRings16<false>(order, rows, r);
#endif
  const __m128i edge99 = _mm_cvtsi32_si128(99);
  for (int32_t n = 2; n <= r && !wide; ++n) {
    const auto quarter = [&](auto q) {
      constexpr int Q = decltype(q)::value;
      const uint32_t* const cells = order.cells[Q][n];
      uint16_t* const costs = order.costs[Q][n];
      const __m128i newLo =
          RaiseInOrder8<Q>(cells, costs, n, 0, lo[Q], _mm_or_si128(_mm_slli_si128(lo[Q], 2), edge99), leap);
      if (n >= 8)
        hi[Q] = RaiseInOrder8<Q>(cells, costs, n, 8, hi[Q],
                                 _mm_or_si128(_mm_slli_si128(hi[Q], 2), _mm_srli_si128(lo[Q], 14)), leap);
      lo[Q] = newLo;
    };
    quarter(std::integral_constant<int, kUpLeft>{});
    quarter(std::integral_constant<int, kUpRight>{});
    quarter(std::integral_constant<int, kDownLeft>{});
    quarter(std::integral_constant<int, kDownRight>{});
  }
  // Ring n, cell t to row t, place n; places n < t are never read.
  for (int q = 0; q < 4 && !wide; ++q) {
    Transpose8x16(&order.costs[q][0][0], kRingLanes, &rows.at[q][0][0], 2 * kRingLanes);
    Transpose8x16(&order.costs[q][8][0], kRingLanes, &rows.at[q][0][8], 2 * kRingLanes);
    Transpose8x16(&order.costs[q][8][8], kRingLanes, &rows.at[q][8][8], 2 * kRingLanes);
  }
  // Each grid row t from the centre's: columns 0..r on each side are places
  // t .. t + r of its quarter's row, written in four overlapping vectors. A
  // tip, which two quarters share, comes out the same in both; the centre's
  // row is taken from the lower quarters.
  const auto load = [](const uint16_t* from) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)); };
  const auto put = [](uint16_t* to, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v); };
  for (int32_t i = -r; i <= r; ++i) {
    const int32_t t = std::abs(i);
    const uint16_t* const left = rows.at[i < 0 ? kUpLeft : kDownLeft][t] + t;
    const uint16_t* const right = rows.at[i < 0 ? kUpRight : kDownRight][t] + t;
    uint16_t* const to = grid + i * gridRow;
    put(to - 7, Reverse8x16(load(left)));
    put(to - r, Reverse8x16(load(left + r - 7)));
    put(to, load(right));
    put(to + r - 7, load(right + r - 7));
  }
}

void RaiseRingsInOrder(const uint32_t* centre, uint16_t* grid, ptrdiff_t gridRow, int32_t r, bool leap,
                       const __m128i (&one)[4]) {
  RaiseRingsInOrderIn<false>(centre, grid, gridRow, r, leap, one);
}

#if defined(__x86_64__)
// The same with the ring steps sixteen cells a vector, the copies in and out
// built for the processors that run them too.
QZ_AVX2 void RaiseRingsInOrder16(const uint32_t* centre, uint16_t* grid, ptrdiff_t gridRow, int32_t r, bool leap,
                                 const __m128i (&one)[4]) {
  RaiseRingsInOrderIn<true>(centre, grid, gridRow, r, leap, one);
}
#endif

// Eight cells of a row: their neighbour bits and added costs into the frame,
// and the camps' counts into the marks of those that get raised (the lanes
// of `marked` with an open neighbour, those of `ringOne` when open).
template <int Camps>
inline void PrepareEight(NearFrame& w, size_t k, const uint16_t* planes, size_t p, int32_t highest,
                         const uint16_t* own, bool leap, __m128i marked, __m128i ringOne, uint16_t* totals,
                         uint16_t* others) {
  constexpr size_t kPlane = kPlaneRow * kPlaneRow;
  const auto open8 = [&](ptrdiff_t d) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w.opens + static_cast<ptrdiff_t>(k) + d));
  };
  // Open bytes are 0 or 1, so a shift of their 16-bit pairs stays in each
  // byte.
  const __m128i b8 = _mm_or_si128(_mm_or_si128(open8(0), _mm_slli_epi16(open8(-kFrameStride), 1)),
                                  _mm_or_si128(_mm_or_si128(_mm_slli_epi16(open8(-1), 2), _mm_slli_epi16(open8(1), 3)),
                                               _mm_slli_epi16(open8(kFrameStride), 4)));
  const __m128i b = _mm_unpacklo_epi8(b8, _mm_setzero_si128());
  // Saturating 16-bit sums are the capped sums, the counts never being
  // negative; the saturating difference is the difference held at 0.
  __m128i sum = _mm_setzero_si128();
  if constexpr (Camps == kKeptTotals) {
    sum = _mm_loadu_si128(reinterpret_cast<const __m128i*>(planes + p));
  } else {
    const int32_t camps = Camps > 0 ? Camps : highest + 1;
    for (int32_t c = 0; c < camps; ++c)
      sum = _mm_adds_epu16(sum, _mm_loadu_si128(reinterpret_cast<const __m128i*>(planes + static_cast<size_t>(c) * kPlane + p)));
  }
  const __m128i mine = own != nullptr ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(own + p)) : _mm_setzero_si128();
  const __m128i other = _mm_subs_epu16(sum, mine);
  const __m128i step = leap ? _mm_set1_epi16(1)
                            : _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(w.steps + k)),
                                                _mm_setzero_si128());
  const __m128i add = _mm_adds_epu16(other, step);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(w.cells + k), _mm_unpacklo_epi16(add, b));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(w.cells + k + 4), _mm_unpackhi_epi16(add, b));
  const __m128i raised = _mm_or_si128(_mm_and_si128(marked, RaisedOf(b)), _mm_and_si128(ringOne, HasBit(b, 1)));
  const auto blend = [&](__m128i v, uint16_t* to) {
    __m128i* const at = reinterpret_cast<__m128i*>(to + p);
    _mm_storeu_si128(at, Select(raised, v, _mm_loadu_si128(at)));
  };
  blend(sum, totals);
  blend(other, others);
}

// The lanes j .. j + 7 that lie in first..last, as all-ones.
inline __m128i LanesIn(int32_t j, int32_t first, int32_t last) {
  const __m128i lane = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
  return _mm_and_si128(_mm_cmpgt_epi16(lane, _mm_set1_epi16(static_cast<int16_t>(first - j - 1))),
                       _mm_cmplt_epi16(lane, _mm_set1_epi16(static_cast<int16_t>(last - j + 1))));
}

#if defined(__x86_64__)
// The row pass sixteen cells a vector, for processors that run it.

inline __m128i OpenBytes16(const uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

// The marks of sixteen cells: the occupancy total and the other camps' count
// each raised cell takes.
struct MarksOf16 {
  __m256i totals, others, raised;
};

// A span of columns a..b for ColumnsIn (every column of the grid fits a
// byte): its bounds clipped to 0..255, an empty span as 255..0.
struct ColumnSpan {
  __m128i from, to;
};
inline ColumnSpan SpanOf(int32_t a, int32_t b) {
  if (a > b || b < 0 || a > 255) return {_mm_set1_epi8(-1), _mm_setzero_si128()};
  return {_mm_set1_epi8(static_cast<char>(std::max(a, 0))), _mm_set1_epi8(static_cast<char>(std::min(b, 255)))};
}
// The lanes whose column lies in the span, as all-ones bytes.
inline __m128i ColumnsIn(__m128i columns, ColumnSpan s) {
  return _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(columns, s.from), columns),
                       _mm_cmpeq_epi8(_mm_min_epu8(columns, s.to), columns));
}

// What a row pass's chunks of one row share: the neighbour bits beyond the
// square (the up or down bit on its first or last row; the left and right
// bits on its first and last columns), the columns of rings 2..r on the row
// and, on the rows ring 1 reaches, the columns of ring 1 and of what it
// encloses.
struct RowOfField {
  __m128i closed, left, right;
  ColumnSpan rings;
  bool ringOne;
  ColumnSpan near, inside;
};

// The cells at .. at + 15 of a row: their neighbour bits and added costs into
// the frame, their open and step bytes read from the grids' kept planes (o,
// s: the first cell's) rather than from a copy in the frame; the marks of
// those raised (those of rings 2..r with an open neighbour, those of ring 1
// when open).
template <int Camps>
[[gnu::always_inline]] QZ_AVX2 inline MarksOf16 PrepareChunk16(NearFrame& w, size_t k, size_t p, const uint8_t* o,
                                                                const uint8_t* s, int32_t at, const RowOfField& row,
                                                                const uint16_t* planes, int32_t highest,
                                                                const uint16_t* own, bool leap) {
  constexpr size_t kPlane = kPlaneRow * kPlaneRow;
  constexpr ptrdiff_t kRow = BattleGrids::KeptStride;
  const __m128i columns =
      _mm_add_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), _mm_set1_epi8(static_cast<char>(at)));
  const __m128i closed =
      _mm_or_si128(row.closed, _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi8(columns, row.left), _mm_set1_epi8(2 * kLeft)),
                                            _mm_and_si128(_mm_cmpeq_epi8(columns, row.right), _mm_set1_epi8(2 * kRight))));
  const __m128i b8 = _mm_andnot_si128(
      closed, _mm_or_si128(_mm_or_si128(OpenBytes16(o), _mm_slli_epi16(OpenBytes16(o - kRow), 1)),
                           _mm_or_si128(_mm_or_si128(_mm_slli_epi16(OpenBytes16(o - 1), 2), _mm_slli_epi16(OpenBytes16(o + 1), 3)),
                                        _mm_slli_epi16(OpenBytes16(o + kRow), 4))));
  __m128i marked = ColumnsIn(columns, row.rings), ringOne = _mm_setzero_si128();
  if (row.ringOne) {
    const __m128i near = ColumnsIn(columns, row.near);
    marked = _mm_andnot_si128(near, marked);
    ringOne = _mm_andnot_si128(ColumnsIn(columns, row.inside), near);
  }
  // Open (bit 0), and raised when a neighbour is open too: a value above 1.
  const __m128i one = _mm_set1_epi8(1);
  const __m128i raised8 = _mm_and_si128(_mm_cmpeq_epi8(_mm_and_si128(b8, one), one),
                                        _mm_or_si128(_mm_and_si128(marked, _mm_cmpgt_epi8(b8, one)), ringOne));
  // The bits in both bytes of their lane, for the ring steps' blends (the
  // other forms' tests read the low byte alone).
  const __m256i b0 = _mm256_cvtepu8_epi16(b8), b = _mm256_or_si256(b0, _mm256_slli_epi16(b0, 8));
  __m256i sum = _mm256_setzero_si256();
  if constexpr (Camps == kKeptTotals) {
    sum = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(planes + p));
  } else {
    const int32_t camps = Camps > 0 ? Camps : highest + 1;
    for (int32_t c = 0; c < camps; ++c)
      sum = _mm256_adds_epu16(
          sum, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(planes + static_cast<size_t>(c) * kPlane + p)));
  }
  const __m256i mine =
      own != nullptr ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(own + p)) : _mm256_setzero_si256();
  const __m256i other = _mm256_subs_epu16(sum, mine);
  const __m256i step = leap ? _mm256_set1_epi16(1)
                            : _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
  const __m256i add = _mm256_adds_epu16(other, step);
  const __m256i lo = _mm256_unpacklo_epi16(add, b), hi = _mm256_unpackhi_epi16(add, b);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(w.cells + k), _mm256_permute2x128_si256(lo, hi, 0x20));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(w.cells + k + 8), _mm256_permute2x128_si256(lo, hi, 0x31));
  return {sum, other, _mm256_cvtepi8_epi16(raised8)};
}

// The row pass of MarkNearField sixteen cells a vector, for squares at least
// sixteen wide.
template <int Camps>
QZ_AVX2 void PrepareRows16(NearFrame& w, const BattleGrids& g, int32_t row, int32_t column, int32_t r, int32_t top,
                           int32_t bottom, int32_t left, int32_t right, const uint16_t* planes, int32_t highest,
                           const uint16_t* own, bool leap, uint16_t* occupancyTotals, uint16_t* otherCamps) {
  RowOfField line{};
  line.left = _mm_set1_epi8(static_cast<char>(left));
  line.right = _mm_set1_epi8(static_cast<char>(right));
  for (int32_t i = top; i <= bottom; ++i) {
    const int32_t half = r - std::abs(i - row);
    const int32_t first = std::max(column - half, left), last = std::min(column + half, right);
    if (first > last) continue;
    line.closed = _mm_set1_epi8(static_cast<char>((i == top ? 2 * kUp : 0) | (i == bottom ? 2 * kDown : 0)));
    line.rings = SpanOf(first, last);
    const int32_t inner = 1 - std::abs(i - row);  // the centre's row: ring 1 at +-1
    line.ringOne = inner >= 0;
    if (line.ringOne) {
      line.near = SpanOf(column - inner, column + inner);
      line.inside = SpanOf(column - inner + 1, column + inner - 1);
    }
    const uint8_t* const opens = &g.KeptOpens[i + 1][1];
    const uint8_t* const steps = &g.KeptSteps[i + 1][1];
    const size_t k0 = static_cast<size_t>((i - row + kFrameRadius) * kFrameStride + (kFrameRadius - column));
    const size_t p0 = static_cast<size_t>(i + 1) * kPlaneRow + 1;
    // A span of at most 31 cells: one vector from the first cell and, past
    // sixteen, one ending at the last (a span under sixteen in one vector).
    // The marks of both are read before either is written: the second
    // overlaps the first, and its reads would wait for the first's writes.
    const int32_t end = last - first + 1 < 16 ? std::min(first, right - 15) : last - 15;
    const int32_t at0 = std::min(first, end);
    const auto marks = [&](uint16_t* plane, int32_t at) { return reinterpret_cast<__m256i*>(plane + p0 + at); };
    const MarksOf16 m0 = PrepareChunk16<Camps>(w, k0 + static_cast<size_t>(at0), p0 + static_cast<size_t>(at0),
                                               opens + at0, steps + at0, at0, line, planes, highest, own, leap);
    const __m256i totals0 = _mm256_loadu_si256(marks(occupancyTotals, at0));
    const __m256i others0 = _mm256_loadu_si256(marks(otherCamps, at0));
    if (at0 != end) {
      const MarksOf16 m1 = PrepareChunk16<Camps>(w, k0 + static_cast<size_t>(end), p0 + static_cast<size_t>(end),
                                                 opens + end, steps + end, end, line, planes, highest, own, leap);
      const __m256i totals1 = _mm256_loadu_si256(marks(occupancyTotals, end));
      const __m256i others1 = _mm256_loadu_si256(marks(otherCamps, end));
      _mm256_storeu_si256(marks(occupancyTotals, end), _mm256_blendv_epi8(totals1, m1.totals, m1.raised));
      _mm256_storeu_si256(marks(otherCamps, end), _mm256_blendv_epi8(others1, m1.others, m1.raised));
    }
    _mm256_storeu_si256(marks(occupancyTotals, at0), _mm256_blendv_epi8(totals0, m0.totals, m0.raised));
    _mm256_storeu_si256(marks(otherCamps, at0), _mm256_blendv_epi8(others0, m0.others, m0.raised));
  }
}
#endif


NearFrame& ThreadFrame() {
  thread_local NearFrame frame{};
  return frame;
}

// The field for radius r (2..kNearRadius) over a square of rows top..bottom
// and columns left..right at least eight wide; Camps: the camps counted (0
// for as many as the fight has).
template <int Camps>
void MarkNearField(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp, int32_t r, bool leap, int32_t top,
                   int32_t bottom, int32_t left, int32_t right) {
  NearFrame& w = ThreadFrame();
  const int32_t width = right - left + 1;
  const auto at = [&](int32_t i, int32_t j) {
    return static_cast<size_t>((i - row + kFrameRadius) * kFrameStride + (j - column + kFrameRadius));
  };
  const auto planeAt = [](int32_t i, int32_t j) {
    return static_cast<size_t>(i + 1) * kPlaneRow + static_cast<size_t>(j + 1);
  };
  const int32_t highest = std::min<int32_t>(f.HighestCamp, 254);
  constexpr size_t kPlane = kPlaneRow * kPlaneRow;
  const uint16_t* const counts = &f.Grids->Occupancy[0][0][0];
  const uint16_t* const own = camp < 255 ? counts + static_cast<size_t>(camp) * kPlane : nullptr;
  const uint16_t* const planes = Camps == kKeptTotals ? &f.Grids->CountTotals[0][0] : counts;
  if constexpr (Camps == kKeptTotals) KeepCountRows(*f.Grids, top + 1, bottom + 1);
  uint16_t* const costs = &f.Grids->ReachMarks[kMoveCost][0][0];
  uint16_t* const occupancyTotals = &f.Grids->ReachMarks[kOccupancyTotal][0][0];
  uint16_t* const otherCamps = &f.Grids->ReachMarks[kOtherCampOccupancy][0][0];
  // A square cut by the grid's edge is raised in the frame, its cells beyond
  // the edge closed, and copied into the grid after.
  const bool cut = top > row - r || bottom < row + r || left > column - r || right < column + r;
  const bool inOrder = r >= kRingOrderRadius;
#if defined(__x86_64__)
  // The sixteen-cell row pass reads the grids' kept open and step bytes;
  // the other copies the square's walk cells into the frame.
  const bool wide = CostFields == CostFieldPath::Avx2 && right - left >= 15;
#else
  constexpr bool wide = false;
#endif
  if (cut) std::memset(w.cells, 0, sizeof w.cells);
  if (wide) {
    KeepWalkRows(*f.Grids, top, bottom);
  } else {
    std::memset(w.opens + at(top - 1, left - 1), 0, static_cast<size_t>(width + 2));
    std::memset(w.opens + at(bottom + 1, left - 1), 0, static_cast<size_t>(width + 2));
  }
  // Only the cells of rings 1..r (a diamond) are ever raised, and only they
  // and their four neighbours are read: each row copies its part of the
  // diamond one cell wider, grown to a whole vector where the square allows.
  // (In ring order every cost of the square is written at the end, and the
  // sixteen-cell row pass needs no copies: then nothing is done here.)
  for (int32_t i = top; i <= bottom && !(inOrder && wide); ++i) {
    const size_t k0 = at(i, left);
    if (!inOrder) FillClosed(cut ? w.costs + k0 : costs + planeAt(i, left), width);
    if (wide) continue;
    w.opens[k0 - 1] = 0;
    w.opens[k0 + static_cast<size_t>(width)] = 0;
    const int32_t half = r - std::abs(i - row) + 1;
    int32_t first = std::max(column - half, left), last = std::min(column + half, right);
    if (last - first + 1 < 16 && width >= 16) {
      last = std::min(first + 15, right);
      first = last - 15;
    }
    const size_t ko = at(i, first);
    CopyWalkCells(&f.Grids->Walk[i][first], last - first + 1, w.opens + ko, w.steps + ko);
  }
  // The centre is never raised, and a cell of ring 1 is raised when open.
  const size_t centre = at(row, column);
#if defined(__x86_64__)
  if (wide)
    PrepareRows16<Camps>(w, *f.Grids, row, column, r, top, bottom, left, right, planes, highest, own, leap,
                         occupancyTotals, otherCamps);
#endif
  for (int32_t i = top; i <= bottom && !wide; ++i) {
    const int32_t half = r - std::abs(i - row);
    const int32_t first = std::max(column - half, left), last = std::min(column + half, right);
    if (first > last) continue;
    const int32_t inner = 1 - std::abs(i - row);  // the centre's row: ring 1 at +-1
    const auto chunk = [&](int32_t j) __attribute__((always_inline)) {
      __m128i marked = LanesIn(j, first, last), ringOne = _mm_setzero_si128();
      if (inner >= 0) {
        const __m128i near = LanesIn(j, column - inner, column + inner);
        marked = _mm_andnot_si128(near, marked);
        ringOne = _mm_andnot_si128(LanesIn(j, column - inner + 1, column + inner - 1), near);
      }
      PrepareEight<Camps>(w, at(i, j), planes, planeAt(i, j), highest, own, leap, marked, ringOne, occupancyTotals,
                          otherCamps);
    };
    if (last - first + 1 < 8) {
      chunk(std::min(first, right - 7));
      continue;
    }
    int32_t j = first;
    for (; j + 8 <= last; j += 8) chunk(j);
    chunk(last - 7);
  }
  w.cells[centre] &= 0xFFFF;
  uint16_t* const costBase = cut ? w.costs + centre : costs + planeAt(row, column);
  const ptrdiff_t costRow = cut ? kFrameStride : static_cast<ptrdiff_t>(kPlaneRow);
  uint16_t one[4];  // up, left, right, down
  static constexpr int32_t kRingOne[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
  for (int d = 0; d < 4; ++d) {
    const int32_t i = row + kRingOne[d][0], j = column + kRingOne[d][1];
    const bool raised = i >= top && i <= bottom && j >= left && j <= right &&
                        (wide ? f.Grids->KeptOpens[i + 1][j + 1] : w.opens[at(i, j)]) != 0;
    one[d] = raised ? static_cast<uint16_t>(w.cells[at(i, j)]) : 99;
    costBase[kRingOne[d][0] * costRow + kRingOne[d][1]] = one[d];
  }
  // Ring 1's quarters: cell 0 is the left or right tip, cell 1 the top or
  // bottom one.
  const auto firstQuarter = [&](int a, int b) {
    return _mm_setr_epi16(static_cast<int16_t>(one[a]), static_cast<int16_t>(one[b]), 99, 99, 99, 99, 99, 99);
  };
  __m128i lo[4] = {firstQuarter(1, 0), firstQuarter(2, 0), firstQuarter(1, 3), firstQuarter(2, 3)};
  if (inOrder) {
#if defined(__x86_64__)
    if (wide) RaiseRingsInOrder16(w.cells + centre, costBase, costRow, r, leap, lo);
    else RaiseRingsInOrder(w.cells + centre, costBase, costRow, r, leap, lo);
#else
    RaiseRingsInOrder(w.cells + centre, costBase, costRow, r, leap, lo);
#endif
  } else {
    __m128i hi[4];
    for (auto& v : hi) v = _mm_set1_epi16(99);
    const RingWork work{w.cells + centre, costBase, cut ? &kFramePlaces : &kGridPlaces, leap};
    int32_t n = 2;
    for (; n <= std::min(r, 7); ++n) RaiseRing<false>(work, n, lo, hi);
    for (; n <= r; ++n) RaiseRing<true>(work, n, lo, hi);
  }
  if (!cut) return;
  for (int32_t i = top; i <= bottom; ++i) {
    const uint16_t* const from = w.costs + at(i, left);
    uint16_t* const to = costs + planeAt(i, left);
    int32_t j = 0;
    for (; j + 8 <= width; j += 8)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + j), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + j)));
    if (j < width)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + width - 8),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + width - 8)));
  }
}
#endif

}  // namespace

CostFieldPath BestCostFields() {
#if defined(__x86_64__)
  __builtin_cpu_init();  // a test may ask before the library's own start-up
  if (__builtin_cpu_supports("avx2")) return CostFieldPath::Avx2;
#endif
  return CostFieldPath::Sse2;
}

CostFieldPath CostFields = BestCostFields();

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
  // The field depends on nothing but these and the walk cells and counts;
  // asked again with none of them or the marks written since, the marks
  // already hold it.
  const BattleGrids::CostFieldInputs asked{row,  column, r, std::min<int32_t>(f.HighestCamp, 254), f.GridExtent,
                                           camp, static_cast<uint8_t>(mode == 1), 1};
  BattleGrids::CostFieldInputs& lastField = f.Grids->LastCostField;
  if (lastField.Valid != 0 && lastField.Row == asked.Row && lastField.Column == asked.Column &&
      lastField.Radius == asked.Radius && lastField.HighestCamp == asked.HighestCamp &&
      lastField.Extent == asked.Extent && lastField.Camp == asked.Camp && lastField.Leap == asked.Leap)
    return;
  lastField = asked;
#if defined(__SSE2__)
  if (r >= 2 && r <= kNearRadius && right - left >= 7) {
    const auto near = [&](auto camps) {
      MarkNearField<decltype(camps)::value>(f, row, column, camp, r, mode == 1, top, bottom, left, right);
    };
    // The kept totals are the sum the field takes while no camp above the
    // fight's highest has a count.
    if (f.Grids->TopCountedCamp <= std::min<int32_t>(f.HighestCamp, 254))
      return near(std::integral_constant<int, kKeptTotals>{});
    switch (std::min<int32_t>(f.HighestCamp, 254)) {
      case 0: return near(std::integral_constant<int, 1>{});
      case 1: return near(std::integral_constant<int, 2>{});
      case 2: return near(std::integral_constant<int, 3>{});
      case 3: return near(std::integral_constant<int, 4>{});
      default: return near(std::integral_constant<int, 0>{});
    }
  }
#endif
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
