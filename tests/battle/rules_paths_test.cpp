// Cost fields of the battle grid and path planning and walking on them.
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "battle/battle_grid.h"
#include "battle/bx_setup.h"
#include "battle/rules/rules_costs.h"
#include "battle/rules/rules_paths.h"
#include "battle/rules/rules_ranges.h"
#include "rules_fixture.h"

namespace {

using namespace battle_rules;

TEST_F(RulesTest, MoveCostsAroundACentre) {
  TBX_Fight& f = Field(3, 1000, 100, 2);
  f.HighestCamp = 2;
  f.Walk(20, 25).Walkable = 0;
  f.Occupancy(20, 21, 2) = 99;  // an enemy
  f.Occupancy(21, 20, 1) = 99;  // a friend
  MarkCellsAround(f, 20, 20, 1, 0, 0);
  EXPECT_EQ(MoveCost(f, 20, 20), 99);
  EXPECT_EQ(MoveCost(f, 20, 25), 99);
  EXPECT_EQ(MoveCost(f, 21, 20), 2);
  EXPECT_EQ(MoveCost(f, 20, 21), 2 + 99);
  EXPECT_EQ(f.ReachMark(20, 21, kOtherCampOccupancy), 99);
  EXPECT_EQ(f.ReachMark(21, 20, kOccupancyTotal), 99);
  EXPECT_EQ(MoveCost(f, 19, 20), 2);
  EXPECT_EQ(MoveCost(f, 22, 20), 4);
  EXPECT_GE(MoveCost(f, 20, 22), 99);  // behind the enemy
  EXPECT_EQ(MoveCost(f, 33, 20), 26);
  EXPECT_EQ(MoveCost(f, 27, 26), 26);
}

TEST_F(RulesTest, CostRadiusByKindAndLeapMode) {
  for (uint8_t kind : {3, 19}) {
    SCOPED_TRACE(int(kind));
    TBX_Fight& f = Field(kind, 1000, 100, 1);
    MoveCost(f, 23, 20) = 555;
    MarkCellsAround(f, 20, 20, 1, 2, 0);
    EXPECT_EQ(MoveCost(f, 22, 20), 2);
    EXPECT_EQ(MoveCost(f, 23, 20), kind == 19 ? 555 : 3);
    screen.EndBattle();
  }
  TBX_Fight& f = Field(3, 1000, 100, 7);
  f.Own().JumpRange = 1;
  MoveCost(f, 22, 20) = 555;
  MarkCellsAround(f, 20, 20, 1, 0, 1);
  EXPECT_EQ(MoveCost(f, 21, 20), 1);
  EXPECT_EQ(MoveCost(f, 21, 21), 99);  // ring 2 inside a radius of 1
  EXPECT_EQ(MoveCost(f, 22, 20), 555);
  f.Own().JumpRange = 4;
  MarkCellsAround(f, 20, 20, 1, 0, 1);
  EXPECT_EQ(MoveCost(f, 22, 22), 1);
  // At the grid's corner the square is clipped.
  EXPECT_NO_THROW(MarkCellsAround(f, 0, 0, 1, 0, 0));
  EXPECT_EQ(MoveCost(f, 0, 1), 7);
}

TEST_F(RulesTest, ClosedCellsAreWalkedAround) {
  TBX_Fight& f = Field(3, 1000, 100, 1);
  for (int32_t c = 15; c <= 25; ++c) f.Walk(22, c).CellLevel = 99;
  MarkCellsAround(f, 20, 20, 1, 0, 0);
  EXPECT_GE(MoveCost(f, 22, 20), 99);
  EXPECT_GE(MoveCost(f, 23, 20), 99);
}

TEST_F(RulesTest, AGapInAWallCostsTheStepsAlongIt) {
  TBX_Fight& f = Field(3, 1000, 100, 3);
  for (int32_t c = 10; c <= 30; ++c)
    if (c != 22) f.Walk(22, c).Walkable = 0;
  f.Walk(22, 22).CellLevel = 5;
  MarkCellsAround(f, 20, 20, 1, 0, 0);
  // (21, 22) costs three steps of 3, the gap 5 more, the cell below it 3 more.
  EXPECT_EQ(MoveCost(f, 21, 22), 9);
  EXPECT_EQ(MoveCost(f, 22, 22), 14);
  EXPECT_EQ(MoveCost(f, 23, 22), 17);
  EXPECT_EQ(MoveCost(f, 22, 20), 99);
}

TEST_F(RulesTest, StepAndReachFields) {
  TBX_Fight& f = Field(13, 1000, 100, 5);
  f.Walk(21, 21).CellLevel = 99;
  MarkStepsAround(f, 20, 20, 1, 4, 0);
  for (int32_t n = 1; n <= 4; ++n) {
    EXPECT_EQ(ReachCost(f, 20 + n, 20), n) << n;
    EXPECT_EQ(ReachCost(f, 20, 20 - n), n) << n;
  }
  EXPECT_EQ(ReachCost(f, 21, 21), 2);
  EXPECT_EQ(ReachCost(f, 22, 22), 4);
  ReachCost(f, 29, 20) = 555;
  ReachCost(f, 28, 20) = 555;
  MarkReachAround(f, 20, 20, 1, 4, 3);
  EXPECT_EQ(ReachCost(f, 21, 20), 5);
  EXPECT_EQ(ReachCost(f, 22, 20), 10);
  EXPECT_NE(ReachCost(f, 28, 20), 555);
  EXPECT_EQ(ReachCost(f, 29, 20), 555);
}

class PathTest : public RulesTest {
 protected:
  std::vector<std::pair<int32_t, int32_t>> Entries(const Human& h) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t k = 0; k < h.WaypointCount; ++k) out.push_back({h.Waypoints[k][1], h.Waypoints[k][0]});
    return out;
  }
  // Puts the fighter where the follower aims for entry k.
  // (the point a fighter standing on the cell is drawn at).
  void StandAt(TBX_Fight& f, Human& h, int32_t k) {
    const FieldGridCell& cell = f.Cell(h.Waypoints[k][1], h.Waypoints[k][0]);
    h.PosX = cell.CellX - f.ViewX - 81;
    h.PosY = cell.CellY - f.ViewY - 91;
  }
  // The cells' screen points as the field set-up gives them (view at 0).
  static void ScreenPoints(TBX_Fight& f) {
    for (int32_t r = 0; r <= f.GridExtent; ++r)
      for (int32_t c = 0; c <= f.GridExtent; ++c) CellCorner(f, r, c, f.Cell(r, c).CellX, f.Cell(r, c).CellY);
  }
};

