// Behaviour records of NPC fighters and the siege objects.
#include <cstring>

#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_costs.h"
#include "battle/rules/rules_siege.h"
#include "features/housing/tev_kdraw.h"
#include "res/npc_table.h"
#include "rules_fixture.h"

namespace {

using namespace battle_rules;

// NPC table records 9000.. for the test, cleared afterwards.
class NpcRecordsTest : public RulesTest {
 protected:
  // Record must be called with n below 30, because the destructor resets positions 9000 to 9029
  // and nothing beyond them.
  static constexpr size_t kFirst = 9000;
  ~NpcRecordsTest() override {
    for (size_t i = kFirst; i < kFirst + 30; ++i) NpcTable[i] = NpcRecord{};
    for (uint16_t id : ids_) NpcIdIndex[id] = 0;
  }
  // With id 0 the record stays out of NpcIdIndex and is reached by table position, as through
  // RosterIndex in the reach test. A repeated id moves the index entry to the newest record.
  NpcRecord& Record(size_t n, uint16_t id = 0) {
    NpcRecord& r = NpcTable[kFirst + n];
    if (id != 0) {
      r.SetId(id);
      NpcIdIndex[id] = static_cast<uint16_t>(kFirst + n);
      ids_.push_back(id);
    }
    return r;
  }
  std::vector<uint16_t> ids_;
};

using BehaviourTest = NpcRecordsTest;

// Reach goes from 1 to 2 when the value at offset 73 rises from 9999 to 10000. The other two
// groups must both be high enough: 29 with 200 stays at 1, 30 with 129 stays at 1, and 30 with 130
// gives 5.
TEST_F(BehaviourTest, ReachFromTheNpcRecord) {
  struct Case {
    int32_t value73, skills, arts;
    uint8_t reach;
  };
  const Case cases[] = {{9999, 0, 0, 1},   {10000, 0, 0, 2}, {0, 29, 200, 1},
                        {0, 30, 129, 1},   {0, 30, 130, 5},  {10000, 30, 185, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value73 << " " << c.skills << " " << c.arts);
    TBX_Fight& f = Start(3);
    NpcRecord& r = Record(0);
    r.SetI32(73, c.value73);
    // Fifteen 16-bit fields at offsets 93 to 121 get one number, and the three below get another.
    // With equal fields the cases cannot tell a sum from an average, so they fix the thresholds
    // and not the formula.
    for (size_t k = 0; k < 15; ++k) r.SetU16(93 + 2 * k, static_cast<uint16_t>(c.skills));
    for (size_t off : {125u, 129u, 133u}) r.SetU16(off, static_cast<uint16_t>(c.arts));
    Npc(2, 300, 2).RosterIndex = static_cast<int32_t>(kFirst);
    InitFighterAI(f, 2);
    EXPECT_EQ(f.Behaviour[2].Bytes[kReach], c.reach);
    EXPECT_EQ(f.Behaviour[2].Bytes[kSight], 20);
    EXPECT_EQ(f.Behaviour[2].Bytes[kReserved12], 100);
    screen.EndBattle();
  }
}

TEST_F(BehaviourTest, KindRowsPresetsAndTactics) {
  struct Case {
    uint8_t kind;
    int32_t number, npcKind;
    uint8_t tactic, released;
    uint8_t sight, reach, chase, passive, rooted;
  };
  const Case cases[] = {
      {3, 0, 60236, 0, 0, 30, 1, 20, 1, 0},      // follows its owner
      {3, 0, 60236, 0, 1, 20, 1, 20, 0, 0},      // released: no row matches
      {3, 0, 44005, 0, 0, 20, 17, 20, 0, 1},     // core building
      {3, 0, 44008, 0, 0, 60, 6, 10, 0, 0},
      {3, 0, 60330, 0, 0, 1, 0, 1, 1, 1},
      {3, 0, 50001, 0, 0, 20, 1, 20, 0, 0},      // other battles: nothing
      {3, 990200, 50001, 0, 0, 25, 25, 25, 0, 0},
      {13, 0, 58066, 1, 0, 35, 5, 30, 0, 0},     // preset kept by tactic 1
      {3, 0, 300, 2, 0, 30, 2, 30, 0, 0},
      {3, 0, 300, 4, 0, 20, 0, 20, 1, 0},
      {3, 0, 47001, 8, 0, 20, 0, 1, 1, 0},
      {29, 0, 300, 5, 0, 40, 1, 40, 0, 0},       // kind 29 overrides the tactic
      {29, 0, 22074, 0, 0, 40, 12, 40, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " kind " << c.npcKind << " tactic " << int(c.tactic));
    TBX_Fight& f = Start(c.kind, c.number);
    Human& n = Npc(1, c.npcKind, 2);
    n.NpcBehaviour = c.tactic;
    n.FacesOwner = c.released;
    InitAndCopyFighterAI(f, 1);
    const uint8_t* b = n.BehaviourCopy;
    EXPECT_EQ(b[kSight], c.sight);
    EXPECT_EQ(b[kReach], c.reach);
    EXPECT_EQ(b[kChaseLimit], c.chase);
    EXPECT_EQ(b[kPassive], c.passive);
    EXPECT_EQ(b[kRooted], c.rooted);
    EXPECT_EQ(std::memcmp(b, f.Behaviour[1].Bytes, 32), 0);
    screen.EndBattle();
  }
}

TEST_F(BehaviourTest, SideEffectsOnTheFighterAndUnreadBytesKept) {
  TBX_Fight& f = Start(14);
  Human& n = Npc(0, 58120, 2);
  // A marker in a byte that the set-up does not write; clearing the whole row first would lose it.
  f.Behaviour[0].Bytes[20] = 77;
  InitFighterAI(f, 0);
  EXPECT_EQ(n.NpcBehaviour, 8);
  EXPECT_EQ(f.Behaviour[0].Bytes[20], 77);
  // The fighter's copy is not touched.
  EXPECT_EQ(n.BehaviourCopy[kSight], 0);
  Human& m = Npc(1, 39036, 2);
  InitFighterAI(f, 1);
  EXPECT_EQ(m.Range, 2);
  EXPECT_EQ(f.Behaviour[1].Bytes[kPicksTargets], 0);
  InitFighterAI(f, 250);  // outside the table: nothing
  // The second argument changes the scale: with 0 the value 129 is already class 8, while with 1
  // the value 179 is still 7 and 180 is 8. A first argument of -1 gives 8, not the lowest class.
  EXPECT_EQ(ReachClass(-1, 0), 8);
  EXPECT_EQ(ReachClass(2, 0), 1);
  EXPECT_EQ(ReachClass(129, 0), 8);
  EXPECT_EQ(ReachClass(0, 1), 1);
  EXPECT_EQ(ReachClass(179, 1), 7);
  EXPECT_EQ(ReachClass(180, 1), 8);
}

// A headquarters layout with buildings, installed as the current one.
class SiegeTest : public NpcRecordsTest {
 protected:
  // The former global pointer is kept and comes back in the destructor body, which runs before the
  // layout member is destroyed, so HqLayout is not left pointing at a dead object.
  SiegeTest() {
    saved_ = HqLayout;
    HqLayout = &layout;
  }
  ~SiegeTest() override { HqLayout = saved_; }
  // A building at its anchor cell with its size; passability byte of its
  // NPC record.
  int32_t Building(uint16_t id, uint16_t row, uint16_t column, int32_t height, int32_t width, uint8_t pass = 1,
                   uint8_t state = 0) {
    // The loaded span is taken as the next free position. The same number serves for the layout
    // entry, the NPC record and, after PrepareSiegeField, the index into f.Objects, which is why
    // tests keep the return value.
    const int32_t n = layout.Objects->LoadedSpan();
    // The entry takes column before row and width before height, the reverse of this method's
    // parameters.
    layout.Objects->LoadedPlace(n) = {id, static_cast<uint16_t>(10 + n), column, row, 0, state, width, height};
    NpcRecord& r = Record(static_cast<size_t>(n), id);
    r.bytes[51] = pass;
    return n;
  }
  TTev_KDraw layout;

