// The move-cost field is worked out on a compact copy of the square for speed.
// These cases hold it to the plain form that walks the grid cells themselves,
// on random fields: closed cells, every camp's occupancy up to the 16-bit
// limit, both radius rules, the leap mode, squares clipped by the grid's edge
// and centres off the grid. Every mark of every cell must come out the same,
// and cells around the square must keep what they held.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <vector>

#include "battle/bx_occupancy.h"
#include "battle/rules/rules_costs.h"
#include "battle/rules/rules_field.h"
#include "battle/rules/rules_paths.h"
#include "rules_fixture.h"

namespace {

using namespace battle_rules;

uint16_t Capped(int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); }

void PlainRaise(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp) {
  int32_t sum = 0;
  for (int32_t k = 0; k <= f.HighestCamp && k < 255; ++k) sum += f.Occupancy(row, column, k);
  sum = std::min(sum, 65535);
  f.ReachMark(row, column, kOccupancyTotal) = static_cast<uint16_t>(sum);
  const int32_t other = std::max(sum - (camp < 255 ? f.Occupancy(row, column, camp) : 0), 0);
  f.ReachMark(row, column, kOtherCampOccupancy) = static_cast<uint16_t>(other);
  MoveCost(f, row, column) = Capped(MoveCost(f, row, column) + other);
}