TEST_F(PathTest, AdjacentDestinationPlansThreeEntriesAndIsWalkedBack) {
  TBX_Fight& f = Field(3);
  ScreenPoints(f);
  Human& own = f.Own();
  own.Row = own.Column = 20;
  own.Range = 5;
  MarkCellsAround(f, 20, 20, 1, 5, 0);
  MoveFighterTo(f, 0, 20, 21, 20, 20, 1, 0);
  using E = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(Entries(own), (E{{20, 21}, {20, 21}, {20, 20}}));
  EXPECT_EQ(own.WaypointIndex, 2);
  StandAt(f, own, 2);
  own.Direction = 0;
  FollowFighterPath(f, 1, 0);
  EXPECT_EQ(own.WaypointIndex, 1);
  EXPECT_EQ(own.Direction, 5);
  FollowFighterPath(f, 1, 0);  // still far from entry 1
  EXPECT_EQ(own.WaypointIndex, 1);
  StandAt(f, own, 1);
  FollowFighterPath(f, 1, 0);
  EXPECT_EQ(own.WaypointIndex, 0);
  StandAt(f, own, 0);
  FollowFighterPath(f, 1, 0);
  EXPECT_EQ(own.WaypointIndex, 0);
}

TEST_F(PathTest, StraightLineTestPassesCostTenAndBlocksAbove) {
  TBX_Fight& f = Field(3);
  for (int32_t r = 0; r < 100; ++r)
    for (int32_t c = 0; c < 100; ++c) MoveCost(f, r, c) = 10;
  MoveCost(f, 20, 20) = MoveCost(f, 26, 26) = 99;  // the end cells never block
  int32_t r = -1, c = -1;
  EXPECT_TRUE(IsStraightPathClear(f, 26, 26, 20, 20, 1, r, c));
  MoveCost(f, 23, 23) = 11;
  EXPECT_FALSE(IsStraightPathClear(f, 26, 26, 20, 20, 1, r, c));
  EXPECT_GE(r, 20);
  EXPECT_LE(r, 23);
  // An NPC plans across the whole clear line in one go.
  MoveCost(f, 23, 23) = 10;
  Human& n = Npc(2, 300, 2);
  MoveFighterTo(f, 0, 26, 26, 20, 20, 2, 2);
  using E = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(Entries(n), (E{{26, 26}, {26, 26}, {20, 20}}));
}