 private:
  TTev_KDraw* saved_ = nullptr;
};

// The anchor is the corner with the highest row and column, and the size runs back from it. The
// wall at (30,30) with height 2 and width 3 covers rows 29 to 30 and columns 28 to 30, so row 28
// keeps cost 1.
TEST_F(SiegeTest, BuildingsSetTheStepCostsOfTheirCells) {
  const int32_t wall = Building(45001, 30, 30, 2, 3, 5);
  const int32_t ruin = Building(45002, 40, 40, 2, 2, 5, 2);
  const int32_t ownGate = Building(45019, 50, 50, 2, 4, 5);
  const int32_t closed = Building(45010, 60, 60, 1, 1, 0);
  const int32_t plain = Building(43000, 70, 70, 1, 2, 7);
  TBX_Fight& f = Field(5, 1000, 120, 1, 1);
  PrepareSiegeField(f);
  EXPECT_EQ(f.ObjectCount, 5);
  EXPECT_EQ(f.Walk(30, 30).CellLevel, 30);
  EXPECT_EQ(f.Walk(29, 28).CellLevel, 30);
  EXPECT_EQ(f.Walk(28, 30).CellLevel, 1);  // outside the rectangle
  EXPECT_EQ(f.Walk(39, 39).CellLevel, 1);  // a ruin is open
  // The gate spans columns 47 to 50. For its own camp the cells checked at the two ends cost 30,
  // and those checked in columns 48 and 49 cost 1.
  EXPECT_EQ(f.Walk(50, 50).CellLevel, 30);
  EXPECT_EQ(f.Walk(50, 49).CellLevel, 1);
  EXPECT_EQ(f.Walk(49, 48).CellLevel, 1);
  EXPECT_EQ(f.Walk(50, 47).CellLevel, 30);
  EXPECT_EQ(f.Walk(60, 60).CellLevel, 99);
  EXPECT_EQ(f.Walk(70, 69).CellLevel, 7);
  const BattleObject& o = f.Objects[wall];
  EXPECT_EQ(o.InUse, 1);
  // The Id is the entry's second value plus the index times 100000 plus 200000000. The wall has
  // index 0, which makes 200000010.
  EXPECT_EQ(o.Id, 10 + wall * 100000 + 200000000);
  EXPECT_EQ(o.Strength, 35);
  EXPECT_EQ(o.Camp, 1);
  EXPECT_EQ(o.HeightSteps, 6);
  EXPECT_LE(o.RuinFrame, 2);
  EXPECT_EQ(f.Objects[ownGate].HeightSteps, 10);
  EXPECT_EQ(f.Objects[closed].Kind, 45010);
  EXPECT_EQ(f.Objects[plain].HeightSteps, 4);
  EXPECT_EQ(f.Objects[ruin].Mode, 2);
  screen.EndBattle();
  // The same gate for the other camp costs 30 on every cell.
  TBX_Fight& g = Field(5, 1000, 120, 1, 2);
  PrepareSiegeField(g);
  EXPECT_EQ(g.Walk(50, 49).CellLevel, 30);
}

TEST_F(SiegeTest, LifeReportsAndDestruction) {
  const int32_t core = Building(44005, 30, 30, 2, 2, 5);
  TBX_Fight& f = Field(5, 1000, 120);
  // PrepareSiegeField uses this position to tie the NPC to its object, so it and the NPC must be
  // in place before that call. MaxLife is needed later to scale the life reports.
  f.ObjectIdBase = core;
  Human& n = Npc(0, 44005, 2);
  n.MaxLife = 1000;
  PrepareSiegeField(f);
  EXPECT_EQ(n.MasterSlot, core);
  EXPECT_EQ(n.OwnerId, f.Objects[core].Id);
  EXPECT_EQ(f.LinkedNpcKind, 44005);
  struct Case {
    int32_t life, strength;
  };
  // Strength is life scaled to 35 steps: 979 x 35 / 1000 is 34.265 and gives 34. Life 28 makes
  // 0.98 and life 1 makes 0.035, yet both give 1, so a core with life left does not show 0.
  for (const Case& c : {Case{1000, 35}, Case{979, 34}, Case{28, 1}, Case{1, 1}}) {
    UpdateObjectLife(f, 0, c.life);
    EXPECT_EQ(f.Objects[core].Strength, c.strength) << c.life;
  }
  EXPECT_EQ(f.ObjectDestroyed, 0);
  UpdateObjectLife(f, 0, 0);
  EXPECT_EQ(f.Objects[core].Mode, 2);
  EXPECT_EQ(f.ObjectDestroyed, 1);
  EXPECT_EQ(f.RedrawField, 1);
  EXPECT_EQ(f.Walk(30, 30).CellLevel, 1);
  EXPECT_EQ(f.Walk(29, 29).CellLevel, 1);
  // The ruin is recorded in the layout too. PrepareSiegeField turns state 2 into Mode 2, so a
  // field prepared from this layout afterwards starts with the core destroyed.
  EXPECT_EQ(layout.Objects->HqSlots[0][static_cast<size_t>(core)].State, 2);
  // A core number beyond the table drops the link.
  screen.EndBattle();
  TBX_Fight& g = Field(5, 1000, 120);
  g.ObjectIdBase = 1501;
  Human& m = Npc(0, 44005, 2);
  PrepareSiegeField(g);
  EXPECT_EQ(m.MasterSlot, -1);
  UpdateObjectLife(g, 0, 0);
  EXPECT_EQ(g.ObjectDestroyed, 0);
}

// Buildings write their cells' step costs straight into the walk cells, as
// does a ruined core: the cost field's kept copies of the rows they touch
// are marked changed, so a field after them sees the new costs.
TEST_F(SiegeTest, BuildingsAndRuinsKeepTheCostFieldsCopiesInStep) {
  const int32_t core = Building(44005, 30, 30, 2, 2, 5);
  Building(45001, 33, 28, 2, 3, 0);
  TBX_Fight& f = Field(5, 1000, 60);
  f.ObjectIdBase = core;
  Npc(0, 44005, 2).MaxLife = 1000;
  const auto field = [&] { battle_rules::MarkCellsAround(f, 31, 29, 1, 13, 0); };
  // A field is laid before the buildings are written, so that copies of the old rows are already
  // kept. Without this pass there would be no stale copy to detect.
  field();
  PrepareSiegeField(f);
  EXPECT_TRUE(KeptCopiesAgree(f, 60));
  field();
  EXPECT_GE(f.ReachMark(33, 28, 0), 99) << "a closed building";
  UpdateObjectLife(f, 0, 0);
  EXPECT_TRUE(KeptCopiesAgree(f, 60));
  field();
  EXPECT_LT(f.ReachMark(30, 30, 0), 99) << "the ruined core is open";
}

// The limit is a fifth of MaxLife and includes the exact value: 21 of 100 changes nothing, 20
// switches to tactic 7. The fighter's copy is renewed in the same call, so the new behaviour
// applies at once.
TEST_F(SiegeTest, RageSwitchesTheTacticOnce) {
  TBX_Fight& f = Start(5);
  Human& n = Npc(3, 60393, 2);
  n.MaxLife = 100;
  n.Life = 21;
  CheckNpcRage(f, 3);
  EXPECT_EQ(n.NpcBehaviour, 0);
  n.Life = 20;
  CheckNpcRage(f, 3);
  EXPECT_EQ(n.NpcBehaviour, 7);
  EXPECT_EQ(n.BehaviourCopy[kPassive], 1);
  EXPECT_EQ(n.BehaviourCopy[kPicksTargets], 0);
}

TEST_F(SiegeTest, TowersFireByChanceAtTheNearestEnemy) {
  for (int32_t i = 0; i < 20; ++i) Building(45006, static_cast<uint16_t>(10 + i), 10, 1, 1);
  TBX_Fight& f = Field(5, 1000, 120);
  f.ThinkerFlag = 1;
  PrepareSiegeField(f);
  EXPECT_EQ(f.ArmedObjectCount, 20);
  // script feeds the random draws and drawRanges records the range of each. Exactly twenty draws
  // of range 10 mean one draw for each tower, and that a 1 does not lead on to a target choice.
  script = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  TowersFire(f);
  EXPECT_EQ(drawRanges, std::vector<int32_t>(20, 10));
  // The range follows the number of armed objects: 10 with twenty, 8 with nine. The count is
  // overwritten by hand while the twenty objects remain.
  f.ArmedObjectCount = 9;
  drawRanges.clear();
  script = {1};
  TowersFire(f);
  ASSERT_FALSE(drawRanges.empty());
  EXPECT_EQ(drawRanges[0], 8);
}

TEST_F(SiegeTest, TowerTargetsSkipOwnCampBufferZoneAndFarFighters) {
  const int32_t tower = Building(45025, 40, 40, 1, 1);  // range 8 from (39, 39)
  TBX_Fight& f = Field(5, 1000, 120);
  PrepareSiegeField(f);
  f.Own().Row = f.Own().Column = 39;  // own camp 1, the tower's camp
  Person(1, 5001, 2).Row = 95;        // buffer zone
  Human& far = Person(2, 5002, 2);
  far.Row = 39;
  far.Column = 48;  // distance 9
  Human& near = Person(3, 5003, 2);
  // Distance adds rows and columns. From (39,39) to (43,43) it is 4 + 4 = 8, just in range; column
  // 44 makes it 9, out of range.
  near.Row = 43;
  near.Column = 43;  // distance 8
  // Positions were written straight into the fighters, so the index is rebuilt before the tower
  // searches, and again after the move below.
  f.RebuildFighterIndex();
  script = {0};  // the first choice is final
  EXPECT_EQ(ChooseTowerTarget(f, tower), 3);
  near.Column = 44;
  f.RebuildFighterIndex();
  EXPECT_EQ(ChooseTowerTarget(f, tower), -1);
}

TEST_F(SiegeTest, TrapsGoOffOnceForAnotherCampOnTheThinkerOnly) {
  const int32_t trap = Building(46001, 20, 20, 1, 1);
  TBX_Fight& f = Field(5, 1000, 120);
  PrepareSiegeField(f);
  f.Objects[trap].Switch = 1;
  layout.TriggerMark = 1;
  // Each of the three calls before the check misses one condition: ThinkerFlag is not set yet,
  // then the camp is the trap's own, then the column is 21 and not 20.
  TriggerTraps(f, 20, 20, 2);
  f.ThinkerFlag = 1;
  TriggerTraps(f, 20, 20, 1);
  TriggerTraps(f, 20, 21, 2);
  EXPECT_EQ(f.Objects[trap].ActionState, 0);
  EXPECT_EQ(f.Objects[trap].Switch, 1);
  TriggerTraps(f, 20, 20, 2);
  EXPECT_EQ(f.Objects[trap].ActionState, 2);
  EXPECT_EQ(f.Objects[trap].Switch, 0);
  EXPECT_EQ(layout.TriggerMark, 0);
  // Fired once: a second fighter on the cell leaves it alone.
  f.Objects[trap].Switch = 1;
  // The switch is on again and camp 3 is not the trap's camp, so neither of them holds it back;
  // ActionState is still 2 from the first firing.
  TriggerTraps(f, 20, 20, 3);
  EXPECT_EQ(f.Objects[trap].Switch, 1);
}

TEST_F(SiegeTest, NearestEnemyObjectIgnoresTrapsAndTheSafeZone) {
  Building(46001, 21, 21, 1, 1);             // trap
  Building(45001, 95, 20, 1, 1);             // in the safe zone
  const int32_t a = Building(45001, 25, 20, 1, 1);
  const int32_t b = Building(45002, 20, 25, 1, 1);  // as near as a: the later wins
  TBX_Fight& f = Field(5, 1000, 120);
  PrepareSiegeField(f);
  Human& n = Npc(0, 300, 2);
  n.Row = n.Column = 20;
  InitAndCopyFighterAI(f, 0);
  int32_t d = 0;
  // The trap at (21,21) is just 2 away and is still passed over. Buildings a and b are both 5
  // away, one by rows and the other by columns.
  EXPECT_EQ(NearestEnemyObject(f, 0, d), b);
  EXPECT_EQ(d, 5);
  EXPECT_EQ(n.TargetTable, 3);
  n.BehaviourCopy[kChaseLimit] = 4;
  EXPECT_EQ(NearestEnemyObject(f, 0, d), -1);
  // The limit is put back so that the missing permission to pick targets alone explains the next
  // -1.
  n.BehaviourCopy[kChaseLimit] = 20;
  n.BehaviourCopy[kPicksTargets] = 0;
  EXPECT_EQ(NearestEnemyObject(f, 0, d), -1);
  n.BehaviourCopy[kPicksTargets] = 1;
  // Beyond sight the held object stays, until it is destroyed.
  n.BehaviourCopy[kSight] = 2;
  // Object a is 5 away and sight is now 2, so the answer comes from the held slot and not from a
  // new search.
  n.TargetSlot = a;
  EXPECT_EQ(NearestEnemyObject(f, 0, d), a);
  f.Objects[a].Mode = 2;
  EXPECT_EQ(NearestEnemyObject(f, 0, d), -1);
  EXPECT_EQ(n.TargetSlot, -1);
}

TEST_F(SiegeTest, ItemsOnTheFieldAndObjectFlags) {
  const int32_t wall = Building(45001, 30, 30, 2, 2);
  TBX_Fight& f = Field(5, 1000, 120);
  PrepareSiegeField(f);
  f.Cell(12, 13).CellItem = 40423;
  OnBattleItemPlaced(f, 12, 13);
  EXPECT_EQ(f.TallyRow, 12);
  EXPECT_EQ(f.TallyColumn, 13);
  OnBattleItemTaken(f, 12, 13);
  EXPECT_EQ(f.TallyRow, 0);
  EXPECT_EQ(f.Cell(12, 13).CellItem, 0);
  // Hover, own-camp objects are not targets, enemy ones are.
  f.HoverRow = 29;
  // The cell (29,30) lies inside the wall's rectangle but is not its anchor, so hovering works
  // beyond the anchor cell.
  f.HoverColumn = 30;
  MarkHoveredObject(f);
  EXPECT_EQ(f.Objects[wall].BarShown, 1);
  f.CommandState.OwnActionMode() = 2;
  f.Cell(30, 30).TargetMark = 1;
  MarkObjectTargets(f, 30, 30);
  EXPECT_EQ(f.Objects[wall].TargetFlag, 0);
  EXPECT_TRUE(HasOwnObjectAt(f, 30, 30, 1));
  f.Own().Camp = 2;
  MarkObjectTargets(f, 30, 30);
  EXPECT_EQ(f.Objects[wall].TargetFlag, 1);
  EXPECT_FALSE(HasOwnObjectAt(f, 30, 30, 2));
  // TargetMark is still set on the cell, so the change of action mode alone clears the flag.
  f.CommandState.OwnActionMode() = 1;
  MarkObjectTargets(f, 30, 30);
  EXPECT_EQ(f.Objects[wall].TargetFlag, 0);
  // The wall hides the own fighter standing behind it.
  f.Own().Row = 27;
  f.Own().Column = 27;
  UpdateObjectObscuring(f);
  EXPECT_EQ(f.Objects[wall].Frame, 1);
  f.Own().Row = 50;
  UpdateObjectObscuring(f);
  EXPECT_EQ(f.Objects[wall].Frame, 0);
  // Only the anchor passes here: (29,30) belongs to the wall's footprint and is still refused,
  // unlike in the hover check above.
  EXPECT_TRUE(IsObjectCell(f, wall, 30, 30));
  EXPECT_FALSE(IsObjectCell(f, wall, 29, 30));
}

TEST_F(SiegeTest, OwnObjectsCloseReachAndCoreNeighboursAreMarked) {
  const int32_t core = Building(44005, 30, 30, 1, 1);
  const int32_t near = Building(45001, 33, 34, 1, 1);
  const int32_t far = Building(45001, 40, 30, 1, 1);
  const int32_t trap = Building(46001, 31, 29, 1, 1);
  TBX_Fight& f = Field(5, 1000, 120);
  PrepareSiegeField(f);
  // Ring-1 cells holding an own object (not a trap) get 100 in the reach
  // field.
  MarkReachAround(f, 30, 29, 1, 2, 0);
  EXPECT_EQ(ReachCost(f, 30, 30), 100);
  EXPECT_EQ(ReachCost(f, 31, 29), f.Walk(31, 29).CellLevel);
  // For camp 2 the core is not an own object, so its cell does not get the 100.
  MarkReachAround(f, 30, 29, 2, 2, 0);
  EXPECT_NE(ReachCost(f, 30, 30), 100);
  // The core anchor, and the objects within five rows and columns beyond it.
  MarkObjectsNearCore(f);
  EXPECT_EQ(screen.CoreAnchorRow, 30);
  EXPECT_EQ(screen.CoreCounter, 1);
  MarkObjectsNearCore(f);
  EXPECT_EQ(screen.CoreFound, 1);
  // From the anchor (30,30) the wall at (33,34) is 3 rows and 4 columns on, within five. The one
  // at (40,30) is 10 rows on, and the trap's column 29 lies before the anchor.
  EXPECT_EQ(f.Objects[near].HitFlag, 1);
  EXPECT_EQ(f.Objects[far].HitFlag, 0);
  EXPECT_EQ(f.Objects[trap].HitFlag, 0);
  EXPECT_EQ(f.Objects[core].HitFlag, 1);
  // Area targets: enemy objects on area-marked cells, cleared again.
  f.Own().Camp = 2;
  f.Cell(40, 30).AreaMark = 1;
  MarkObjectAreaTargets(f, 40, 30);
  EXPECT_EQ(f.Objects[far].Attackable, 1);
  ClearObjectAreaTargets(f);
  EXPECT_EQ(f.Objects[far].Attackable, 0);
  EXPECT_FALSE(IsAreaItemCell(f, 40, 30));  // kind 5 has no area items
}

// The battle kind decides what taking an item does: kind 7 leaves 24025 in the cell, while kind 11
// empties the cell that held 40422.
TEST_F(RulesTest, BattleItemsOfOtherKinds) {
  TBX_Fight& f = Field(7, 1000, 50);
  // Kind 7 records the spot on taking as on placing.
  f.Cell(8, 9).CellItem = 24025;
  OnBattleItemTaken(f, 8, 9);
  EXPECT_EQ(f.TallyRow, 8);
  EXPECT_EQ(f.TallyColumn, 9);
  EXPECT_EQ(f.Cell(8, 9).CellItem, 24025);
  screen.EndBattle();
  TBX_Fight& g = Field(11, 1000, 50);
  g.Cell(5, 6).CellItem = 40422;
  OnBattleItemPlaced(g, 5, 6);
  EXPECT_EQ(g.GoalRow2, 5);
  EXPECT_EQ(g.GoalColumn2, 6);
  OnBattleItemTaken(g, 5, 6);
  EXPECT_EQ(g.Cell(5, 6).CellItem, 0);
  // Item and battle kind already fit, so the first answer is false just for want of the area mark.
  g.Cell(7, 7).CellItem = 40941;
  EXPECT_FALSE(IsAreaItemCell(g, 7, 7));
  g.Cell(7, 7).AreaMark = 1;
  EXPECT_TRUE(IsAreaItemCell(g, 7, 7));
}

}  // namespace
