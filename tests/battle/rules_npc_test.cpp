// The thinker's NPC decisions: who decides, whether an NPC acts or rests,
// and which fighter it chooses.
#include "battle/bx_steps.h"
#include <gtest/gtest.h>

#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_npc.h"
#include "rules_fixture.h"

using namespace battle_rules;

class NpcTest : public RulesTest {
 protected:
  // The decisions are seen by where they aim: the executor only records the
  // destination (the fight's own executor is tested with the NPC loop).
  NpcTest() {
    NpcMoveExecutor = [](TBX_Fight& f, int32_t s, int32_t r, int32_t c) {
      f.Npcs[s].MoveRow = static_cast<uint8_t>(r);
      f.Npcs[s].MoveColumn = static_cast<uint8_t>(c);
    };
  }
  ~NpcTest() override { NpcMoveExecutor = ExecuteNpcMove; }
  // An NPC of camp 2 at (20, 20) that sees 20 cells, picks targets and
  // chases up to 20 cells.
  Human& Thinker(int32_t slot, int32_t kind, uint8_t tactic = 0) {
    Human& n = Npc(slot, kind, 2);
    n.Row = n.Column = 20;
    n.TargetSlot = -1;
    n.NpcBehaviour = tactic;
    n.BehaviourCopy[kSight] = 20;
    n.BehaviourCopy[kPicksTargets] = 1;
    n.BehaviourCopy[kChaseLimit] = 20;
    return n;
  }
  // An enemy person (camp 1) at a distance along the row.
  Human& Enemy(int32_t slot, int32_t distance, int32_t life = 100) {
    Human& p = Person(slot, 900 + slot, 1);
    p.Row = 20;
    p.Column = static_cast<uint8_t>(20 + distance);
    p.Life = life;
    return p;
  }
  int32_t Choose(TBX_Fight& f, int32_t slot) {
    f.RebuildFighterIndex();
    int32_t d = -1;
    const int32_t r = ChooseNpcTarget(f, slot, d);
    lastDistance = d;
    return r;
  }
  int32_t lastDistance = 0;
};

TEST_F(NpcTest, NearestWeakestAndStrongestScans) {
  TBX_Fight& f = Field(3);
  f.Own().Camp = 3;  // an enemy too, but out of sight
  f.Own().Row = f.Own().Column = 90;
  Enemy(1, 5);
  Enemy(2, 5);
  Thinker(0, 1234);
  EXPECT_EQ(Choose(f, 0), 2);  // a tie goes to the later entry
  EXPECT_EQ(lastDistance, 5);
  EXPECT_EQ(f.Npcs[0].TargetTable, 1);

  // Tactic 1 over (3, 50), (2, 80), (4, 10) keeps the first.
  screen.EndBattle();
  TBX_Fight& g = Field(3);
  g.Own().Camp = 2;
  Enemy(1, 3, 50);
  Enemy(2, 2, 80);
  Enemy(3, 4, 10);
  Thinker(0, 1234, 1);
  EXPECT_EQ(Choose(g, 0), 1);
  EXPECT_EQ(lastDistance, 3);
  // Tactic 2: the strongest within reach of the best distance so far.
  g.Npcs[0].NpcBehaviour = 2;
  EXPECT_EQ(Choose(g, 0), 2);
  EXPECT_EQ(lastDistance, 2);
}

TEST_F(NpcTest, LargeEnemiesCountNearerAndLimitsDrop) {
  TBX_Fight& f = Field(3);
  f.Own().Camp = 2;
  Enemy(1, 3);
  Human& big = Npc(1, 50001, 1);
  big.Row = 20;
  big.Column = 30;  // distance 10 counts as 2
  Thinker(0, 1234);
  EXPECT_EQ(Choose(f, 0), f.PeopleHighWater + 1);
  EXPECT_EQ(lastDistance, 2);
  EXPECT_EQ(f.Npcs[0].TargetTable, 2);
  // Within sight but beyond the chase limit: nothing; not picking: nothing.
  f.Npcs[0].BehaviourCopy[kChaseLimit] = 5;
  EXPECT_EQ(Choose(f, 0), -1);
  f.Npcs[0].BehaviourCopy[kChaseLimit] = 20;
  f.Npcs[0].BehaviourCopy[kPicksTargets] = 0;
  EXPECT_EQ(Choose(f, 0), -1);
}

