// Reach and leap cost fields: what the square resets, what keeps its old
// value, the siege-object mark next to the centre and the diagonal shortcut
// of the reach field.
#include <vector>

#include "battle/bx_setup.h"
#include "battle/rules/rules_costs.h"
#include "battle/rules/rules_paths.h"
#include "battle/rules/rules_siege.h"
#include "features/housing/tev_kdraw.h"
#include "res/npc_table.h"
#include "rules_fixture.h"

namespace {

using namespace battle_rules;

// Range 4, step cost 2 everywhere: straight and diagonal cells, the centre
// (reset to closed by the first pass, since it is on the field) and an
// off-field cell, which keeps what it held.
TEST_F(RulesTest, ReachFieldAroundACentre) {
  TBX_Fight& f = Field(3, 1000, 100, 2);
  f.Walk(20, 23).Walkable = 0;
  ReachCost(f, 20, 23) = 555;
  MarkReachAround(f, 20, 20, 1, 4, 7);
  struct Want {
    int32_t row, column;
    uint16_t cost;
  };
  static constexpr Want kWant[] = {{20, 20, 99}, {21, 20, 2}, {19, 20, 2}, {20, 19, 2}, {22, 20, 4},
                                   {21, 21, 4},  {20, 22, 4}, {24, 20, 8}, {20, 23, 555}};
  for (const Want& w : kWant) {
    EXPECT_EQ(ReachCost(f, w.row, w.column), w.cost) << w.row << "," << w.column;
  }
}

// A diagonal neighbour nearer the centre sets the cost without comparison,
// even when a cheaper route was found before it.
TEST_F(RulesTest, ReachFieldTakesTheInnerDiagonalUnconditionally) {
  TBX_Fight& f = Field(3, 1000, 100, 2);
  f.Walk(19, 19).CellLevel = 50;
  MarkReachAround(f, 20, 20, 1, 4, 7);
  EXPECT_EQ(ReachCost(f, 19, 19), 52);
  EXPECT_EQ(ReachCost(f, 18, 19), 6);
  // (18, 18): the cheap route over (18, 19) gives 8, then the inner diagonal
  // (19, 19) at 52 replaces it: 52 + 2.
  EXPECT_EQ(ReachCost(f, 18, 18), 54);
}

// Once the inner diagonal has given a closed cost, a cell on the centre's
// diagonal ignores its straight neighbours: it stays closed behind it.
TEST_F(RulesTest, ReachFieldDiagonalBehindAClosedCellStaysClosed) {
  TBX_Fight& f = Field(3, 1000, 100, 1);
  f.Walk(21, 21).CellLevel = 99;
  MarkReachAround(f, 20, 20, 1, 4, 7);
  EXPECT_EQ(ReachCost(f, 21, 21), 100);
  EXPECT_EQ(ReachCost(f, 21, 22), 3);
  EXPECT_EQ(ReachCost(f, 22, 21), 3);
  EXPECT_EQ(ReachCost(f, 22, 22), 101);
}

// Off-field cells of the square keep their old reach; the move field closes
// them instead.
TEST_F(RulesTest, OffFieldCellsKeepTheirReachButNotTheirMoveCost) {
  TBX_Fight& f = Field(13, 1000, 100, 1);
  f.Walk(22, 20).Walkable = 0;
  ReachCost(f, 22, 20) = 777;
  MarkStepsAround(f, 20, 20, 1, 3, 0);
  EXPECT_EQ(ReachCost(f, 22, 20), 777);
  EXPECT_EQ(ReachCost(f, 20, 20), 99);
  // Behind the hole only ring-4 cells, still closed, touch (23, 20): 99 + 1.
  EXPECT_EQ(ReachCost(f, 23, 20), 100);
  MoveCost(f, 22, 20) = 777;
  MarkCellsAround(f, 20, 20, 1, 0, 0);
  EXPECT_EQ(MoveCost(f, 22, 20), 99);
}

// Area shape 3 doubles the radius: range 4 reaches ring 8, ring 9 keeps its
// old value.
TEST_F(RulesTest, AreaShapeThreeDoublesTheReachRadius) {
  TBX_Fight& f = Field(3, 1000, 100, 1);
  ReachCost(f, 28, 20) = 555;
  ReachCost(f, 29, 20) = 555;
  ReachCost(f, 20, 12) = 555;
  MarkReachAround(f, 20, 20, 1, 4, 3);
  EXPECT_EQ(ReachCost(f, 28, 20), 8);
  EXPECT_EQ(ReachCost(f, 20, 12), 8);
  EXPECT_EQ(ReachCost(f, 29, 20), 555);
  ReachCost(f, 25, 20) = 555;
  MarkReachAround(f, 20, 20, 1, 4, 7);
  EXPECT_EQ(ReachCost(f, 24, 20), 4);
  EXPECT_EQ(ReachCost(f, 25, 20), 555);
}

// A headquarters layout with buildings laid out by the siege field set-up.
class SiegeCostTest : public RulesTest {
 protected:
  static constexpr size_t kFirst = 9000;
  SiegeCostTest() {
    saved_ = HqLayout;
    HqLayout = &layout;
  }
  ~SiegeCostTest() override {
    HqLayout = saved_;
    for (size_t i = kFirst; i < kFirst + 4; ++i) NpcTable[i] = NpcRecord{};
    for (uint16_t id : ids_) NpcIdIndex[id] = 0;
  }
  void Building(uint16_t id, uint16_t row, uint16_t column) {
    const int32_t n = layout.Objects->LoadedSpan();
    layout.Objects->LoadedPlace(n) = {id, static_cast<uint16_t>(10 + n), column, row, 0, 0, 1, 1};
    NpcRecord& r = NpcTable[kFirst + static_cast<size_t>(n)];
    r.SetId(id);
    NpcIdIndex[id] = static_cast<uint16_t>(kFirst + static_cast<size_t>(n));
    ids_.push_back(id);
    r.bytes[51] = 5;
  }
  TTev_KDraw layout;

