// The NPC's action on its target: act or approach by distance, reach and
// shape, the forced targets, the action kind and art, and the act command.
#include <gtest/gtest.h>

#include "battle/bx_steps.h"
#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_npc.h"
#include "res/npc_table.h"
#include "rules_fixture.h"
#include "windows/vrn_kfmanager.h"

using namespace battle_rules;

namespace {

constexpr int32_t kActRecord = 9001;

class NpcActTest : public RulesTest {
 protected:
  NpcActTest() {
    saved_ = NpcTable[kActRecord];
    NpcTable[kActRecord] = NpcRecord{};
    NpcMoveExecutor = [this](TBX_Fight&, int32_t s, int32_t r, int32_t c) { moves.push_back({s, r, c}); };
  }
  ~NpcActTest() override {
    NpcMoveExecutor = ExecuteNpcMove;
    NpcTable[kActRecord] = saved_;
    KFData = nullptr;
  }
  NpcRecord& Record() { return NpcTable[kActRecord]; }
  // An NPC of camp 2 at (20, 20) with a reach, a shape and its record.
  Human& Actor(TBX_Fight& f, int32_t kind, uint8_t reach, int32_t shape) {
    Human& n = Npc(0, kind, 2);
    n.Row = n.Column = 20;
    n.RosterIndex = kActRecord;
    n.TargetSlot = -1;
    n.BehaviourCopy[kReach] = reach;
    n.MoveStyle = shape;
    n.Gauge = 35;
    f.ThinkerFlag = 1;
    return n;
  }
  // An enemy person in slot 1 at (row, column), already the NPC's target
  // since the step before; its combined-list index is 1.
  int32_t Enemy(TBX_Fight& f, uint8_t row, uint8_t column) {
    Human& p = Person(1, 900, 1);
    p.Row = row;
    p.Column = column;
    f.RebuildFighterIndex();
    f.Npcs[0].TargetTable = 1;
    f.Npcs[0].TargetSlot = 1;
    return 1;
  }
  struct Move {
    int32_t slot, row, column;
  };
  std::vector<Move> moves;