TEST_F(NpcTest, OldTargetsAreKeptOrDroppedAndRuleModesFilter) {
  TBX_Fight& f = Field(3);
  f.Own().Camp = 2;
  Human& far = Enemy(1, 40);
  Enemy(2, 4);
  Human& n = Thinker(0, 1234);
  // Out of sight, the old target is kept.
  n.TargetSlot = 1;
  n.TargetTable = 1;
  n.BehaviourCopy[kChaseLimit] = 60;
  f.People[2].InUse = 0;
  EXPECT_EQ(Choose(f, 0), 1);
  // A fallen old target gives none this step, though another is in sight.
  f.People[2].InUse = 1;
  far.Down = 1;
  EXPECT_EQ(Choose(f, 0), -1);
  EXPECT_EQ(n.TargetSlot, -1);
  EXPECT_EQ(Choose(f, 0), 2);

  // Rule mode 1 skips enemies at life 1; rule mode 2 finds no candidate.
  f.People[2].Life = 1;
  f.LoseRules.Raw[16] = 1;
  n.TargetSlot = -1;
  EXPECT_EQ(Choose(f, 0), -1);
  f.People[2].Life = 50;
  EXPECT_EQ(Choose(f, 0), 2);
  f.LoseRules.Raw[16] = 2;
  n.TargetSlot = -1;
  EXPECT_EQ(Choose(f, 0), -1);
}

TEST_F(NpcTest, PartnerOverrides) {
  TBX_Fight& f = Field(3);
  f.Own().Camp = 2;
  Human& guide = Npc(5, 60445, 2);
  guide.Row = 20;
  guide.Column = 29;  // 9 away
  Human& n = Thinker(0, 60442);
  const int32_t guideIndex = f.PeopleHighWater + 5;
  EXPECT_EQ(Choose(f, 0), guideIndex);
  EXPECT_EQ(n.BehaviourCopy[kPassive], 1);
  EXPECT_EQ(f.Behaviour[0].Bytes[kPassive], 1);
  guide.Column = 28;
  n.TargetSlot = -1;
  EXPECT_EQ(Choose(f, 0), -1);
  EXPECT_EQ(n.BehaviourCopy[kPassive], 0);

  // Battle kind 14, battle 127501: kind 58189 follows 58191.
  screen.EndBattle();
  TBX_Fight& g = Field(14, 127501);
  g.Own().Camp = 2;
  Human& partner = Npc(3, 58191, 2);
  partner.Row = 21;
  partner.Column = 20;
  Thinker(0, 58189);
  EXPECT_EQ(Choose(g, 0), g.PeopleHighWater + 3);
}

TEST_F(NpcTest, OnlyTheThinkerOrTheProxyOwnerDecides) {
  struct Case {
    uint8_t thinker;
    int32_t kind, owner, ownLife;
    bool decides;
  };
  const Case cases[] = {
      {1, 1234, 0, 100, true},         {0, 1234, 0, 100, false},
      {0, 38179, kOwnId, 2, true},     {0, 38179, kOwnId, 1, false},
      {1, 38179, kOwnId + 1, 100, false}, {1, 38179, kOwnId, 100, true},
  };
  for (const Case& c : cases) {
    TBX_Fight& f = Field(3);
    f.ThinkerFlag = c.thinker;
    f.Own().Life = c.ownLife;
    Human& n = Thinker(0, c.kind);
    n.OwnerId = c.owner;
    n.MasterSlot = -1;
    n.Gauge = 35;
    drawRanges.clear();
    script = {1};  // acts
    ThinkNpc(f, 0);
    EXPECT_EQ(!drawRanges.empty(), c.decides) << c.kind << " thinker " << int(c.thinker);
    screen.EndBattle();
  }
}