 private:
  TTev_KDraw* saved_ = nullptr;
  std::vector<uint16_t> ids_;
};

// An own siege object next to the centre marks that cell 100 in the siege
// kinds only; for another camp the cell keeps its step cost.
TEST_F(SiegeCostTest, OwnSiegeObjectNextToTheCentreInSiegeKinds) {
  Building(45001, 21, 20);
  for (const uint8_t kind : {5, 11, 13, 15, 3}) {
    SCOPED_TRACE(::testing::Message() << "kind " << int(kind));
    TBX_Fight& f = Field(kind, 1000, 120, 1, 1);
    PrepareSiegeField(f);
    const bool siege = kind != 3;
    if (siege) {
      ASSERT_TRUE(HasOwnObjectAt(f, 21, 20, 1));
      ASSERT_FALSE(HasOwnObjectAt(f, 21, 20, 2));
    }
    const uint16_t step = f.Walk(21, 20).CellLevel;
    MarkReachAround(f, 20, 20, 1, 2, 7);
    EXPECT_EQ(ReachCost(f, 21, 20), siege ? 100 : step);
    EXPECT_EQ(ReachCost(f, 19, 20), f.Walk(19, 20).CellLevel);
    MarkReachAround(f, 20, 20, 2, 2, 7);
    EXPECT_EQ(ReachCost(f, 21, 20), step);
    screen.EndBattle();
  }
}

// In leap mode every reached cell costs 1 plus the other camps' occupancy;
// own-camp fighters add nothing. A radius of 0 in kind 19 touches only the
// centre.
TEST_F(RulesTest, LeapFieldAndRadiusZero) {
  TBX_Fight& f = Field(3, 1000, 100, 6);
  f.HighestCamp = 2;
  f.Own().JumpRange = 3;
  f.Occupancy(21, 20, 2) = 99;
  f.Occupancy(20, 21, 1) = 99;
  f.Occupancy(22, 21, 2) = 99;
  MarkCellsAround(f, 20, 20, 1, 0, 1);
  EXPECT_EQ(MoveCost(f, 21, 20), 100);
  EXPECT_EQ(MoveCost(f, 20, 21), 1);
  EXPECT_EQ(MoveCost(f, 22, 21), 100);
  EXPECT_EQ(MoveCost(f, 23, 20), 1);
  EXPECT_EQ(MoveCost(f, 20, 20), 99);
  screen.EndBattle();
  TBX_Fight& g = Field(19, 1000, 100, 1);
  MoveCost(g, 21, 20) = 555;
  MoveCost(g, 20, 20) = 555;
  MarkCellsAround(g, 20, 20, 1, 0, 0);
  EXPECT_EQ(MoveCost(g, 20, 20), 99);
  EXPECT_EQ(MoveCost(g, 21, 20), 555);
}

// Every direction one step, and the step back the other way when the cell
// reached is off the field.
TEST_F(RulesTest, StepFighterCellEachDirectionAndItsFallback) {
  static constexpr int32_t kStep[8][2] = {{1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  for (int32_t dir = 0; dir < 8; ++dir) {
    SCOPED_TRACE(dir);
    TBX_Fight& f = Field(3, 1000, 40);
    int32_t r = 10, c = 10;
    StepFighterCell(f, dir, r, c);
    EXPECT_EQ(r, 10 + kStep[dir][0]);
    EXPECT_EQ(c, 10 + kStep[dir][1]);
    f.Walk(10 + kStep[dir][0], 10 + kStep[dir][1]).Walkable = 0;
    r = 10;
    c = 10;
    StepFighterCell(f, dir, r, c);
    EXPECT_EQ(r, 10 - kStep[dir][0]);
    EXPECT_EQ(c, 10 - kStep[dir][1]);
    screen.EndBattle();
  }
}

// A cell costing exactly 99 is still taken when its eight neighbours are
// open (at most the best cost, which starts at 99); an off-field cell never.
TEST_F(RulesTest, FreeSpotTakesACostOf99WithOpenNeighbours) {
  TBX_Fight& f = Field(3);
  Human& n = Npc(1, 300, 2);
  n.Row = n.Column = 20;
  n.Range = 1;
  for (int32_t r = 17; r <= 23; ++r)
    for (int32_t c = 17; c <= 23; ++c) MoveCost(f, r, c) = 99;
  for (int32_t r = 19; r <= 21; ++r)
    for (int32_t c = 19; c <= 21; ++c)
      if (r != 20 || c != 20) MoveCost(f, r, c) = 50;
  int32_t r = 7, c = 7;
  FindFreeSpotNear(f, 1, r, c);
  EXPECT_EQ(r, 20);
  EXPECT_EQ(c, 20);
  f.Walk(20, 20).Walkable = 0;
  FindFreeSpotNear(f, 1, r, c);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(c, 0);
}

// An indexed entry off the field sends the fighter back to its own cell.
TEST_F(RulesTest, FollowerResetsAnEntryOffTheField) {
  TBX_Fight& f = Field(3, 1000, 40);
  for (int32_t r = 0; r <= f.GridExtent; ++r)
    for (int32_t c = 0; c <= f.GridExtent; ++c) CellCorner(f, r, c, f.Cell(r, c).CellX, f.Cell(r, c).CellY);
  Human& own = f.Own();
  own.Row = 12;
  own.Column = 14;
  own.WaypointCount = 2;
  own.Waypoints[0][0] = 5;
  own.Waypoints[0][1] = 5;
  own.Waypoints[1][0] = 30;  // column
  own.Waypoints[1][1] = 30;  // row
  own.WaypointIndex = 1;
  f.Walk(30, 30).Walkable = 0;
  FollowFighterPath(f, 1, 0);
  EXPECT_EQ(own.WaypointIndex, 0);
  EXPECT_EQ(own.Waypoints[0][1], 12);
  EXPECT_EQ(own.Waypoints[0][0], 14);
  EXPECT_EQ(own.WaypointX, f.Cell(12, 14).CellX - f.ViewX - 81);
  EXPECT_EQ(own.WaypointY, f.Cell(12, 14).CellY - f.ViewY - 91);
}

}  // namespace