// Blocked, the test hands out the cell probed just before the blocking one:
// a cell next to the blocker (or the blocker's own row or column), never the
// blocker itself, and one that did not block.
TEST_F(PathTest, StraightLineTestHandsOutTheCellProbedBeforeTheBlockingOne) {
  TBX_Fight& f = Field(3);
  struct Case {
    int32_t startRow, startColumn, blockRow, blockColumn;
  };
  static constexpr Case kCases[] = {{26, 26, 23, 23}, {26, 26, 21, 21}, {26, 26, 25, 25},
                                    {26, 26, 22, 23}, {24, 27, 22, 24}, {27, 21, 24, 21}};
  for (const Case& k : kCases) {
    for (int32_t r = 0; r < 100; ++r)
      for (int32_t c = 0; c < 100; ++c) MoveCost(f, r, c) = 10;
    MoveCost(f, k.blockRow, k.blockColumn) = 11;
    SCOPED_TRACE(::testing::Message() << "blocked at " << k.blockRow << "," << k.blockColumn);
    int32_t r = -1, c = -1;
    ASSERT_FALSE(IsStraightPathClear(f, k.startRow, k.startColumn, 20, 20, 1, r, c));
    EXPECT_FALSE(r == k.blockRow && c == k.blockColumn);
    EXPECT_LE(std::abs(r - k.blockRow), 1);
    EXPECT_LE(std::abs(c - k.blockColumn), 1);
  }
}

// The straight-path test in its plain form: each probe's cell by the
// screen-to-cell lookup, the step along the shorter side by divisions.
bool PlainStraightPath(const TBX_Fight& f, int32_t sr, int32_t sc, int32_t gr, int32_t gc, int32_t& outRow,
                       int32_t& outColumn) {
  int32_t x = 0, y = 0, xs = 0, ys = 0;
  CellCorner(f, gr, gc, x, y);
  CellCorner(f, sr, sc, xs, ys);
  x += f.ViewX;
  y += f.ViewY;
  xs += f.ViewX;
  ys += f.ViewY;
  outRow = outColumn = 0;
  int32_t lastRow = 0, lastColumn = 0;
  for (int32_t step = 0; step < 801; ++step) {
    const int32_t dx = std::abs(xs - x), dy = std::abs(ys - y);
    const int32_t sx = dx < dy ? 8 / (dy / (dx + 1) + 1) : 8, sy = dy < dx ? 8 / (dx / (dy + 1) + 1) : 8;
    if (x < xs) x += sx + 1;
    if (x > xs) x -= sx + 1;
    if (y < ys) y += sy + 1;
    if (y > ys) y -= sy + 1;
    for (int32_t k = -8; k <= 8; k += 8) {
      outRow = lastRow;
      outColumn = lastColumn;
      ScreenToCell(x + 48 + k, y + 16 + k, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, lastRow, lastColumn);
      if ((lastRow == sr && lastColumn == sc) || (lastRow == gr && lastColumn == gc)) continue;
      const bool inGrid = lastRow < BattleGrids::Size && lastColumn < BattleGrids::Size;
      if ((inGrid ? f.Grids->ReachMarks[kMoveCost][lastRow + 1][lastColumn + 1] : 99) > 10) return false;
    }
    if (std::abs(x - xs) <= 10 && std::abs(y - ys) <= 10) break;
  }
  return true;
}