TEST_F(NpcTest, ActChanceGaugeRuleModeAndWaits) {
  TBX_Fight& f = Field(3);
  f.ThinkerFlag = 1;
  Human& n = Thinker(0, 1234);
  n.Gauge = 35;
  // High-water 1: 2 in 5.
  script = {2};
  ThinkNpc(f, 0);
  ASSERT_FALSE(drawRanges.empty());
  EXPECT_EQ(drawRanges[0], 5);
  f.NpcHighWater = 50;
  drawRanges.clear();
  ThinkNpc(f, 0);
  EXPECT_EQ(drawRanges[0], 10);
  f.NpcHighWater = 1;

  // Nothing draws: gauge not full, busy, waiting, rule mode 2.
  const auto quiet = [&](auto change, auto undo) {
    change();
    drawRanges.clear();
    ThinkNpc(f, 0);
    EXPECT_TRUE(drawRanges.empty());
    undo();
  };
  quiet([&] { n.Gauge = 34; }, [&] { n.Gauge = 35; });
  quiet([&] { n.Busy = 1; }, [&] { n.Busy = 0; });
  quiet([&] { f.ResultCode = 6; }, [&] { f.ResultCode = 0; });
  quiet([&] { f.LoseRules.Raw[16] = 2; }, [&] { f.LoseRules.Raw[16] = 0; });
  quiet([&] { f.LoseRules.Raw[16] = 1; f.ResultCode = 22; }, [&] { f.LoseRules.Raw[16] = 0; f.ResultCode = 0; });

  // Battle kind 29: only kind 60991 acts.
  f.BattleKind = 29;
  EXPECT_FALSE(NpcWillAct(f, 0));
  n.Number = 60991;
  EXPECT_TRUE(NpcWillAct(f, 0));
}

TEST_F(NpcTest, RestingHurtNpcsAndTheProxy) {
  TBX_Fight& f = Field(3);
  f.ThinkerFlag = 1;
  Human& n = Thinker(0, 1234, 3);
  // At full life no draw is below MaxLife div (Life + 1).
  for (int32_t r = 0; r < 9; ++r) {
    script = {r};
    EXPECT_FALSE(NpcWantsRest(f, 0));
  }
  n.Life = 10;  // 100 div 11 = 9: every draw 1..8 rests
  script = {7};
  EXPECT_TRUE(NpcWantsRest(f, 0));
  n.StatusValues[8] = 1;  // bleeding
  EXPECT_FALSE(NpcWantsRest(f, 0));
  n.StatusValues[8] = 0;
  n.NpcBehaviour = 0;
  script = {1};  // five in six say no
  EXPECT_FALSE(NpcWantsRest(f, 0));

  n.Gauge = 35;
  n.NpcBehaviour = 3;
  script = {0, 0};  // acts, rests with r = 1
  Drain();
  ThinkNpc(f, 0);
  EXPECT_EQ(SentTypes(), std::vector<int>{222});
  EXPECT_EQ(n.Gauge, 0);
  EXPECT_EQ(n.ActionResult, 0);

  // The own proxy, linked and its owner calm, rests whenever it decides.
  Human& p = Thinker(1, 38179);
  p.OwnerId = kOwnId;
  p.MasterSlot = 0;
  p.Gauge = 35;
  f.Own().Gauge = 30;
  script = {0};
  ThinkNpc(f, 1);
  EXPECT_EQ(SentTypes(), std::vector<int>{222});
  EXPECT_EQ(p.Gauge, 0);
  EXPECT_EQ(f.Own().Gauge, 0);
  // Its owner confused: nine in ten say no.
  f.Own().StatusValues[10] = 3;
  script = {4};
  EXPECT_FALSE(ProxyWantsRest(f, 1));
}

TEST_F(NpcTest, ThinkingRecordsTheTargetAfterActing) {
  TBX_Fight& f = Field(3);
  f.ThinkerFlag = 1;
  f.Own().Camp = 2;
  Enemy(1, 4);
  Human& n = Thinker(0, 1234);
  n.Gauge = 35;
  f.RebuildFighterIndex();
  script = {0, 5};  // acts, five in six: no rest
  ThinkNpc(f, 0);
  EXPECT_EQ(n.TargetSlot, 1);
  EXPECT_EQ(n.TargetTable, 1);
  // Kinds 60725..60734 never take a target.
  n.Number = 60730;
  script = {0};
  ThinkNpc(f, 0);
  EXPECT_EQ(n.TargetSlot, -1);
}

