// Siege zones and their notices, special cells of battle maps, and the
// preparation of the battle field.
#include <vector>

#include "battle/rules/rules_field.h"
#include "battle/rules/rules_special_cells.h"
#include "battle/rules/rules_zones.h"
#include "rules_fixture.h"

namespace {

using namespace battle_rules;

// Checks the battle rules that depend on where a cell lies: siege zones, special cells, field
// objects, map obstacles and deployment. Most tests run a table in which a case starts its own
// battle, asks the rule and ends the battle again. The battle's kind and number choose the cells,
// and for the war maps the scene's map number does. Some rules merely answer, while others change
// the grid, by taking a move mark away or by raising a cell's step cost, and the tests read the
// grid afterwards.
TEST_F(RulesTest, ZoneRowsByBattleNumberAndKind) {
  struct Case {
    uint8_t kind;
    int32_t number, row;
    bool safe, buffer;
  };
  // For number 9607 row 150 is free, 151 and 152 are buffer, and 153 is safe. The safe rows in
  // this table count as buffer rows too, so code that needs the buffer alone has to ask both. The
  // same number under kind 11 has no zone at row 200.
  const Case cases[] = {
      {5, 9607, 150, false, false}, {5, 9607, 151, false, true}, {5, 9607, 152, false, true},
      {5, 9607, 153, true, true},   {11, 9607, 200, false, false}, {5, 9606, 149, true, true},
      {5, 9606, 147, false, true},  {5, 9612, 151, true, true},   {5, 9613, 150, false, true},
      {5, 9611, 147, true, true},   {5, 1000, 90, true, true},    {13, 1000, 88, false, true},
      {15, 1000, 89, false, true},  {4, 1000, 200, false, false}, {12, 9601, 200, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.number << " row " << c.row);
    TBX_Fight& f = Start(c.kind, c.number);
    EXPECT_EQ(IsInSafeZone(f, c.row), c.safe);
    EXPECT_EQ(IsInBufferZone(f, c.row), c.buffer);
    screen.EndBattle();
  }
}

// Walk plays one step in a battle of its own and returns the notices. The battle is over when it
// returns, so whether the move mark survived is kept in markLeft, which holds the result of the
// latest call.
class ZoneTest : public RulesTest {
 protected:
  // The own fighter on a row, with a walk command chosen and a move mark on
  // the target cell (row, 10), run through the mark rule and the move check.
  std::vector<std::string> Walk(uint8_t kind, uint8_t camp, bool tally, int32_t ownRow, int32_t row,
                                int32_t number = 9607) {
    TBX_Fight& f = Field(kind, number, 200, 1, camp);
    f.Own().Row = static_cast<uint8_t>(ownRow);
    f.Own().HoldsTally = tally ? 1 : 0;
    f.CommandState.OwnActionMode() = 1;
    f.Cell(row, 10).MoveMark = 1;
    ClearSafeZoneMoveMark(f, row, 10);
    // Read between the two calls, so it shows the work of the mark rule alone and nothing the move
    // check might do.
    markLeft = f.Cell(row, 10).MoveMark != 0;
    CheckZoneOnMove(f, row, 10);
    std::vector<std::string> out;
    for (const NoticeEntry& e : log.Notices) out.push_back(e.Text);
    // Emptied so that the next Walk returns nothing but its own notices.
    log.Notices.clear();
    screen.EndBattle();
    return out;
  }
  bool markLeft = false;
};

TEST_F(ZoneTest, WalksIntoTheZonesAreRefusedWithTheirNotice) {
  using V = std::vector<std::string>;
  // A camp-2 tally holder: into a buffer row, into a safe row.
  EXPECT_EQ(Walk(5, 2, true, 100, 151), V{"持有虎符者无法进入缓冲区域"});
  EXPECT_FALSE(markLeft);
  // Row 153 is safe and buffer at once; the safe zone's notice comes first, even for a holder of
  // the tally.
  EXPECT_EQ(Walk(5, 2, true, 100, 153), V{"无法进入安全区域"});
  // Camp 1 may not enter the buffer zone; camp 2 without the tally only the
  // safe zone.
  EXPECT_EQ(Walk(5, 1, false, 100, 151), V{"无法进入安全区域"});
  EXPECT_EQ(Walk(5, 2, false, 100, 151), V{});
  EXPECT_TRUE(markLeft);
  // Row 160 lies beyond 153, where the safe rows of number 9607 begin.
  EXPECT_EQ(Walk(5, 2, false, 100, 160), V{"无法进入安全区域"});
  // Walking within the buffer zone is allowed.
  EXPECT_EQ(Walk(5, 1, false, 151, 152), V{});
  EXPECT_TRUE(markLeft);
  // Leaving the safe zone.
  EXPECT_EQ(Walk(5, 2, false, 160, 100), V{"你已离开安全区域,将不再受到保护"});
  // Kind 11 removes the mark silently; kind 15 keeps it.
  EXPECT_EQ(Walk(11, 2, false, 50, 95, 1000), V{});
  EXPECT_FALSE(markLeft);
  // Same rows, camp and number as the call before, so the kind alone decides whether the mark
  // stays.
  EXPECT_EQ(Walk(15, 2, false, 50, 95, 1000), V{});
  EXPECT_TRUE(markLeft);
}

TEST_F(RulesTest, AttackIntoTheSafeZoneIsToldOncePerRemovedMark) {
  TBX_Fight& f = Field(5, 9607, 200);
  f.CommandState.OwnActionMode() = 3;
  // The notice is given while this flag is set. Row 150 is outside the safe zone and does not use
  // it up, the first call with row 153 does, and the second call then stays silent.
  f.AttackNoticePending = 1;
  CheckZoneOnAttack(f, 150);
  EXPECT_TRUE(log.Notices.empty());
  CheckZoneOnAttack(f, 153);
  CheckZoneOnAttack(f, 153);
  ASSERT_EQ(log.Notices.size(), 1u);
  EXPECT_EQ(log.Notices[0].Text, "安全区域范围攻击无效");
}

TEST_F(RulesTest, SpecialCellsByBattleNumberAndMap) {
  struct Case {
    uint8_t kind;
    int32_t number, row, column;
    // A pointer to the rule under test, so that one table can serve several rules of the same
    // signature.
    bool (*pred)(const TBX_Fight&, int32_t, int32_t);
    bool expected;
  };
  // Many entries come as near pairs. Cell (119, 93) of number 9608 is closed in kind 5 but not in
  // kind 11, and in 1711800 column 29 teleports while column 30 does not. The last two ask the
  // same cell: the general barrier rule says no, the event's rule yes.
  const Case cases[] = {
      {5, 9608, 119, 93, IsNoEntryCell, true},        {5, 9608, 88, 93, IsNoEntryCell, true},
      {5, 9608, 87, 105, IsNoEntryCell, false},       {5, 9612, 86, 113, IsNoEntryCell, true},
      {5, 9607, 82, 100, IsNoEntryCell, false},       {5, 9614, 86, 104, IsNoEntryCell, false},
      {5, 9600, 86, 104, IsNoEntryCell, false},       {11, 9608, 119, 93, IsNoEntryCell, false},
      {28, 1739000, 15, 16, IsEscapeCell, true},      {28, 1739000, 45, 34, IsTeleportCell, true},
      {29, 1739100, 15, 16, IsEscapeCell, false},     {23, 1711800, 40, 29, IsTeleportCell, true},
      {23, 1711800, 40, 30, IsTeleportCell, false},   {31, 1711700, 38, 62, IsEscapeCell, true},
      {25, 1736300, 51, 53, IsTeleportCell, true},    {25, 1710900, 28, 25, IsTeleportCell, false},
      {14, 430200, 42, 36, IsNpcBarrierCell, true},   {14, 819100, 19, 13, IsNpcBarrierCell, true},
      {14, 819100, 12, 15, IsNpcBarrierCell, false},  {26, 1733400, 81, 87, IsNpcBarrierCell, false},
      {26, 1733400, 80, 87, IsNpcBarrierCell, true},  {4, 1733600, 22, 36, IsNpcBarrierCell, false},
      {4, 1733600, 22, 36, IsNpcBarrierCellOfEvent, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.number << " (" << c.row << ", " << c.column << ")");
    TBX_Fight& f = Start(c.kind, c.number);
    EXPECT_EQ(c.pred(f, c.row, c.column), c.expected);
    screen.EndBattle();
  }
}

TEST_F(RulesTest, WarMapCellsFollowTheGateNpcs) {
  // The battle number is 0 here, so the map number is what selects the cells.
  scene.MapNumber = 17002;
  TBX_Fight& f = Field(19, 0, 120);
  // Cell (16, 50) is a barrier without any gate NPC, whereas (59, 48) becomes one when a living
  // gate NPC is registered.
  EXPECT_TRUE(IsNpcBarrierCell(f, 16, 50));
  EXPECT_FALSE(IsNpcBarrierCell(f, 59, 48));
  Human& gate = Npc(3, 60329, 2);
  // The gate list holds the NPC's slot index; placing the NPC in slot 3 alone is not enough.
  screen.GateNpcSlots[0] = 3;
  EXPECT_TRUE(IsNpcBarrierCell(f, 59, 48));
  EXPECT_TRUE(IsWalkStopCell(f, 71, 57));
  // The slot stays registered, so the rules must look at the NPC's life: a dead gate opens both
  // its barrier and its walk stop.
  gate.Life = 0;
  EXPECT_FALSE(IsNpcBarrierCell(f, 59, 48));
  EXPECT_FALSE(IsWalkStopCell(f, 71, 57));
  // The second gate closes the far side of row 71 for the own fighter.
  Npc(4, 60330, 2);
  screen.GateNpcSlots[1] = 4;
  // The own row now matters. From 60 the cells beyond row 71 are closed, from 71 itself they are
  // open, and from 80 the way back to row 60 is closed.
  f.Own().Row = 60;
  EXPECT_TRUE(IsWalkStopCell(f, 80, 60));
  f.Own().Row = 71;
  EXPECT_FALSE(IsWalkStopCell(f, 80, 60));
  f.Own().Row = 80;
  EXPECT_TRUE(IsWalkStopCell(f, 60, 60));
  // The map number is read at the time of the call, so changing it in the running battle switches
  // the cells at once.
  scene.MapNumber = 17339;
  EXPECT_TRUE(IsNpcBarrierCell(f, 98, 0));
  EXPECT_FALSE(IsNpcBarrierCell(f, 97, 0));
  scene.MapNumber = 17165;
  EXPECT_TRUE(IsTeleportCell(f, 24, 36));
  EXPECT_FALSE(IsTeleportCell(f, 24, 37));
  // These slots belong to the screen and not to the battle, so they are set back to -1, no gate.
  screen.GateNpcSlots = {-1, -1, -1, -1};
}

// The field objects of kind 4 as (row, column, kind, variant) and the step
// costs they leave.
std::vector<std::array<int32_t, 5>> Objects(TBX_Fight& f) {
  std::vector<std::array<int32_t, 5>> out;
  // The extent is the last valid index, hence <=. The fixed row by row order is what makes two
  // lists comparable.
  for (int32_t r = 0; r <= f.GridExtent; ++r)
    for (int32_t c = 0; c <= f.GridExtent; ++c)
      if (f.Cell(r, c).GroundKind != 0)
        out.push_back({r, c, f.Cell(r, c).GroundKind, f.Cell(r, c).GroundVariant, f.Walk(r, c).CellLevel});
  return out;
}

TEST_F(RulesTest, ScatteredObjectsAreTheSameForOneSeed) {
  TBX_Fight& f = Field(4, 1000, 50);
  ScatterFieldObjects(f);
  const auto first = Objects(f);
  // An empty list would let the loop and the later comparison pass without testing anything.
  ASSERT_FALSE(first.empty());
  for (const auto& o : first) {
    SCOPED_TRACE(testing::Message() << o[0] << ", " << o[1]);
    EXPECT_GE(o[1], 19);
    EXPECT_LE(o[1], 29);
    EXPECT_TRUE(o[0] == 19 || o[0] == 20 || o[0] == 21 || o[0] == 28);
    // Of the scattered kinds, kind 1 merely slows a step to cost 2; the others close the cell with
    // 99.
    EXPECT_EQ(o[4], o[2] == 1 ? 2 : 99);
  }
  screen.EndBattle();
  TBX_Fight& g = Field(4, 1000, 50);
  ScatterFieldObjects(g);
  EXPECT_EQ(Objects(g), first);
  screen.EndBattle();
  // Side-marked cells get none; layout mode 3 places none.
  TBX_Fight& h = Field(4, 1000, 50);
  // Marks exactly the cells the first run used, which works because the layout repeats. The empty
  // result also shows that a refused object is not moved to another cell.
  for (const auto& o : first) h.Walk(o[0], o[1]).AreaCamp = 1;
  ScatterFieldObjects(h);
  EXPECT_TRUE(Objects(h).empty());
  screen.EndBattle();
  TBX_Fight& m = Field(4, 1000, 50);
  m.FieldLayout = 3;
  ScatterFieldObjects(m);
  EXPECT_TRUE(Objects(m).empty());
  EXPECT_TRUE(IsDeploymentCell(m, 5, 5));
}

TEST_F(RulesTest, FieldObjectKindsSetTheStepCost) {
  TBX_Fight& f = Field(4, 1000, 20, 1);
  // Indexed by object kind: 0 and 8 leave the plain cost 1, kind 1 costs 2 and the rest close the
  // cell.
  const int32_t expected[10] = {1, 2, 99, 99, 99, 99, 99, 99, 1, 99};
  for (uint8_t kind = 0; kind <= 9; ++kind) {
    // The kind doubles as the row, so no object lands on a cell used before.
    PlaceFieldObject(f, kind, 3, kind, 0);
    EXPECT_EQ(f.Walk(kind, 0).CellLevel, expected[kind]) << int(kind);
    EXPECT_EQ(f.Cell(kind, 0).GroundKind, kind);
  }
  // A cell marked for a side refuses the object altogether: neither its ground kind nor its step
  // cost changes.
  f.Walk(5, 5).AreaCamp = 2;
  PlaceFieldObject(f, 2, 1, 5, 5);
  EXPECT_EQ(f.Cell(5, 5).GroundKind, 0);
  EXPECT_EQ(f.Walk(5, 5).CellLevel, 1);
}

TEST_F(RulesTest, MapObstaclesCloseTheListedCells) {
  struct Case {
    uint8_t kind;
    int32_t number;
    int32_t row, column;
    int32_t cost;
  };
  // The entries with cost 1 are the counterparts: cell (73, 52) is closed for number 9601 and open
  // for 9606, and (27, 61) for 1713400 but not for 1713500.
  const Case cases[] = {{13, 9601, 73, 52, 99}, {13, 9605, 77, 84, 99}, {13, 9606, 73, 52, 1},
                        {20, 0, 90, 73, 99},    {14, 1713400, 27, 61, 99}, {14, 1713500, 27, 61, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.number);
    TBX_Fight& f = Field(c.kind, c.number, 120);
    PrepareBattleField(f);
    EXPECT_EQ(f.Walk(c.row, c.column).CellLevel, c.cost);
    screen.EndBattle();
  }
}

TEST_F(RulesTest, DeploymentCellsByKindLayoutAndOrientation) {
  struct Case {
    uint8_t kind;
    uint8_t side;
    int32_t layout, row, column;
    bool expected;
  };
  // In kind 4 the side turns the area: (5, 17) is allowed and (17, 5) is not for side 0, while
  // side 1 allows (31, 5). Layout 3 allows (5, 5) in kind 4 and refuses it in kind 9. For kind 5,
  // (20, 140) and (93, 0) are allowed but (21, 20) is not.
  const Case cases[] = {
      {1, 0, 0, 5, 5, true},    {3, 0, 0, 0, 0, true},   {17, 0, 0, 1, 1, true},  {27, 0, 0, 1, 1, true},
      {32, 0, 0, 1, 1, true},   {0, 0, 0, 1, 1, false},  {2, 0, 0, 1, 1, false},  {16, 0, 0, 1, 1, false},
      {28, 0, 0, 1, 1, false},  {30, 0, 0, 1, 1, false}, {33, 0, 0, 1, 1, false}, {4, 0, 0, 5, 17, true},
      {4, 0, 0, 17, 5, false},  {4, 1, 0, 31, 5, true},  {9, 0, 3, 5, 5, false},  {4, 0, 3, 5, 5, true},
      {5, 0, 0, 20, 140, true}, {5, 0, 0, 93, 0, true},  {5, 0, 0, 21, 20, false}, {15, 0, 0, 94, 93, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " (" << c.row << ", " << c.column << ")");
    TBX_Fight& f = Start(c.kind);
    // Written after Start, since they are fields of the battle that Start returns.
    f.FieldSide = c.side;
    f.FieldLayout = c.layout;
    EXPECT_EQ(IsDeploymentCell(f, c.row, c.column), c.expected);
    screen.EndBattle();
  }
}

}  // namespace