// The forms of the straight-path test this processor runs (one probe at a
// time; eight at a time where the processor has AVX2), each set in turn for
// the test's scope.
class PathFormTest : public PathTest, public ::testing::WithParamInterface<CostFieldPath> {
 protected:
  PathFormTest() : saved_(CostFields) { CostFields = GetParam(); }
  ~PathFormTest() override { CostFields = saved_; }

 private:
  CostFieldPath saved_;
};

std::vector<CostFieldPath> PathForms() {
  std::vector<CostFieldPath> forms{CostFieldPath::Sse2};
  if (BestCostFields() == CostFieldPath::Avx2) forms.push_back(CostFieldPath::Avx2);
  return forms;
}

INSTANTIATE_TEST_SUITE_P(Forms, PathFormTest, ::testing::ValuesIn(PathForms()),
                         [](const ::testing::TestParamInfo<CostFieldPath>& info) {
                           return info.param == CostFieldPath::Avx2 ? std::string("EightAtATime")
                                                                    : std::string("OneAtATime");
                         });

// The cells the plain walk probes in order, each with whether its point lies
// on a half (its cell then comes from the full lookup, not the pattern).
struct Probe {
  int32_t row, column;
  bool onHalf;
};
std::vector<Probe> PlainProbes(const TBX_Fight& f, int32_t sr, int32_t sc, int32_t gr, int32_t gc) {
  int32_t x = 0, y = 0, xs = 0, ys = 0;
  CellCorner(f, gr, gc, x, y);
  CellCorner(f, sr, sc, xs, ys);
  x += f.ViewX;
  y += f.ViewY;
  xs += f.ViewX;
  ys += f.ViewY;
  std::vector<Probe> out;
  for (int32_t step = 0; step < 801; ++step) {
    const int32_t dx = std::abs(xs - x), dy = std::abs(ys - y);
    const int32_t sx = dx < dy ? 8 / (dy / (dx + 1) + 1) : 8, sy = dy < dx ? 8 / (dx / (dy + 1) + 1) : 8;
    if (x < xs) x += sx + 1;
    if (x > xs) x -= sx + 1;
    if (y < ys) y += sy + 1;
    if (y > ys) y -= sy + 1;
    for (int32_t k = -8; k <= 8; k += 8) {
      const int32_t px = x + 48 + k, py = y + 16 + k;
      Probe p{};
      ScreenToCell(px, py, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, p.row, p.column);
      const int64_t count = 6 * int64_t{py} + 2 * int64_t{px} - 6 * int64_t{f.ViewY} - f.FieldWidth +
                            3 * int64_t{f.FieldHeight} - 2 * int64_t{f.ViewX};
      p.onHalf = ((count % 192) + 192) % 192 == 96;
      out.push_back(p);
    }
    if (std::abs(x - xs) <= 10 && std::abs(y - ys) <= 10) break;
  }
  return out;
}

