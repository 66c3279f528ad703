// Reach and leap cost fields: what the square resets, what keeps its old
// value, the siege-object mark next to the centre and the diagonal shortcut
// of the reach field.
#include "battle/rules/rules_costs.h"
#include "battle/rules/rules_siege.h"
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

// An own siege object next to the centre marks that cell 100 in the siege
// kinds only; another camp's object leaves the step cost.
TEST_F(RulesTest, OwnSiegeObjectNextToTheCentreInSiegeKinds) {
  struct Case {
    uint8_t kind;
    uint8_t objectCamp;
    uint16_t cost;
  };
  static constexpr Case kCases[] = {{5, 1, 100}, {11, 1, 100}, {13, 1, 100}, {15, 1, 100}, {3, 1, 2}, {5, 2, 2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << " object camp " << int(c.objectCamp));
    TBX_Fight& f = Field(c.kind, 1000, 60, 2);
    BattleObject& o = f.Objects[0];
    o.InUse = 1;
    o.Kind = 45001;
    o.Row = 21;
    o.Column = 20;
    o.Camp = c.objectCamp;
    o.Strength = 100;
    o.Width = 1;
    o.Depth = 1;
    f.ObjectCount = 1;
    ASSERT_EQ(HasOwnObjectAt(f, 21, 20, 1), c.objectCamp == 1);
    MarkReachAround(f, 20, 20, 1, 2, 7);
    EXPECT_EQ(ReachCost(f, 21, 20), c.cost);
    EXPECT_EQ(ReachCost(f, 19, 20), 2);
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

}  // namespace