 private:
  NpcRecord saved_;
};

TEST_F(NpcActTest, ReachAndShapeChooseActOrApproach) {
  struct Case {
    const char* what;
    uint8_t reach;
    int32_t shape;
    uint8_t row, column;
    bool acts;
  };
  const Case cases[] = {
      {"distance 0, shape 0", 3, 0, 20, 20, false},
      {"in reach, shape 0", 3, 0, 20, 23, true},
      {"in reach, shape 5", 3, 5, 22, 20, true},
      {"shape 2, 4 along the row", 5, 2, 20, 24, true},
      {"shape 2, 4 along the column", 5, 2, 24, 20, true},
      {"shape 2, 4 diagonally", 5, 2, 22, 22, false},
      {"beyond reach", 3, 0, 20, 24, false},
  };
  for (const Case& c : cases) {
    TBX_Fight& f = Field(3);
    Actor(f, 1234, c.reach, c.shape);
    const int32_t e = Enemy(f, c.row, c.column);
    Drain();
    moves.clear();
    script = {2, 0};  // approach: column + 1, row - 1
    RunNpcAction(f, 0, e, 99);
    const std::vector<int> sent = SentTypes();
    if (c.acts) {
      EXPECT_EQ(sent, std::vector<int>{215}) << c.what;
      EXPECT_TRUE(moves.empty()) << c.what;
    } else {
      EXPECT_TRUE(sent.empty()) << c.what;
      ASSERT_EQ(moves.size(), 1u) << c.what;
      EXPECT_EQ(moves[0].row, c.row - 1) << c.what;
      EXPECT_EQ(moves[0].column, c.column + 1) << c.what;
    }
    screen.EndBattle();
  }
}

TEST_F(NpcActTest, RootedEscapersAndSafeZones) {
  TBX_Fight& f = Field(3);
  Human& n = Actor(f, 1234, 3, 0);
  const int32_t e = Enemy(f, 20, 25);
  // A rooted or staying NPC out of reach does nothing.
  for (int byte : {kRooted, kStays}) {
    n.BehaviourCopy[byte] = 1;
    drawRanges.clear();
    RunNpcAction(f, 0, e, 99);
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(drawRanges.empty());
    n.BehaviourCopy[byte] = 0;
  }
  // An escape-capable NPC in reach with shape 0 approaches instead.
  f.People[1].Column = 22;
  f.RebuildFighterIndex();
  n.EscapeCapable = 1;
  Drain();
  RunNpcAction(f, 0, e, 99);
  EXPECT_EQ(moves.size(), 1u);
  EXPECT_TRUE(SentTypes().empty());
  screen.EndBattle();

  // Siege kinds: an NPC or a target in the safe zone (rows beyond 89) is
  // approached, not struck.
  struct Zone {
    uint8_t npcRow, enemyRow;
    bool acts;
  };
  for (const Zone& z : {Zone{95, 93, false}, Zone{88, 90, false}, Zone{86, 88, true}}) {
    TBX_Fight& g = Field(5, 1000, 120);
    Human& m = Actor(g, 1234, 3, 0);
    m.Row = z.npcRow;
    const int32_t t = Enemy(g, z.enemyRow, 20);
    moves.clear();
    RunNpcAction(g, 0, t, 99);
    EXPECT_EQ(moves.empty(), z.acts) << int(z.npcRow) << " " << int(z.enemyRow);
    screen.EndBattle();
  }
}

TEST_F(NpcActTest, PlainAttackKindsByTheRecordValues) {
  struct Case {
    int32_t kind;
    uint16_t p, q, w;
    uint8_t weaponClass;
    int32_t action, move;
  };
  const Case cases[] = {
      {1234, 5, 5, 5, 1, 2, 800101},   // equal values, kind up to 56000: 2
      {56000, 5, 5, 5, 4, 2, 800201},  // (the weapon class gives the move)
      {56001, 5, 5, 5, 1, 4, 801401},  // above 56000: 4
      {1234, 9, 5, 5, 0, 5, 800901},   // P largest
      {1234, 5, 5, 9, 0, 4, 801401},   // W largest
      {1234, 5, 9, 5, 0, 2, 801201},   // Q largest, bare hands
      {56001, 5, 9, 5, 0, 2, 801201},  // Q largest above 56000: the drawn kind stays
  };
  for (const Case& c : cases) {
    TBX_Fight& f = Field(3);
    Human& n = Actor(f, c.kind, 3, 0);
    Record().SetU16(109, c.p);
    Record().SetU16(119, c.q);
    Record().SetU16(121, c.w);
    Record().SetU8(81, c.weaponClass);
    const int32_t e = Enemy(f, 20, 22);
    script = {0};  // the drawn action kind: 2
    RunNpcAction(f, 0, e, 99);
    EXPECT_EQ(n.ActionCode, c.action) << c.kind << " " << c.p << "/" << c.q << "/" << c.w;
    EXPECT_EQ(n.MoveId, c.move) << c.kind << " " << c.p << "/" << c.q << "/" << c.w;
    screen.EndBattle();
  }
}

TEST_F(NpcActTest, ANewActionSetsItsCellsAndAPendingOneOnlyTurns) {
  TBX_Fight& f = Field(3);
  Human& n = Actor(f, 1234, 3, 0);
  Record().SetU16(119, 9);
  const int32_t e = Enemy(f, 20, 22);
  f.People[1].PosX = 500;
  f.People[1].PosY = 100;
  f.RebuildFighterIndex();
  n.PosX = 100;
  n.PosY = 100;
  n.Direction = 0;
  n.AnimCounter = 7;
  Drain();
  RunNpcAction(f, 0, e, 99);
  EXPECT_EQ(SentTypes(), std::vector<int>{215});
  EXPECT_EQ(n.ActionCode, 2);
  EXPECT_EQ(n.ActionStage, 1);
  EXPECT_EQ(n.AnimCounter, 0);
  EXPECT_EQ(n.Gauge, 0);
  EXPECT_EQ(n.SecondRow, 20);
  EXPECT_EQ(n.SecondColumn, 22);
  EXPECT_EQ(n.AreaColumn, 22);
  // A plain attack starts from the target cell.
  EXPECT_EQ(n.AimRow, 20);
  EXPECT_EQ(n.AimColumn, 22);
  const uint8_t facing = n.Direction;

  // Pending: the NPC turns to the target's new place and sends 215 again
  // with its gauge untouched.
  n.Gauge = 20;
  f.People[1].PosX = 100;
  f.People[1].PosY = 400;
  f.RebuildFighterIndex();
  RunNpcAction(f, 0, e, 99);
  EXPECT_EQ(SentTypes(), std::vector<int>{215});
  EXPECT_EQ(n.Gauge, 20);
  EXPECT_NE(n.Direction, facing);

  // Walking (action 1) is no act: it turns but sends nothing.
  n.ActionCode = 1;
  RunNpcAction(f, 0, e, 99);
  EXPECT_TRUE(SentTypes().empty());

  // Passive, or waiting for a hit before being provoked: only turning.
  n.ActionCode = 0;
  for (auto [byte, value] : {std::pair{kPassive, 1}, std::pair{kWaitsForHit, 1}, std::pair{kWaitsForHit, 2}}) {
    n.BehaviourCopy[byte] = static_cast<uint8_t>(value);
    RunNpcAction(f, 0, e, 99);
    EXPECT_EQ(n.ActionCode, 0);
    EXPECT_TRUE(SentTypes().empty());
    n.BehaviourCopy[byte] = 0;
  }
  n.BehaviourCopy[kWaitsForHit] = 1;
  n.Provoked = 1;
  RunNpcAction(f, 0, e, 99);
  EXPECT_EQ(n.ActionCode, 2);
}

TEST_F(NpcActTest, MartialArtChoice) {
  VRN_KFManager kf;
  KFAtrRecord striking;
  striking.Id = 1234;
  striking.Kind = 1;  // category 1 stops the search
  striking.Category1 = 6;
  kf.Records.push_back(striking);
  KFData = &kf;

  // A table reach of 3 and a target 3 away: the martial-art choice, whatever
  // the fixed action.
  TBX_Fight& f = Field(3);
  Human& n = Actor(f, 1234, 4, 0);
  n.BehaviourCopy[kFixedAction] = 2;
  f.Behaviour[0].Bytes[kReach] = 3;
  Record().SetArt(1, 1234, 35);
  Record().SetU16(109, 9);
  const int32_t e = Enemy(f, 20, 23);
  RunNpcAction(f, 0, e, 99);
  EXPECT_EQ(n.ActionCode, 3);
  EXPECT_EQ(n.ArtSlot, 0);
  EXPECT_EQ(n.MoveId / 100, 1234);
  EXPECT_EQ(n.MoveLevel, 35);
  EXPECT_EQ(n.ArtCategory, 1);
  EXPECT_EQ(n.ArtTrait, 6);
  // A martial art starts from the NPC's own cell.
  EXPECT_EQ(n.AimColumn, 20);
  EXPECT_EQ(n.SecondColumn, 23);
  EXPECT_EQ(n.AreaColumn, 23);

  // An art without its attribute record runs through all three slots and
  // ends as a plain attack.
  n.ActionCode = 0;
  kf.Records.clear();
  RunNpcAction(f, 0, e, 99);
  EXPECT_EQ(n.ArtSlot, 0);  // slots 1 and 2 are empty: slot 0 again
  EXPECT_EQ(n.ActionCode, 5);
  EXPECT_EQ(n.MoveId, 800901);

  // No art in slot 0: plain attacks, whatever the other slots hold.
  n.ActionCode = 0;
  kf.Records.push_back(striking);
  Record().SetArt(1, 0, 0);
  Record().SetArt(2, 1234, 35);
  RunNpcAction(f, 0, e, 99);
  EXPECT_EQ(n.ActionCode, 5);
  // Internal injury forces the plain attack too.
  n.ActionCode = 0;
  Record().SetArt(1, 1234, 35);
  n.StatusValues[2] = 1;
  RunNpcAction(f, 0, e, 99);
  EXPECT_EQ(n.ActionCode, 5);
}

TEST_F(NpcActTest, ActionRangeAndAreaSize) {
  TBX_Fight& f = Field(3);
  struct Case {
    int32_t kind;
    uint8_t action;
    int32_t level, shape;
    int32_t range, area;
  };
  const Case cases[] = {
      {1234, 2, 10, 7, ReachClass(10, 1), 0}, {1234, 2, 60, 7, ReachClass(60, 1), 1},
      {1234, 4, 10, 7, ReachClass(10, 1), 1}, {1234, 3, 10, 2, ReachClass(10, 1), ReachClass(10, 1)},
      {1234, 3, 10, 4, ReachClass(10, 1), 0}, {44003, 3, 10, 4, 17, 0},
      {41395, 2, 10, 7, 17, 0},               {38520, 2, 10, 7, ReachClass(10, 0), 0},
  };
  for (const Case& c : cases) {
    Human& n = Actor(f, c.kind, 3, c.shape);
    n.ActionCode = c.action;
    n.MoveLevel = static_cast<uint16_t>(c.level);
    SetActionRange(f, 1, 0);
    EXPECT_EQ(n.StyleBase, c.range) << c.kind << " action " << int(c.action);
    EXPECT_EQ(n.StyleBase2, c.area) << c.kind << " action " << int(c.action);
  }
  EXPECT_EQ(f.Behaviour[0].Bytes[kReach], ReachClass(10, 0));  // 38520 writes its reach
  // Kind 44008 always strikes with move 380601 at level 1.
  Human& n = Actor(f, 44008, 3, 0);
  SetActionRange(f, 1, 0);
  EXPECT_EQ(n.MoveId, 380601);
  EXPECT_EQ(n.MoveLevel, 1);
  // A linked guardian covers an area of 1.
  Human& g = Actor(f, 38179, 3, 7);
  g.ActionCode = 2;
  g.MoveLevel = 10;
  g.MasterSlot = 0;
  SetActionRange(f, 1, 0);
  EXPECT_EQ(g.StyleBase2, 1);
}

TEST_F(NpcActTest, ForcedTargetsAndTheLineTestOfSiegeTargets) {
  // Battle kind 13 number 136: every NPC outside camp 1 but kind 58130 aims
  // at the first list entry; the distance is measured to it.
  TBX_Fight& f = Field(13, 136);
  Human& n = Actor(f, 1234, 3, 0);
  f.Own().Row = 20;
  f.Own().Column = 22;
  const int32_t e = Enemy(f, 20, 40);
  RunNpcAction(f, 0, e, 99);
  EXPECT_EQ(n.TargetSlot, 0);
  EXPECT_EQ(n.TargetTable, 1);
  EXPECT_EQ(n.ActionCode, 2);
  screen.EndBattle();

  // A stored siege-object target far beyond the fighter list: its distance
  // counts, the line test reads no fighter.
  TBX_Fight& g = Field(5);
  Human& m = Actor(g, 1234, 5, 2);
  g.Objects[1400].InUse = 1;
  g.Objects[1400].Row = 20;
  g.Objects[1400].Column = 24;
  m.TargetTable = 3;
  m.TargetSlot = 1400;
  moves.clear();
  script = {1, 1};
  RunNpcAction(g, 0, 1400, 99);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].row, 20);
  EXPECT_EQ(moves[0].column, 24);
  screen.EndBattle();

  // Battle kind 3, numbers 19002 and 19003: the marked objective.
  TBX_Fight& h = Field(3, 19002);
  Human& o = Actor(h, 1234, 3, 0);
  Human& goal = Person(2, 902, 1);
  goal.Row = 20;
  goal.Column = 21;
  goal.ObjectiveMark = 1;
  const int32_t far = Enemy(h, 20, 30);
  RunNpcAction(h, 0, far, 99);
  EXPECT_EQ(o.TargetSlot, 2);
  EXPECT_EQ(o.ActionCode, 2);
  screen.EndBattle();

  // Battle 1713200: boss 60721 goes for the leader of its own damage table,
  // not the nearer enemy nor the leader of another boss's table.
  TBX_Fight& b = Field(14, 1713200);
  Human& boss = Actor(b, 60721, 3, 0);
  Human& top = Person(2, 902, 1);
  top.Row = 20;
  top.Column = 21;
  b.BossDamage[0].LeaderId = 900;
  b.BossDamage[1].LeaderId = 902;
  const int32_t other = Enemy(b, 20, 30);
  RunNpcAction(b, 0, other, 99);
  EXPECT_EQ(boss.TargetSlot, 2);
  EXPECT_EQ(boss.TargetTable, 1);
}