// One blocking cell at a time, first reached at each probe of the walk in
// turn (so in every lane of a batch, on a half too), on lines of every
// length from the start's own cell up: the test stops at that probe and hands
// out the cell probed before it, as the plain walk does.
TEST_P(PathFormTest, StraightLineTestStopsAtTheFirstBlockingProbeWhereverItLies) {
  TBX_Fight& f = Field(3);
  for (int32_t r = 0; r < 100; ++r)
    for (int32_t c = 0; c < 100; ++c) MoveCost(f, r, c) = 10;
  struct Line {
    int32_t viewX, viewY, width, height, startRow, startColumn, goalRow, goalColumn;
  };
  // The same cell, neighbours, lines a few probes long and lines of dozens of
  // probes in each direction; one view puts many probes on halves.
  static constexpr Line kLines[] = {
      {0, 0, 9600, 3200, 40, 40, 40, 40}, {0, 0, 9600, 3200, 40, 40, 40, 41}, {0, 0, 9600, 3200, 40, 40, 41, 40},
      {0, 0, 9600, 3200, 40, 40, 42, 41}, {0, 0, 9600, 3200, 40, 40, 48, 33}, {0, 0, 9600, 3200, 30, 50, 45, 52},
      {0, 0, 9601, 3201, 52, 30, 41, 44}, {7, -3, 9601, 3200, 60, 60, 49, 49}, {0, 0, 9600, 3201, 35, 35, 35, 52},
      {-13, 21, -9601, -3201, 50, 50, 60, 42}};
  int32_t batchesLong = 0, halvesBlocking = 0;
  for (const Line& l : kLines) {
    f.ViewX = l.viewX;
    f.ViewY = l.viewY;
    f.FieldWidth = l.width;
    f.FieldHeight = l.height;
    const std::vector<Probe> probes = PlainProbes(f, l.startRow, l.startColumn, l.goalRow, l.goalColumn);
    if (probes.size() > 16) ++batchesLong;
    for (size_t k = 0; k < probes.size(); ++k) {
      const Probe& p = probes[k];
      const bool end = (p.row == l.startRow && p.column == l.startColumn) ||
                       (p.row == l.goalRow && p.column == l.goalColumn);
      bool seen = false;
      for (size_t j = 0; j < k; ++j) seen = seen || (probes[j].row == p.row && probes[j].column == p.column);
      if (end || seen || p.row >= 100 || p.column >= 100) continue;
      SCOPED_TRACE(::testing::Message() << "line " << l.startRow << "," << l.startColumn << " to " << l.goalRow << ","
                                        << l.goalColumn << " view " << l.width << "x" << l.height << ", probe " << k);
      MoveCost(f, p.row, p.column) = 11;
      if (p.onHalf) ++halvesBlocking;
      int32_t r = -1, c = -1, plainRow = -1, plainColumn = -1;
      const bool clear = IsStraightPathClear(f, l.startRow, l.startColumn, l.goalRow, l.goalColumn, 1, r, c);
      const bool plainClear = PlainStraightPath(f, l.startRow, l.startColumn, l.goalRow, l.goalColumn, plainRow,
                                                plainColumn);
      MoveCost(f, p.row, p.column) = 10;
      EXPECT_FALSE(plainClear);
      ASSERT_EQ(clear, plainClear);
      ASSERT_EQ(r, plainRow);
      ASSERT_EQ(c, plainColumn);
      // Hands out the cell of the probe before (none before the first).
      EXPECT_EQ(r, k > 0 ? probes[k - 1].row : 0);
      EXPECT_EQ(c, k > 0 ? probes[k - 1].column : 0);
    }
    // Clear, it hands out the cell probed before the last.
    int32_t r = -1, c = -1;
    ASSERT_TRUE(IsStraightPathClear(f, l.startRow, l.startColumn, l.goalRow, l.goalColumn, 1, r, c));
    const Probe& before = probes.size() > 1 ? probes[probes.size() - 2] : Probe{0, 0, false};
    EXPECT_EQ(r, before.row);
    EXPECT_EQ(c, before.column);
  }
  // The table reaches what it is for: lines of several batches, blocking
  // probes on halves.
  EXPECT_GE(batchesLong, 5);
  EXPECT_GE(halvesBlocking, 1);
}