TEST_F(NpcTest, WanderingStaysNearAndWithinTheGrid) {
  TBX_Fight& f = Field(3, 1000, 100);
  Human& n = Thinker(0, 1234);
  n.BehaviourCopy[kRoams] = 1;
  struct Case {
    int32_t kind;
    uint8_t row, column, movePoints;
    std::deque<int32_t> draws;  // m, r for the row, then m, r for the column
    int32_t row2, column2;      // -1: not moved
  };
  const Case cases[] = {
      {1234, 20, 20, 0, {0, 2, 0, 0}, 20, 20},     {1234, 20, 20, 1, {0, 2, 0, 0}, 20, 20},
      {1234, 20, 20, 4, {3, 2, 2, 0}, 23, 18},     {50001, 20, 20, 4, {3, 2}, 20, 23},
      {1234, 0, 20, 4, {3, 0, 0, 1}, -1, -1},      {60730, 20, 20, 4, {0, 1, 0, 1}, 16, 20},
  };
  for (const Case& c : cases) {
    n.Number = c.kind;
    n.Row = c.row;
    n.Column = c.column;
    n.Range = c.movePoints;
    n.MoveRow = n.MoveColumn = 77;
    script = c.draws;
    WanderNpc(f, 0);
    EXPECT_EQ(n.MoveRow, c.row2 < 0 ? 77 : c.row2) << c.kind << " mp " << int(c.movePoints);
    EXPECT_EQ(n.MoveColumn, c.column2 < 0 ? 77 : c.column2) << c.kind << " mp " << int(c.movePoints);
  }
  // Rooted NPCs and NPCs that do not roam stay.
  n.Number = 1234;
  n.Range = 4;
  n.BehaviourCopy[kRooted] = 1;
  drawRanges.clear();
  WanderNpc(f, 0);
  EXPECT_TRUE(drawRanges.empty());
}

TEST_F(NpcTest, AnEscaperWhoseDrawnStepLeavesTheGridStillHeadsForItsCell) {
  TBX_Fight& f = Field(3, 1000, 100);
  Human& n = Thinker(0, 40118);
  n.EscapeCapable = 1;
  n.FleeRow = 5;
  n.FleeColumn = 6;
  NpcMoveStep(f, 0, 255, 7);  // a wander from row 0 wrapped to 255
  EXPECT_EQ(n.MoveRow, 5);
  EXPECT_EQ(n.MoveColumn, 6);
  EXPECT_EQ(n.NpcBehaviour, 7);
  // An ordinary NPC drawn off the grid stays where it is.
  Human& m = Thinker(1, 1234);
  m.MoveRow = m.MoveColumn = 0;
  NpcMoveStep(f, 1, 255, 7);
  EXPECT_EQ(m.MoveRow, 0);
}

TEST_F(NpcTest, EscapersHeadForTheirCellAndLeaveWithoutOwner) {
  TBX_Fight& f = Field(3, 1000, 100);
  Human& n = Thinker(0, 40118);
  n.BehaviourCopy[kRoams] = 1;
  n.Range = 3;
  n.EscapeCapable = 1;
  n.FleeRow = 5;
  n.FleeColumn = 6;
  n.NpcBehaviour = 0;
  n.TargetSlot = 2;
  WanderNpc(f, 0);
  EXPECT_EQ(n.MoveRow, 5);
  EXPECT_EQ(n.MoveColumn, 6);
  EXPECT_EQ(n.NpcBehaviour, 7);
  EXPECT_EQ(n.TargetSlot, -1);
  EXPECT_EQ(n.MaskedAimRow ^ BattleRowMaskOf(f), 5);

  // Standing on an escape cell: with an owner it stays, without it leaves.
  n.ShortName.Set("一个名字很长很长很长的逃兵");
  n.Row = 5;
  n.Column = 6;
  f.Walk(5, 6).FleePoint = 1;
  n.OwnerId = 4711;
  CheckNpcEscaped(f, 0);
  EXPECT_EQ(n.InUse, 1);
  n.OwnerId = 0;
  log.Notices.clear();
  CheckNpcEscaped(f, 0);
  EXPECT_EQ(n.InUse, 0);
  EXPECT_EQ(n.Escaped, 1);
  EXPECT_EQ(n.EscapeCapable, 0);
  EXPECT_EQ(n.NpcBehaviour, 7);
  ASSERT_EQ(log.Notices.size(), 1u);
  // The short name keeps 20 bytes, so the notice is exactly 24.
  EXPECT_EQ(log.Notices[0].Text, std::string("一个名字很长很长很长") + "逃跑");
  // Other kinds never escape.
  Human& m = Thinker(1, 40123);
  m.EscapeCapable = 1;
  m.Row = 5;
  m.Column = 6;
  CheckNpcEscaped(f, 1);
  EXPECT_EQ(m.InUse, 1);
}