TEST_F(NpcActTest, JoiningEscapersLearnTheirNearestEscapeCell) {
  TBX_Fight& f = Field(3, 1000, 100);
  f.Walk(10, 10).FleePoint = 1;
  f.Walk(30, 30).FleePoint = 1;
  struct Case {
    int32_t kind;
    uint8_t row, column;
    uint8_t capable;
    int32_t fleeRow, fleeColumn;
  };
  const Case cases[] = {
      {40118, 20, 21, 1, 30, 30},  // 19 against 21
      {40116, 20, 20, 1, 10, 10},  // a tie: the first in row order
      {40122, 20, 20, 1, 10, 10},
      {40123, 20, 20, 0, 0, 0},    // no other kind escapes
      {1234, 20, 20, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Human& n = Npc(0, c.kind, 2);
    n.Row = c.row;
    n.Column = c.column;
    n.EscapeCapable = 0;
    n.Escaped = 1;
    n.FleeRow = n.FleeColumn = 0;
    InitAndCopyFighterAI(f, 0);  // every join passes here
    EXPECT_EQ(n.EscapeCapable, c.capable) << c.kind;
    EXPECT_EQ(n.FleeRow, c.fleeRow) << c.kind;
    EXPECT_EQ(n.FleeColumn, c.fleeColumn) << c.kind;
    if (c.capable != 0) {
      EXPECT_EQ(n.Escaped, 0) << c.kind;
    }
  }
  // No escape cell within 99 steps: an ordinary fighter.
  f.Walk(10, 10).FleePoint = 0;
  f.Walk(30, 30).FleePoint = 0;
  Human& n = Npc(0, 40118, 2);
  n.EscapeCapable = 0;
  InitAndCopyFighterAI(f, 0);
  EXPECT_EQ(n.EscapeCapable, 0);
}

}  // namespace