// For views of each parity of the field's width and height (negative ones
// too) and views far off, on a field with scattered blocking cells, the
// straight-path test gives the plain form's answer and cell.
TEST_P(PathFormTest, StraightLineTestMatchesThePlainProbeWalkForEachView) {
  TBX_Fight& f = Field(3);
  std::mt19937 rng(17);
  const auto below = [&](uint32_t n) { return static_cast<int32_t>(rng() % n); };
  for (int32_t r = 0; r < 100; ++r)
    for (int32_t c = 0; c < 100; ++c) MoveCost(f, r, c) = static_cast<uint16_t>(below(25) == 0 ? 11 : 10);
  struct View {
    int32_t x, y, width, height;
  };
  static constexpr View kViews[] = {{0, 0, 9600, 3200},     {0, 0, 9601, 3200},      {0, 0, 9600, 3201},
                                    {17, -40, 9601, 3201},  {-37, 55, -9601, -3201}, {1234, -987, 7, -8},
                                    {-500, 300, 0, 1},      {1 << 25, 0, 9600, 3200}};
  for (const View& v : kViews) {
    f.ViewX = v.x;
    f.ViewY = v.y;
    f.FieldWidth = v.width;
    f.FieldHeight = v.height;
    for (int32_t call = 0; call < 150; ++call) {
      const int32_t sr = 10 + below(80), sc = 10 + below(80);
      const int32_t gr = sr + below(21) - 10, gc = sc + below(21) - 10;
      SCOPED_TRACE(::testing::Message() << "view " << v.x << "," << v.y << " " << v.width << "x" << v.height << " from "
                                        << sr << "," << sc << " to " << gr << "," << gc);
      int32_t r = -1, c = -1, plainRow = -1, plainColumn = -1;
      const bool clear = IsStraightPathClear(f, sr, sc, gr, gc, 1, r, c);
      ASSERT_EQ(clear, PlainStraightPath(f, sr, sc, gr, gc, plainRow, plainColumn));
      ASSERT_EQ(r, plainRow);
      ASSERT_EQ(c, plainColumn);
    }
  }
}

TEST_F(PathTest, ManyTurnsStopAtSevenEntriesAndClearThePlan) {
  TBX_Fight& f = Field(3, 1000, 100, 11);
  for (int32_t r = 0; r < 100; ++r)
    for (int32_t c = 0; c < 100; ++c) f.Walk(r, c).Walkable = 0;
  // A staircase from the fighter at (20, 20) to (24, 24): every step turns.
  const int32_t stairs[][2] = {{20, 20}, {20, 21}, {21, 21}, {21, 22}, {22, 22},
                               {22, 23}, {23, 23}, {23, 24}, {24, 24}};
  for (const auto& s : stairs) f.Walk(s[0], s[1]).Walkable = 1;
  Human& own = f.Own();
  own.Row = own.Column = 20;
  own.WaypointIndex = 6;
  MarkCellsAround(f, 20, 20, 1, 13, 0);
  EXPECT_EQ(MoveCost(f, 24, 24), 88);
  MoveFighterTo(f, 0, 24, 24, 20, 20, 1, 0);
  EXPECT_EQ(own.WaypointCount, 7);
  EXPECT_EQ(own.WaypointIndex, 0);
  for (const auto& w : own.Waypoints) EXPECT_EQ(w[0] + w[1], 0);
  // The follower then walks straight to the fighter's own cell.
  FollowFighterPath(f, 1, 0);
  EXPECT_EQ(own.Waypoints[0][1], 20);
  EXPECT_EQ(own.Waypoints[0][0], 20);
}