// The field as the rules describe it, cell by cell on the grid.
void PlainCostField(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp, uint8_t radius, uint8_t mode) {
  const int32_t r = mode == 1 ? f.Own().JumpRange : (f.BattleKind == 19 ? radius : 13);
  const auto inSquare = [&](int32_t i, int32_t j) { return std::abs(i - row) <= r && std::abs(j - column) <= r; };
  for (int32_t i = row - r; i <= row + r; ++i)
    for (int32_t j = column - r; j <= column + r; ++j) {
      if (!InGrid(f, i, j)) continue;
      MoveCost(f, i, j) = 99;
      if (OnField(f, i, j) && Distance(i, j, row, column) == 1) {
        MoveCost(f, i, j) = mode == 1 ? 1 : f.Grids->Walk[i][j].CellLevel;
        PlainRaise(f, i, j, camp);
      }
    }
  static constexpr int32_t kFour[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
  const auto visit = [&](int32_t kr, int32_t kc) {
    if (!OnField(f, kr, kc)) return;
    int32_t u = MoveCost(f, kr, kc);
    for (const auto& d : kFour) {
      const int32_t nr = kr + d[0], nc = kc + d[1];
      if (!OnField(f, nr, nc) || !inSquare(nr, nc)) continue;
      const int32_t b = MoveCost(f, nr, nc);
      if (b < u || u == 99) {
        MoveCost(f, kr, kc) = mode == 1 ? 1 : Capped(b + f.Grids->Walk[kr][kc].CellLevel);
        PlainRaise(f, kr, kc, camp);
        u = b;
      }
    }
  };
  for (int32_t n = 2; n <= r; ++n)
    for (int32_t kr = row - n; kr <= row + n; ++kr) {
      const int32_t rest = n - std::abs(kr - row);
      const int32_t c1 = column - rest, c2 = column + rest;
      if (InGrid(f, kr, c1)) visit(kr, c1);
      if (c2 != c1 && InGrid(f, kr, c2)) visit(kr, c2);
    }
}

using Marks = std::vector<std::array<uint16_t, 4>>;

// The marks of the grid cells within `reach` of the centre (the whole square
// and a margin around it; nothing beyond may change).
struct Window {
  int32_t top, bottom, left, right;
  Window(int32_t row, int32_t column, int32_t reach)
      : top(std::max(row - reach, -1)), bottom(std::min(row + reach, BattleGrids::Size - 1)),
        left(std::max(column - reach, -1)), right(std::min(column + reach, BattleGrids::Size - 1)) {}
  // Read through the const accessors, which leave the remembered field be.
  Marks Read(const TBX_Fight& f) const {
    Marks out;
    for (int32_t i = top; i <= bottom; ++i)
      for (int32_t j = left; j <= right; ++j) {
        out.push_back({f.ReachMark(i, j, 0), f.ReachMark(i, j, 1), f.ReachMark(i, j, 2), f.ReachMark(i, j, 3)});
      }
    return out;
  }
  void Write(TBX_Fight& f, const Marks& marks) const {
    size_t k = 0;
    for (int32_t i = top; i <= bottom; ++i)
      for (int32_t j = left; j <= right; ++j, ++k)
        for (int32_t m = 0; m < 4; ++m) f.ReachMark(i, j, m) = marks[k][static_cast<size_t>(m)];
  }
};

TEST_F(RulesTest, CostFieldMatchesThePlainCellWalk) {
  std::mt19937 rng(81);
  const auto below = [&](uint32_t n) { return static_cast<int32_t>(rng() % n); };
  // The later rounds count the camps up to the last ones (the highest camp
  // 254 or 255, counts in camps far up, the given camp among them) and call
  // with mode 2 as well.
  static constexpr uint8_t kHighestCamps[] = {254, 255, 200, 3};
  for (int32_t round = 0; round < 28; ++round) {
    const bool far = round >= 24;
    const uint8_t kind = round % 3 == 0 ? 19 : 3;
    const int32_t size = far ? 20 + below(60) : round % 6 == 0 ? 251 : 20 + below(80);
    TBX_Fight& f = Field(kind, 1000, size, 1);
    f.HighestCamp = static_cast<uint8_t>(far ? kHighestCamps[round % 4] : below(4));
    const std::array<int32_t, 3> farCamps{254, 253, 100 + round};
    f.Own().JumpRange = static_cast<uint8_t>(below(8));
    for (int32_t r = 0; r < size; ++r)
      for (int32_t c = 0; c < size; ++c) {
        WalkCell& w = f.Walk(r, c);
        w.Walkable = below(9) == 0 ? 0 : 1;
        w.CellLevel = static_cast<uint8_t>(below(7) == 0 ? 99 : 1 + below(3));
        for (int32_t k = 0; k < 4; ++k)
          f.Occupancy(r, c, k) = static_cast<uint16_t>(below(6) == 0 ? (below(4) == 0 ? 40000 : 1 + below(3)) : 0);
        if (far)
          for (const int32_t k : farCamps)
            f.Occupancy(r, c, k) = static_cast<uint16_t>(below(5) == 0 ? (below(3) == 0 ? 30000 : 1 + below(3)) : 0);
        for (int32_t m = 0; m < 4; ++m) f.ReachMark(r, c, m) = static_cast<uint16_t>(rng());
      }
    for (int32_t call = 0; call < 4; ++call) {
      const int32_t row = below(size + 6) - 3, column = below(size + 6) - 3;
      const uint8_t camp =
          static_cast<uint8_t>(call == 3 ? 255 : far && call < 3 ? farCamps[static_cast<size_t>(call)] : below(5));
      const uint8_t radius = static_cast<uint8_t>(call == 2 && round % 6 == 0 ? 255 : below(20));
      const uint8_t mode = static_cast<uint8_t>(below(4) == 0 ? 1 : far ? 2 * below(2) : 0);
      SCOPED_TRACE(::testing::Message() << "round " << round << " centre " << row << "," << column << " camp "
                                        << int(camp) << " radius " << int(radius) << " mode " << int(mode));
      const int32_t r = mode == 1 ? f.Own().JumpRange : (kind == 19 ? radius : 13);
      const Window window(row, column, r + 3);
      const Marks before = window.Read(f);
      PlainCostField(f, row, column, camp, radius, mode);
      const Marks expected = window.Read(f);
      window.Write(f, before);
      MarkCellsAround(f, row, column, camp, radius, mode);
      const Marks got = window.Read(f);
      size_t bad = 0;
      while (bad < got.size() && got[bad] == expected[bad]) ++bad;
      const auto wide = static_cast<size_t>(window.right - window.left + 1);
      ASSERT_EQ(bad, got.size()) << "first differing cell " << window.top + static_cast<int32_t>(bad / wide) << ","
                                 << window.left + static_cast<int32_t>(bad % wide);
    }
    screen.EndBattle();
  }
}

// Every radius of a walk or a leap (2..16), on squares whole, cut by each
// edge of the grid, narrower than eight cells or centred off the grid, with
// each number of camps counted, gives the marks of the plain cell walk. On
// the checkered fields every open cell is walled in: only ring 1 is raised,
// where its cells are open.
TEST_F(RulesTest, CostFieldOfEachRadiusMatchesThePlainCellWalk) {
  std::mt19937 rng(7);
  const auto below = [&](uint32_t n) { return static_cast<int32_t>(rng() % n); };
  struct Case {
    int32_t size;
    uint8_t highestCamp;
    uint8_t mode;
    bool checkered;
  };
  static constexpr Case kCases[] = {{60, 0, 0, false},   {60, 1, 1, false},   {60, 2, 2, false},
                                    {60, 3, 0, false},   {60, 4, 1, false},   {60, 254, 0, false},
                                    {60, 255, 1, false}, {12, 2, 0, false},   {9, 1, 1, false},
                                    {60, 2, 0, true},    {60, 1, 1, true}};
  for (const Case& k : kCases) {
    TBX_Fight& f = Field(19, 1000, k.size, 1);
    f.HighestCamp = k.highestCamp;
    for (int32_t r = 0; r < k.size; ++r)
      for (int32_t c = 0; c < k.size; ++c) {
        WalkCell& w = f.Walk(r, c);
        w.Walkable = k.checkered ? (r + c) % 2 : below(6) == 0 ? 0 : 1;
        w.CellLevel = static_cast<uint8_t>(below(8) == 0 ? 99 : below(9) == 0 ? 200 + below(56) : below(4));
        for (const int32_t camp : {0, 1, 2, 3, 4, 254})
          f.Occupancy(r, c, camp) =
              static_cast<uint16_t>(below(5) == 0 ? (below(4) == 0 ? 65000 + below(536) : 1 + below(3)) : 0);
        for (int32_t m = 0; m < 4; ++m) f.ReachMark(r, c, m) = static_cast<uint16_t>(rng());
      }
    const int32_t mid = k.size / 2, end = k.size - 1;
    const int32_t centres[][2] = {{mid, mid},     {mid, mid + 1}, {1, mid},  {mid, 0},
                                  {end, mid},     {mid, end - 2}, {2, end},  {-2, mid},
                                  {mid, k.size + 1}};
    for (int32_t radius = 2; radius <= 16; ++radius)
      for (const auto& centre : centres) {
        const int32_t row = centre[0], column = centre[1];
        f.Own().JumpRange = static_cast<uint8_t>(radius);
        const uint8_t camp = static_cast<uint8_t>(radius % 4 == 0 ? 255 : radius % 5);
        SCOPED_TRACE(::testing::Message() << "size " << k.size << " highest camp " << int(k.highestCamp) << " mode "
                                          << int(k.mode) << " radius " << radius << " centre " << row << "," << column);
        const Window window(row, column, radius + 2);
        const Marks before = window.Read(f);
        PlainCostField(f, row, column, camp, static_cast<uint8_t>(radius), k.mode);
        const Marks expected = window.Read(f);
        window.Write(f, before);
        MarkCellsAround(f, row, column, camp, static_cast<uint8_t>(radius), k.mode);
        ASSERT_EQ(window.Read(f), expected);
      }
    screen.EndBattle();
  }
}

// Each vector form the processor runs (eight cells a vector, sixteen) gives
// the plain cell walk's marks: every radius of a walk or a leap, squares
// whole, cut by an edge and just sixteen or seventeen wide, each number of
// camps counted.
TEST_F(RulesTest, EachVectorFormOfTheCostFieldMatchesThePlainCellWalk) {
  struct FormGuard {
    CostFieldPath saved = CostFields;
    ~FormGuard() { CostFields = saved; }
  } guard;
  std::vector<CostFieldPath> forms{CostFieldPath::Sse2};
  if (BestCostFields() == CostFieldPath::Avx2) forms.push_back(CostFieldPath::Avx2);
  std::mt19937 rng(59);
  const auto below = [&](uint32_t n) { return static_cast<int32_t>(rng() % n); };
  struct Case {
    int32_t size;
    uint8_t highestCamp, mode;
  };
  static constexpr Case kCases[] = {{40, 2, 0}, {40, 0, 1}, {40, 254, 2}, {16, 1, 0}, {17, 3, 1}};
  for (const CostFieldPath form : forms)
    for (const Case& k : kCases) {
      CostFields = form;
      TBX_Fight& f = Field(19, 1000, k.size, 1);
      f.HighestCamp = k.highestCamp;
      for (int32_t r = 0; r < k.size; ++r)
        for (int32_t c = 0; c < k.size; ++c) {
          WalkCell& w = f.Walk(r, c);
          w.Walkable = below(6) == 0 ? 0 : 1;
          w.CellLevel = static_cast<uint8_t>(below(8) == 0 ? 99 : below(9) == 0 ? 200 + below(56) : below(4));
          for (const int32_t camp : {0, 1, 2, 3, 254})
            f.Occupancy(r, c, camp) =
                static_cast<uint16_t>(below(5) == 0 ? (below(4) == 0 ? 65000 + below(536) : 1 + below(3)) : 0);
          for (int32_t m = 0; m < 4; ++m) f.ReachMark(r, c, m) = static_cast<uint16_t>(rng());
        }
      const int32_t mid = k.size / 2, end = k.size - 1;
      const int32_t centres[][2] = {{mid, mid}, {1, mid}, {mid, end}, {end - 2, 3}};
      for (int32_t radius = 2; radius <= 16; ++radius)
        for (const auto& centre : centres) {
          const int32_t row = centre[0], column = centre[1];
          f.Own().JumpRange = static_cast<uint8_t>(radius);
          const uint8_t camp = static_cast<uint8_t>(radius % 4 == 0 ? 255 : radius % 5);
          SCOPED_TRACE(::testing::Message() << "form " << int(form) << " size " << k.size << " mode " << int(k.mode)
                                            << " radius " << radius << " centre " << row << "," << column);
          const Window window(row, column, radius + 2);
          const Marks before = window.Read(f);
          PlainCostField(f, row, column, camp, static_cast<uint8_t>(radius), k.mode);
          const Marks expected = window.Read(f);
          window.Write(f, before);
          MarkCellsAround(f, row, column, camp, static_cast<uint8_t>(radius), k.mode);
          ASSERT_EQ(window.Read(f), expected);
        }
      screen.EndBattle();
    }
}

// Fields one after another at the same centre, each radius after a wider or
// a narrower one and walking after leaping: each gives the marks of the plain
// cell walk, whatever the one before left behind.
TEST_F(RulesTest, EachFieldAfterAWiderOrNarrowerOneMatchesThePlainCellWalk) {
  std::mt19937 rng(43);
  const auto below = [&](uint32_t n) { return static_cast<int32_t>(rng() % n); };
  constexpr int32_t kSize = 50;
  TBX_Fight& f = Field(19, 1000, kSize, 1);
  f.HighestCamp = 2;
  for (int32_t r = 0; r < kSize; ++r)
    for (int32_t c = 0; c < kSize; ++c) {
      WalkCell& w = f.Walk(r, c);
      w.Walkable = below(7) == 0 ? 0 : 1;
      w.CellLevel = static_cast<uint8_t>(below(9) == 0 ? 99 : 1 + below(3));
      for (int32_t camp = 0; camp <= 2; ++camp)
        f.Occupancy(r, c, camp) = static_cast<uint16_t>(below(5) == 0 ? 1 + below(3) : 0);
      for (int32_t m = 0; m < 4; ++m) f.ReachMark(r, c, m) = static_cast<uint16_t>(rng());
    }
  struct Step {
    uint8_t radius, mode;
  };
  static constexpr Step kSteps[] = {{15, 0}, {7, 0}, {14, 1}, {8, 0}, {13, 0}, {12, 1}, {9, 0},
                                    {15, 1}, {2, 0}, {11, 0}, {10, 1}, {16, 0}, {7, 1}};
  const int32_t row = 24, column = 25;
  for (const Step& s : kSteps) {
    f.Own().JumpRange = s.radius;
    SCOPED_TRACE(::testing::Message() << "radius " << int(s.radius) << " mode " << int(s.mode));
    const Window window(row, column, 18);
    const Marks before = window.Read(f);
    PlainCostField(f, row, column, 1, s.radius, s.mode);
    const Marks expected = window.Read(f);
    window.Write(f, before);
    MarkCellsAround(f, row, column, 1, s.radius, s.mode);
    ASSERT_EQ(window.Read(f), expected);
  }
}

// A field asked again right after itself is taken from the marks only while
// nothing it reads or writes has changed: after each kind of change (or none)
// the second call leaves the marks a fresh call leaves, on squares whole and
// cut, for the vector radii and the others, walking and leaping.
TEST_F(RulesTest, AFieldAskedAgainEqualsAFreshOneAfterEachKindOfChange) {
  std::mt19937 rng(29);
  const auto below = [&](uint32_t n) { return static_cast<int32_t>(rng() % n); };
  enum Change {
    kNone, kCloseCell, kOpenCell, kStepCost, kCountedCamp, kOwnCamp, kFarCamp, kMoveCostMark,
    kOtherMarks, kHighestCamp, kSmallerGrid, kLeapRange, kBattleKind, kWalkModeTwo
  };
  static constexpr Change kChanges[] = {kNone,   kCloseCell,    kOpenCell,   kStepCost,    kCountedCamp,
                                        kOwnCamp, kFarCamp,     kMoveCostMark, kOtherMarks, kHighestCamp,
                                        kSmallerGrid, kLeapRange, kBattleKind, kWalkModeTwo};
  constexpr int32_t kSize = 40;
  for (const Change change : kChanges) {
    TBX_Fight& f = Field(19, 1000, kSize, 1);
    for (int32_t r = 0; r < kSize; ++r)
      for (int32_t c = 0; c < kSize; ++c) {
        WalkCell& w = f.Walk(r, c);
        w.Walkable = below(6) == 0 ? 0 : 1;
        w.CellLevel = static_cast<uint8_t>(below(8) == 0 ? 99 : 1 + below(3));
        for (const int32_t camp : {0, 1, 2, 3, 200})
          f.Occupancy(r, c, camp) = static_cast<uint16_t>(below(4) == 0 ? 1 + below(3) : 0);
        for (int32_t m = 0; m < 4; ++m) f.ReachMark(r, c, m) = static_cast<uint16_t>(rng());
      }
    for (int32_t round = 0; round < 6; ++round) {
      f.BattleKind = round % 2 == 0 ? 19 : 3;
      f.GridExtent = kSize - 1;
      f.HighestCamp = 2;
      f.Own().JumpRange = 5;
      // Whole squares, squares cut by an edge; radius 3, 13 and (kind 19)
      // 20, past the vector radii.
      const int32_t row = round < 2 ? 20 : round < 4 ? 2 : 37, column = round < 2 ? 19 : round < 4 ? 20 : 36;
      const uint8_t radius = static_cast<uint8_t>(round % 3 == 0 ? 3 : round % 3 == 1 ? 13 : 20);
      const uint8_t camp = 2, mode = change == kLeapRange || round == 5 ? 1 : 0;
      SCOPED_TRACE(::testing::Message() << "change " << int(change) << " round " << round);
      MarkCellsAround(f, row, column, camp, radius, mode);
      // A cell of ring 1 or 2, which the field reads and writes.
      const int32_t i = row + (round % 2 == 0 ? 1 : -2), j = column;
      switch (change) {
        case kNone: break;
        case kCloseCell: f.Walk(i, j).Walkable = 0; break;
        case kOpenCell:
          for (int32_t d = -2; d <= 2; ++d) f.Walk(row + d, column + 1).Walkable = 1;
          break;
        case kStepCost: f.Walk(i, j).CellLevel = 60; break;
        case kCountedCamp: f.Occupancy(i, j, 0) += 7; break;
        case kOwnCamp: f.Occupancy(i, j, camp) += 7; break;
        case kFarCamp: f.Occupancy(i, j, 200) += 7; break;
        case kMoveCostMark: f.ReachMark(i, j, kMoveCost) = 12345; break;
        case kOtherMarks:
          for (int32_t d = -2; d <= 2; ++d)
            for (int32_t m = kOccupancyTotal; m <= kOtherCampOccupancy; ++m) f.ReachMark(row + d, column + 1, m) = 4321;
          break;
        case kHighestCamp: f.HighestCamp = 254; break;
        case kSmallerGrid: f.GridExtent = static_cast<uint8_t>(std::max(row, column) + 1); break;
        case kLeapRange: f.Own().JumpRange = 9; break;
        case kBattleKind: f.BattleKind = f.BattleKind == 19 ? 3 : 19; break;
        case kWalkModeTwo: break;
      }
      const uint8_t again = change == kWalkModeTwo ? 2 : mode;
      const Window window(row, column, 24);
      const Marks before = window.Read(f);
      MarkCellsAround(f, row, column, camp, radius, again);
      const Marks got = window.Read(f);
      window.Write(f, before);  // through the accessors: the next field is worked out afresh
      MarkCellsAround(f, row, column, camp, radius, again);
      ASSERT_EQ(got, window.Read(f));
    }
    screen.EndBattle();
  }
}

// The cells just outside the square (past its four tips, and past the
// grid's last row and column where the walk cells go on open) count as
// closed, though open. Every step is dearer than 99, so an open outer
// neighbour would bring a cell's cost down to 99; the outer neighbours
// inside the square are closed (ring r + 1 around a whole square, every
// other cell of the last row or column of a cut one), which leaves those
// outside as the only ones. Each form, every radius.
TEST_F(RulesTest, CellsJustOutsideTheSquareAreClosedToTheField) {
  struct FormGuard {
    CostFieldPath saved = CostFields;
    ~FormGuard() { CostFields = saved; }
  } guard;
  std::vector<CostFieldPath> forms{CostFieldPath::Sse2};
  if (BestCostFields() == CostFieldPath::Avx2) forms.push_back(CostFieldPath::Avx2);
  constexpr int32_t kSize = 50, kLast = 35;
  enum Square { kWhole, kCutBelow, kCutRight };
  struct Case {
    Square square;
    int32_t row, column;
  };
  static constexpr Case kCases[] = {{kWhole, 18, 17}, {kCutBelow, kLast - 3, 17}, {kCutRight, 18, kLast - 4}};
  TBX_Fight& f = Field(19, 1000, kSize, 120);
  f.GridExtent = kLast;
  f.HighestCamp = 0;
  for (const CostFieldPath form : forms)
    for (int32_t radius = 2; radius <= 15; ++radius)
      for (const Case& k : kCases) {
        CostFields = form;
        for (int32_t r = 0; r < kSize; ++r)
          for (int32_t c = 0; c < kSize; ++c) {
            const bool closed = k.square == kWhole     ? Distance(r, c, k.row, k.column) == radius + 1
                                : k.square == kCutBelow ? r == kLast && c % 2 == 1
                                                        : c == kLast && r % 2 == 1;
            f.Walk(r, c).Walkable = closed ? 0 : 1;
          }
        SCOPED_TRACE(::testing::Message() << "form " << int(form) << " radius " << radius << " square "
                                          << int(k.square));
        const Window window(k.row, k.column, radius + 2);
        const Marks before = window.Read(f);
        PlainCostField(f, k.row, k.column, 1, static_cast<uint8_t>(radius), 0);
        const Marks expected = window.Read(f);
        window.Write(f, before);
        MarkCellsAround(f, k.row, k.column, 1, static_cast<uint8_t>(radius), 0);
        ASSERT_EQ(window.Read(f), expected);
      }
}

// The grids keep the walk cells' open and step bytes and the camps' summed
// counts for the cost field, brought up to date from the rows marked
// changed. After each kind of writer of walk cells and counts, next to a
// field that has just brought its rows up to date, every row not marked
// agrees with the cells and counts, and the field around the written cell
// asked again equals the plain cell walk: on a whole square and on one cut
// by the grid's edge, with every form of the field the processor runs.
TEST_F(RulesTest, EachWriterOfWalkCellsAndCountsKeepsTheFieldsCopiesInStep) {
  struct FormGuard {
    CostFieldPath saved = CostFields;
    ~FormGuard() { CostFields = saved; }
  } guard;
  std::vector<CostFieldPath> forms{CostFieldPath::Sse2};
  if (BestCostFields() == CostFieldPath::Avx2) forms.push_back(CostFieldPath::Avx2);
  std::mt19937 rng(17);
  const auto below = [&](uint32_t n) { return static_cast<int32_t>(rng() % n); };
  enum Writer {
    kWalkable, kClosed, kStepCost, kCountSet, kCountAdded, kAddOccupancy, kSubtractOccupancy, kFootprint,
    kFootprintRemoved, kFieldObject, kSaturatedCounts, kCampAboveHighest
  };
  // The camp above the highest comes last: from then on every total sums
  // up to it.
  static constexpr Writer kWriters[] = {kWalkable,         kClosed,     kStepCost,          kCountSet,
                                        kCountAdded,       kAddOccupancy, kSubtractOccupancy, kFootprint,
                                        kFootprintRemoved, kFieldObject, kSaturatedCounts,  kCampAboveHighest};
  constexpr int32_t kSize = 40;
  for (const CostFieldPath form : forms) {
    CostFields = form;
    TBX_Fight& f = Field(19, 1000, kSize, 1);
    f.HighestCamp = 3;
    for (int32_t r = 0; r < kSize; ++r)
      for (int32_t c = 0; c < kSize; ++c) {
        WalkCell& w = f.Walk(r, c);
        w.Walkable = below(6) == 0 ? 0 : 1;
        w.CellLevel = static_cast<uint8_t>(below(8) == 0 ? 99 : 1 + below(3));
        for (int32_t camp = 0; camp <= 3; ++camp)
          f.Occupancy(r, c, camp) = static_cast<uint16_t>(below(4) == 0 ? 1 + below(3) : 0);
      }
    for (const Writer writer : kWriters)
      for (const bool cut : {false, true}) {
        const int32_t row = cut ? 3 : 20, column = cut ? 37 : 19;
        const uint8_t camp = 2, radius = 13;
        SCOPED_TRACE(::testing::Message() << "form " << int(form) << " writer " << int(writer) << " cut " << cut);
        MarkCellsAround(f, row, column, camp, radius, 0);
        // A cell of ring 1 or 2, which the field reads.
        const int32_t i = row + (cut ? 1 : -2), j = column;
        switch (writer) {
          case kWalkable:
            for (int32_t d = -2; d <= 2; ++d) f.Walk(i + d, j + 1).Walkable = 2;
            break;
          case kClosed: f.Walk(i, j).Walkable = 0; break;
          case kStepCost: f.Walk(i, j).CellLevel = 60; break;
          case kCountSet: f.Occupancy(i, j, 1) = 40; break;
          case kCountAdded: f.Occupancy(i, j, camp) += 7; break;
          case kAddOccupancy: AddOccupancy(f, 1, 3, i, j, 30); break;
          case kSubtractOccupancy: SubtractOccupancy(f, 1, 3, i, j, 1); break;
          case kFootprint: MarkFootprint(f, 1, i, j, 0, 0); break;
          case kFootprintRemoved: UnmarkFootprint(f, 1, i, j, 0, 0); break;
          case kFieldObject: PlaceFieldObject(f, 1, 0, i, j); break;
          case kSaturatedCounts:
            f.Occupancy(i, j, 0) = 65535;
            f.Occupancy(i, j, 1) = 65535;
            MarkCellsAround(f, row, column, camp, radius, 0);
            f.Occupancy(i, j, 1) = 3;
            break;
          case kCampAboveHighest:
            f.Occupancy(i, j, 200) = 50;
            MarkCellsAround(f, row, column, camp, radius, 0);
            f.HighestCamp = 254;
            break;
        }
        ASSERT_TRUE(KeptCopiesAgree(f, kSize));
        const Window window(row, column, radius + 2);
        const Marks before = window.Read(f);
        PlainCostField(f, row, column, camp, radius, 0);
        const Marks expected = window.Read(f);
        window.Write(f, before);
        MarkCellsAround(f, row, column, camp, radius, 0);
        ASSERT_EQ(window.Read(f), expected);
      }
    screen.EndBattle();
  }
}

// A whole NPC turn on a crowded field (the cost field around each NPC, then
// its planned walk) gives the plans the plain cell walk gives.
TEST_F(RulesTest, NpcPlansMatchThePlainCellWalk) {
  TBX_Fight& f = Field(3, 1000, 100, 1);
  f.HighestCamp = 2;
  for (int32_t r = 0; r < 100; ++r)
    for (int32_t c = 0; c < 100; ++c) f.Walk(r, c).CellLevel = (r * 7 + c * 13) % 17 == 0 ? 99 : 1;
  for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i) {
    Human& n = f.Npcs[i];
    n.InUse = 1;
    n.Camp = static_cast<uint8_t>(1 + i % 2);
    n.Range = 6;
    n.Row = static_cast<uint8_t>(10 + (i * 7) % 80);
    n.Column = static_cast<uint8_t>(10 + (i * 11) % 80);
    f.Occupancy(n.Row, n.Column, n.Camp) += 10;
  }
  std::vector<uint8_t> expected;
  for (bool plain : {true, false}) {
    std::vector<uint8_t> plans;
    for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i) {
      Human& n = f.Npcs[i];
      if (plain) PlainCostField(f, n.Row, n.Column, n.Camp, n.Range, 0);
      else MarkCellsAround(f, n.Row, n.Column, n.Camp, n.Range, 0);
      MoveFighterTo(f, 0, n.Row + 4 - i % 9, n.Column - 3 + i % 7, n.Row, n.Column, 2, i);
      plans.push_back(n.WaypointIndex);
      plans.push_back(n.WaypointCount);
      for (const auto& w : n.Waypoints) plans.insert(plans.end(), std::begin(w), std::end(w));
    }
    if (plain) expected = plans;
    else EXPECT_EQ(plans, expected);
  }
}

}  // namespace