TEST_F(PathTest, ShortStaircaseReachesTheGoal) {
  TBX_Fight& f = Field(3, 1000, 100, 11);
  for (int32_t r = 0; r < 100; ++r)
    for (int32_t c = 0; c < 100; ++c) f.Walk(r, c).Walkable = 0;
  const int32_t stairs[][2] = {{20, 20}, {20, 21}, {21, 21}, {21, 22}, {22, 22}};
  for (const auto& s : stairs) f.Walk(s[0], s[1]).Walkable = 1;
  Human& own = f.Own();
  own.Row = own.Column = 20;
  MarkCellsAround(f, 20, 20, 1, 13, 0);
  MoveFighterTo(f, 0, 22, 22, 20, 20, 1, 0);
  using E = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(Entries(own), (E{{22, 22}, {22, 22}, {21, 22}, {21, 21}, {20, 21}, {20, 20}}));
  EXPECT_EQ(own.WaypointIndex, 5);
}

TEST_F(PathTest, DeadEndRecordsNothingAndClearsTheIndex) {
  TBX_Fight& f = Field(3);
  for (int32_t r = 29; r <= 31; ++r)
    for (int32_t c = 29; c <= 31; ++c)
      if (r != 30 || c != 30) f.Walk(r, c).CellLevel = 99;
  Human& own = f.Own();
  own.Row = own.Column = 20;
  own.WaypointIndex = 4;
  MarkCellsAround(f, 20, 20, 1, 5, 0);
  MoveFighterTo(f, 0, 30, 30, 20, 20, 1, 0);
  EXPECT_EQ(own.WaypointCount, 1);
  EXPECT_EQ(own.WaypointIndex, 0);
}

TEST_F(RulesTest, StepFighterCellClampsAndTurnsBackAtTheFieldEdge) {
  TBX_Fight& f = Field(3, 1000, 100);
  struct Case {
    int32_t dir, row, column, row2, column2;
  };
  const Case cases[] = {{0, 5, 5, 6, 6}, {3, 5, 5, 4, 5}, {7, 5, 5, 6, 5}, {4, 0, 5, 0, 4},
                        {1, 5, 99, 5, 98}, {7, 99, 5, 98, 5}, {6, 5, 0, 6, 0}};
  for (const Case& c : cases) {
    int32_t r = c.row, col = c.column;
    StepFighterCell(f, c.dir, r, col);
    EXPECT_EQ(r, c.row2) << c.dir << " " << c.row << "," << c.column;
    EXPECT_EQ(col, c.column2) << c.dir << " " << c.row << "," << c.column;
  }
}

TEST_F(RulesTest, FreeSpotPrefersTheCheaperAndTheLastAmongEquals) {
  TBX_Fight& f = Field(3);
  Human& n = Npc(1, 300, 2);
  n.Row = n.Column = 20;
  n.Range = 2;
  for (int32_t r = 15; r <= 25; ++r)
    for (int32_t c = 15; c <= 25; ++c) MoveCost(f, r, c) = 50;
  MoveCost(f, 19, 21) = 30;
  MoveCost(f, 21, 19) = 30;
  int32_t r = 0, c = 0;
  FindFreeSpotNear(f, 1, r, c);
  EXPECT_EQ(r, 21);
  EXPECT_EQ(c, 19);
  MoveCost(f, 22, 18) = 99;
  FindFreeSpotNear(f, 1, r, c);
  EXPECT_EQ(r, 19);
  EXPECT_EQ(c, 21);
  n.Range = 0;
  MoveCost(f, 20, 21) = 99;
  FindFreeSpotNear(f, 1, r, c);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(c, 0);
}

TEST(BattleDirections, VectorBetweenScreenPoints) {
  struct Case {
    int32_t dx, dy, dir;
  };
  const Case cases[] = {{0, 10, 0}, {10, 10, 1}, {10, 0, 2}, {10, -10, 3}, {0, -10, 4}, {-10, -10, 5},
                        {-10, 0, 6}, {-10, 10, 7}, {48, 16, 1}, {48, 12, 2}, {10, 21, 0}, {10, 19, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(DirectionBetweenCells(100, 100, 100 + c.dx, 100 + c.dy, 9), c.dir) << c.dx << "," << c.dy;
  EXPECT_EQ(DirectionBetweenCells(5, 5, 5, 5, 6), 6);
}

}  // namespace
