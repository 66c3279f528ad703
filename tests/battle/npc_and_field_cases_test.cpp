// Cases for the NPC behaviour records and decisions, the siege zones and
// objects, and the preparation of the battle field, written from the rules'
// own words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_field.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_npc.h"
#include "battle/rules/rules_proxy.h"
#include "battle/rules/rules_siege.h"
#include "battle/rules/rules_special_cells.h"
#include "battle/rules/rules_zones.h"
#include "features/housing/tev_kdraw.h"
#include "res/npc_table.h"
#include "rules_fixture.h"
#include "windows/vrn_kfmanager.h"

namespace {

using namespace battle_rules;

// ---- behaviour records ------------------------------------------------------------

class BehaviourCases : public RulesTest {
 protected:
  // Row of the global NpcTable that these cases borrow. Fighters are pointed at it through
  // RosterIndex, so the expected bytes come from the battle, kind and tactic rules and not from
  // loaded data.
  static constexpr int32_t kRecord = 9150;
  BehaviourCases() {
    // NpcTable outlives the test, so the row is saved before it is blanked. The destructor puts it
    // back, which also happens when an assertion ends the body early.
    saved_ = NpcTable[kRecord];
    NpcTable[kRecord] = NpcRecord{};  // value 0 at offset 73: reach 1
  }
  ~BehaviourCases() override { NpcTable[kRecord] = saved_; }

 private:
  NpcRecord saved_;
};

// The rows below fill this by position, so the field order matters: sight, roams, reach, rooted,
// passive, picks, waits, chase. The fixed action, stays and reserved bytes are left out because no
// row varies them; the loop checks them against constants.
struct Expected {
  uint8_t sight, roams, reach, rooted, passive, picks, waits, chase;
};
// The outcome for a blank record when no preset, kind row or tactic applies. Rows that use it
// prove that a neighbouring kind, battle number or owner does not match a rule.
constexpr Expected kDefaults{20, 1, 1, 0, 0, 1, 0, 20};

TEST_F(BehaviourCases, BattlePresetsKindRowsAndTactics) {
  // The tactic appears twice because building the record can rewrite it: kind 58140 comes in with
  // 2 and ends with 0, kind 58120 comes in with 0 and ends with 8, and kind 58097 ends with 1.
  struct Case {
    uint8_t kind;
    int32_t number, npcKind;
    uint8_t tactic;
    int32_t owner;
    Expected e;
    uint8_t tacticAfter;
  };
  // Later rules overwrite earlier ones byte by byte. Kind 39783 alone gives sight 30, reach 6 and
  // rooted 1. Tactic 6 turns that into sight 2, reach 1 and rooted 0, while tactic 3 in battle
  // kind 29 gives sight 40 and reach 1 but leaves rooted at 1. A change in the order of the rules
  // shows up in these mixed rows.
  const Case cases[] = {
      // battle presets
      {14, 211600, 60701, 0, 0, {20, 1, 1, 1, 1, 1, 0, 20}, 0},
      {14, 211601, 60701, 0, 0, kDefaults, 0},
      {14, 1713400, 60730, 0, 0, {20, 1, 1, 0, 1, 1, 0, 20}, 0},
      {14, 1713400, 60736, 0, 0, {40, 1, 5, 0, 0, 1, 0, 30}, 0},
      {14, 1000, 58140, 2, 0, {20, 1, 8, 1, 0, 1, 0, 20}, 0},  // tactic reset to 0: no tactic preset
      {14, 1000, 58120, 0, 0, {20, 0, 0, 0, 1, 0, 0, 1}, 8},   // tactic 8 preset
      {13, 1000, 57017, 0, 0, {1, 0, 1, 1, 1, 1, 0, 1}, 0},
      {13, 1000, 58097, 0, 0, {35, 1, 5, 0, 0, 1, 0, 30}, 1},
      {13, 1000, 58060, 0, 0, kDefaults, 0},
      {3, 1000, 57017, 0, 0, kDefaults, 0},  // the kind-13 preset only in kind 13
      {19, 1000, 60853, 0, 0, {20, 1, 1, 1, 1, 1, 0, 20}, 0},
      {19, 1000, 60880, 0, 0, {1, 0, 0, 1, 1, 0, 0, 1}, 0},
      // kind rows
      {3, 1000, 42102, 0, 0, {20, 1, 1, 1, 1, 1, 0, 20}, 0},
      {3, 1000, 60882, 0, 0, {20, 1, 1, 1, 1, 1, 0, 20}, 0},
      {3, 1000, 41395, 0, 0, {20, 1, 17, 1, 0, 1, 0, 20}, 0},
      {3, 1000, 60318, 0, 0, {60, 1, 5, 0, 0, 1, 0, 30}, 0},
      {3, 1000, 60453, 0, 0, {20, 1, 5, 0, 0, 1, 0, 20}, 0},
      {3, 1000, 60445, 0, 0, {1, 0, 0, 1, 1, 0, 0, 1}, 0},
      {3, 1000, 60678, 0, 0, {1, 0, 0, 1, 1, 0, 0, 1}, 0},
      {3, 1000, 40118, 0, 77, {20, 1, 2, 1, 0, 1, 1, 20}, 0},
      {3, 1000, 40118, 0, 0, kDefaults, 0},
      {3, 1000, 40116, 0, 77, kDefaults, 0},  // the row starts at 40117
      {3, 1000, 38179, 0, 0, {30, 1, 1, 0, 0, 1, 0, 20}, 0},
      {3, 1000, 38286, 0, 0, {30, 1, 2, 0, 0, 1, 0, 20}, 0},
      {3, 1000, 39783, 0, 0, {30, 1, 6, 1, 0, 1, 0, 20}, 0},
      {3, 1000, 60237, 0, 0, {30, 1, 1, 0, 1, 1, 0, 20}, 0},
      {3, 1000, 60444, 0, 0, {30, 1, 1, 0, 1, 1, 0, 20}, 0},
      {3, 1000, 60443, 0, 0, {10, 1, 8, 0, 0, 1, 0, 20}, 0},
      {3, 1000, 44002, 0, 0, {60, 1, 3, 0, 0, 1, 0, 10}, 0},
      {3, 1000, 49999, 0, 0, {40, 1, 1, 0, 0, 1, 0, 10}, 0},
      {3, 990300, 50003, 0, 0, {22, 1, 20, 0, 0, 1, 0, 22}, 0},
      {3, 990200, 50002, 0, 0, {23, 1, 23, 0, 0, 1, 0, 23}, 0},
      {3, 990300, 50002, 0, 0, {20, 1, 20, 0, 0, 1, 0, 20}, 0},
      {3, 990200, 50500, 0, 0, kDefaults, 0},
      {3, 1000, 22074, 0, 0, {13, 0, 12, 0, 0, 1, 0, 30}, 0},
      {3, 1000, 22076, 0, 0, {15, 0, 12, 0, 0, 1, 0, 30}, 0},
      {3, 1000, 22085, 0, 0, {14, 0, 12, 0, 0, 1, 0, 30}, 0},
      {3, 1000, 22077, 0, 0, {15, 0, 10, 0, 0, 1, 0, 30}, 0},
      {3, 1000, 22090, 0, 0, {15, 0, 10, 0, 0, 1, 0, 30}, 0},
      {3, 1000, 22108, 0, 0, {40, 1, 1, 0, 0, 1, 0, 20}, 0},
      {3, 1000, 22109, 0, 0, kDefaults, 0},
      // tactics
      {3, 1000, 300, 1, 0, kDefaults, 1},
      {3, 1000, 300, 3, 0, {5, 1, 1, 0, 0, 1, 0, 8}, 3},
      {3, 1000, 300, 5, 0, {4, 1, 1, 0, 0, 1, 0, 4}, 5},
      {3, 1000, 39783, 6, 0, {2, 1, 1, 0, 0, 1, 1, 2}, 6},  // tactic 6 un-roots
      {3, 1000, 300, 7, 0, {20, 1, 0, 0, 1, 0, 0, 20}, 7},
      {3, 1000, 22074, 8, 0, {20, 0, 0, 0, 1, 0, 0, 1}, 8},
      {3, 1000, 300, 9, 0, kDefaults, 9},
      {29, 1000, 300, 7, 0, {40, 1, 0, 0, 1, 0, 0, 40}, 7},
      {29, 1000, 39783, 3, 0, {40, 1, 1, 1, 0, 1, 0, 40}, 3},
  };
  for (const Case& c : cases) {
    // The int() casts matter: a uint8_t streamed as it is prints as a character, which would make
    // the trace of a failing row unreadable.
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " battle " << c.number << " npc " << c.npcKind
                                    << " tactic " << int(c.tactic));
    TBX_Fight& f = Start(c.kind, c.number);
    Human& n = Npc(3, c.npcKind, 2);
    // Record, tactic and owner must be set before InitAndCopyFighterAI, which derives the bytes
    // from them. The owner counts too: kind 40118 waits for a hit and is rooted with owner 77, but
    // gets the defaults with owner 0.
    n.RosterIndex = kRecord;
    n.NpcBehaviour = c.tactic;
    n.OwnerId = c.owner;
    InitAndCopyFighterAI(f, 3);
    // The checks read the fighter's own copy, not the battle's Behaviour table. The decision cases
    // further down show that the two can hold different values for the same NPC.
    const uint8_t* b = n.BehaviourCopy;
    EXPECT_EQ(b[kSight], c.e.sight);
    EXPECT_EQ(b[kRoams], c.e.roams);
    EXPECT_EQ(b[kReach], c.e.reach);
    EXPECT_EQ(b[kFixedAction], 0);
    EXPECT_EQ(b[kRooted], c.e.rooted);
    EXPECT_EQ(b[kPassive], c.e.passive);
    EXPECT_EQ(b[kPicksTargets], c.e.picks);
    EXPECT_EQ(b[kWaitsForHit], c.e.waits);
    EXPECT_EQ(b[kChaseLimit], c.e.chase);
    EXPECT_EQ(b[kStays], 0);
    EXPECT_EQ(b[kReserved12], 100);
    EXPECT_EQ(n.NpcBehaviour, c.tacticAfter);
    // Each row ends its battle, so the next Start begins a new one and nothing set on this fighter
    // carries over.
    screen.EndBattle();
  }
}

// ---- decision step ---------------------------------------------------------------------

TEST_F(RulesTest, ActChanceRangesByBattleAndKind) {
  struct Case {
    uint8_t kind;
    int32_t number, npcKind;
    // In the plain kind-3 rows the range grows with the NPC high-water mark as 5 + mark div 10: 9
    // gives 5, 10 gives 6, 50 gives 10 and 250 gives 30. More NPCs on the field thus means that
    // each acts less often.
    int32_t highWater;
    int32_t range;  // 0: no draw, never acts
  };
  // Rows come in pairs around a rule's edge. Kind 60735 in battle 1713400 draws from 8 and kind
  // 60734 from 3, but 60734 in battle 1713500 is back at 5, so both the battle number and the NPC
  // kind are keys.
  const Case cases[] = {
      {3, 1000, 300, 1, 5},        {3, 1000, 300, 9, 5},        {3, 1000, 300, 10, 6},
      {3, 1000, 300, 50, 10},      {3, 1000, 300, 250, 30},     {14, 1739900, 38779, 1, 0},
      {14, 1739800, 38779, 1, 5},  {14, 1713400, 60735, 1, 8},  {14, 1713400, 60734, 1, 3},
      {14, 1713500, 60734, 1, 5},  {19, 1000, 60268, 1, 8},     {19, 1000, 60326, 1, 20},
      {19, 1000, 60267, 1, 5},     {20, 1000, 60979, 1, 8},     {27, 1000, 60393, 1, 8},
      {20, 1000, 60400, 1, 5},     {21, 1000, 60455, 1, 8},     {21, 1000, 60456, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " battle " << c.number << " npc " << c.npcKind
                                    << " high water " << c.highWater);
    TBX_Fight& f = Start(c.kind, c.number);
    Npc(0, c.npcKind, 2);
    // Written after Npc() so that the row's value is the one NpcWillAct sees, though only slot 0
    // holds an NPC. The largest value, 250, still fits the byte.
    f.NpcHighWater = static_cast<uint8_t>(c.highWater);
    // Both draws are tried because only a 1 lets the NPC act. With draw 1 alone, a rule that acted
    // on every draw would pass as well.
    for (int32_t draw : {1, 2}) {
      // Cleared for each draw so that the size check counts the draws of this one call only. The
      // script supplies the results, and drawRanges records the range that was asked for.
      drawRanges.clear();
      script = {draw};
      const bool acts = NpcWillAct(f, 0);
      if (c.range == 0) {
        EXPECT_FALSE(acts);
      } else {
        // This has to be an ASSERT: the next line indexes drawRanges[0], which is undefined when
        // nothing was drawn.
        ASSERT_EQ(drawRanges.size(), 1u);
        EXPECT_EQ(drawRanges[0], c.range);
        EXPECT_EQ(acts, draw == 1) << "draw " << draw;
      }
    }
    script.clear();
    screen.EndBattle();
  }
}

TEST_F(RulesTest, BattleKind29LetsOnlyKind60991Act) {
  TBX_Fight& f = Start(29);
  Npc(0, 60991, 2);
  Npc(1, 300, 2);
  // A 5 would fail the usual draw, which needs a 1. Kind 60991 acting in spite of it shows that
  // its permission comes from the battle-kind rule and not from luck.
  script = {5, 5, 5};
  EXPECT_TRUE(NpcWillAct(f, 0));
  EXPECT_FALSE(NpcWillAct(f, 1));
}

TEST_F(RulesTest, RestCommandsByKind) {
  struct Case {
    uint8_t kind;
    int32_t npcKind;
    bool sent;
  };
  // Kind 44003 lies between the refused kinds 44002 and 44008 and still rests, so the refusal is a
  // list and not a range. Battle kind 19 refuses even the ordinary kind 300.
  const Case cases[] = {{3, 300, true}, {3, 44001, false}, {3, 44002, false}, {3, 44008, false},
                        {19, 300, false}, {3, 44003, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " npc " << c.npcKind);
    TBX_Fight& f = Start(c.kind);
    Human& n = Npc(2, c.npcKind, 2);
    n.Gauge = 40;
    // Empties what setting up the battle may have queued, so SentTypes lists only what SendNpcRest
    // sends.
    Drain();
    SendNpcRest(f, 2);
    const std::vector<int> types = SentTypes();
    // Sending the rest command spends the gauge at once, from 40 to 0. A refusal must leave it at
    // 40, or an NPC that never rested would still lose its turn.
    if (c.sent) {
      EXPECT_EQ(types, std::vector<int>{222});
      EXPECT_EQ(n.Gauge, 0);
      EXPECT_EQ(n.ActionResult, 0);
    } else {
      EXPECT_TRUE(types.empty());
      EXPECT_EQ(n.Gauge, 40);
    }
    screen.EndBattle();
  }
}

TEST_F(RulesTest, HurtNpcsRestByTheirLifeAndNeverWhileBleedingOrOfExcludedKinds) {
  // Injury and bleeding are separate fields because either one alone forbids resting. The script
  // holds the raw draws for the row.
  struct Case {
    int32_t npcKind;
    uint8_t tactic;
    int32_t life, maxLife;
    int16_t injury, bleeding;
    std::vector<int32_t> script;
    bool rests;
  };
  // Life 9 of 100: 100 div 10 = 10, above every draw in 1..9; life 49:
  // 100 div 50 = 2, above the draw 1 only.
  const Case cases[] = {
      {300, 3, 9, 100, 0, 0, {8}, true},  // tactic 3 skips the five-in-six refusal
      {300, 3, 49, 100, 0, 0, {0}, true},     {300, 3, 49, 100, 0, 0, {1}, false},
      {300, 3, 100, 100, 0, 0, {0}, false},   {48004, 3, 9, 100, 0, 0, {0}, false},
      {44010, 3, 9, 100, 0, 0, {0}, false},   {44003, 3, 9, 100, 0, 0, {0}, false},
      {41391, 3, 9, 100, 0, 0, {0}, false},   {38179, 3, 9, 100, 0, 0, {0}, false},
      {40500, 3, 9, 100, 0, 0, {0}, false},   {300, 3, 9, 100, 1, 0, {0}, false},
      {300, 3, 9, 100, 0, 1, {0}, false},     {44008, 3, 9, 100, 0, 0, {0}, true},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << i++ << " npc " << c.npcKind);
    TBX_Fight& f = Start(3);
    Human& n = Npc(0, c.npcKind, 2);
    n.NpcBehaviour = c.tactic;
    n.Life = c.life;
    n.MaxLife = c.maxLife;
    // StatusValues is indexed by status number: entry 2 is read as the injury and entry 8 as the
    // bleeding. A value of 1 in either is enough to refuse.
    n.StatusValues[2] = c.injury;
    n.StatusValues[8] = c.bleeding;
    script.assign(c.script.begin(), c.script.end());
    (void)f;
    EXPECT_EQ(NpcWantsRest(f, 0), c.rests);
    script.clear();
    screen.EndBattle();
  }
}

TEST_F(RulesTest, DecisionGatesOfKindRuleModeAndWaitCode) {
  struct Case {
    int32_t npcKind;
    uint8_t ruleMode;
    int32_t life;
    uint16_t waitCode;
    bool decides;
  };
  // The wait codes depend on the rule mode: 11 blocks in mode 1 but not in mode 0, whereas 6
  // blocks in mode 0. In mode 1 an NPC with life 1 no longer decides, and one with life 2 does.
  // Mode 3 stops a healthy NPC with no wait code.
  const Case cases[] = {{300, 0, 100, 0, true},   {42102, 0, 100, 0, false}, {300, 1, 100, 0, true},
                        {300, 1, 1, 0, false},    {300, 1, 2, 0, true},      {300, 1, 100, 11, false},
                        {300, 1, 100, 111, false}, {300, 1, 100, 222, false}, {300, 0, 100, 11, true},
                        {300, 0, 100, 6, false},  {300, 3, 100, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.npcKind << " mode " << int(c.ruleMode) << " life " << c.life << " wait "
                                    << c.waitCode);
    TBX_Fight& f = Field(3);
    // The flag is set by hand before the decision. The cases below that run ThinkNpc or
    // RunNpcAction do the same, so a new case should set it too.
    f.ThinkerFlag = 1;
    f.LoseRules.Raw[16] = c.ruleMode;
    f.ResultCode = c.waitCode;
    Human& n = Npc(0, c.npcKind, 2);
    n.Life = c.life;
    n.Gauge = 35;
    n.TargetSlot = -1;
    drawRanges.clear();
    script = {2};  // does not act this step
    ThinkNpc(f, 0);
    // Asking for a draw is the sign that ThinkNpc got past its gates. The scripted 2 then keeps
    // the NPC from acting, so nothing beyond the gates is exercised here.
    EXPECT_EQ(!drawRanges.empty(), c.decides);
    script.clear();
    screen.EndBattle();
  }
}

// Runs decisions without moving anyone. The global move executor is swapped for a recorder, so a
// case can read the destination an NPC chose, and one NpcTable row is borrowed and given back.
class DecisionCases : public RulesTest {
 protected:
  static constexpr int32_t kRecord = 9151;
  DecisionCases() {
    saved_ = NpcTable[kRecord];
    NpcTable[kRecord] = NpcRecord{};
    // The lambda captures this, so it must not stay installed after the fixture is gone. A later
    // test that moved an NPC would then write into a destroyed vector.
    NpcMoveExecutor = [this](TBX_Fight&, int32_t s, int32_t r, int32_t c) { moves.push_back({s, r, c}); };
  }
  ~DecisionCases() override {
    // Puts back ExecuteNpcMove by name, not a saved value, so the fixture relies on that being the
    // executor in place outside these tests.
    NpcMoveExecutor = ExecuteNpcMove;
    NpcTable[kRecord] = saved_;
  }
  // Places an NPC of camp 2 in slot 0 at (20, 20) with no target. Its behaviour bytes are written
  // by hand because InitAndCopyFighterAI is not called here. Cases give distances from column 20:
  // a person in column 23 is 3 away.
  Human& Decider(int32_t kind) {
    Human& n = Npc(0, kind, 2);
    n.Row = n.Column = 20;
    n.RosterIndex = kRecord;
    n.TargetSlot = -1;
    n.Gauge = 35;
    n.BehaviourCopy[kSight] = 20;
    n.BehaviourCopy[kPicksTargets] = 1;
    n.BehaviourCopy[kChaseLimit] = 20;
    n.BehaviourCopy[kReach] = 1;
    return n;
  }
  struct Move {
    int32_t slot, row, column;
  };
  std::vector<Move> moves;

 private:
  NpcRecord saved_;
};

TEST_F(DecisionCases, SiegeAttackersLookForObjectsFirstOthersForFighters) {
  struct Case {
    int32_t npcKind;
    bool object;  // an enemy object stands 5 cells away
    uint8_t targetTable;
    int32_t target;
  };
  // The object is 5 cells away and the person only 3, so a siege attacker that takes the object
  // does so by rule and not by distance. Without an object the same kind 44001 falls back to the
  // person. Kind 47500 ignores the object just as the ordinary kind 300 does.
  const Case cases[] = {{44001, true, 3, 7}, {44008, true, 3, 7}, {44001, false, 1, 1},
                        {47500, true, 1, 1}, {300, true, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.npcKind << " object " << c.object);
    TBX_Fight& f = Field(3);
    f.ThinkerFlag = 1;
    // The own fighter shares the decider's camp and stands far off at (90, 90), so the person in
    // slot 1 is the only enemy fighter that can be chosen.
    f.Own().Camp = 2;
    f.Own().Row = f.Own().Column = 90;
    Human& p = Person(1, 900, 1);
    p.Row = 20;
    p.Column = 23;
    if (c.object) {
      BattleObject& o = f.Objects[7];
      o.InUse = 1;
      o.Kind = 45001;
      o.Template = 5;
      o.Row = 20;
      o.Column = 25;
      o.Depth = o.Width = 1;
      o.Camp = 1;
      // ObjectCount must exceed the highest index in use. The object sits at index 7, so a count
      // of 7 would leave it outside the searched range.
      f.ObjectCount = 8;
    }
    Decider(c.npcKind);
    // Has to come after the fighters are placed, since target searches go through this index and
    // not through the slots directly.
    f.RebuildFighterIndex();
    script = {1};  // acts; every later draw 0
    ThinkNpc(f, 0);
    // A target is a slot together with a table: table 1 is the people, 2 the NPCs and 3 the
    // objects. The same slot number means a different target in each, so both are checked.
    EXPECT_EQ(f.Npcs[0].TargetSlot, c.target);
    EXPECT_EQ(f.Npcs[0].TargetTable, c.targetTable);
    script.clear();
    screen.EndBattle();
  }
}

TEST_F(DecisionCases, PersonOnlyBattlesForceTheStoredTargetAndItsDistance) {
  // The chosen NPC is next to the decider; the first enemy person stands 10
  // cells away. In kind 3 the NPC is struck; in kinds 23 and 31 the stored
  // target becomes the person, too far: the decider approaches the chosen
  // entry (column draw first).
  for (uint8_t kind : {3, 23, 31}) {
    SCOPED_TRACE(int(kind));
    TBX_Fight& f = Field(kind);
    f.ThinkerFlag = 1;
    f.Own().Camp = 2;
    f.Own().Row = f.Own().Column = 90;
    Human& p = Person(1, 900, 1);
    p.Row = 20;
    p.Column = 30;
    Human& foe = Npc(1, 300, 1);
    foe.Row = 20;
    foe.Column = 21;
    Human& n = Decider(300);
    f.RebuildFighterIndex();
    // The fighter index lists the people first and then the NPCs, so NPC slot s is entry
    // PeopleHighWater + s. The foe in slot 1 is therefore PeopleHighWater + 1.
    const int32_t foeIndex = f.PeopleHighWater + 1;
    // Starts out as the NPC table, so the later check for 1 proves that RunNpcAction replaced the
    // stored target.
    n.TargetTable = 2;
    moves.clear();
    Drain();
    script = {0, 2, 0};
    // The last argument is the distance to the entry, 1 for the neighbouring foe. In battle kinds
    // 23 and 31 it is not used as given, or the NPC would strike instead of approaching.
    RunNpcAction(f, 0, foeIndex, 1);
    const std::vector<int> sent = SentTypes();
    if (kind == 3) {
      EXPECT_TRUE(moves.empty());
      // Command 215 is the strike. In kind 3 it is the only message and no move is recorded; the
      // other two kinds give the exact opposite.
      EXPECT_EQ(sent, std::vector<int>{215});
    } else {
      EXPECT_TRUE(sent.empty());
      ASSERT_EQ(moves.size(), 1u);
      EXPECT_EQ(n.TargetTable, 1);
      EXPECT_EQ(n.TargetSlot, 1);
      // first draw 0 gives column 21 - 1, second 2 gives row 20 + 1
      EXPECT_EQ(moves[0].column, 20);
      EXPECT_EQ(moves[0].row, 21);
    }
    script.clear();
    screen.EndBattle();
  }
}

TEST_F(DecisionCases, ActionKindRulesInTheirOrder) {
  // KFData is a global pointer to this local manager. It is cleared at the end of the test, or
  // later code would follow it to a destroyed object.
  VRN_KFManager kf;
  KFAtrRecord striking;
  striking.Id = 1234;
  striking.Kind = 1;  // category 1 ends the art search at the first slot
  kf.Records.push_back(striking);
  KFData = &kf;
  struct Case {
    // Two reaches are in play. tableReach goes into the battle's Behaviour table, while the
    // fighter's own copy is fixed at 4, so the rows show that the choice of action follows the
    // table's value.
    int32_t npcKind;
    uint8_t tableReach, fixed;
    bool art;
    int32_t draw;
    int32_t action;
  };
  // Action 2 is the plain strike and 3 the art. The kind rules come first: 44002 strikes plainly
  // in spite of a fixed 3, and 44005 uses its art though the draw says 2. Having no art overrides
  // them all, so 44005 without one falls back to 2.
  const Case cases[] = {
      {300, 3, 0, true, 0, 3},     // table reach above 2 and a target 3 away
      {300, 2, 0, true, 0, 2},     // table reach 2: the drawn kind
      {300, 0, 0, true, 1, 3},     // drawn 3
      {300, 0, 3, true, 0, 3},     // fixed 3
      {44001, 3, 0, true, 0, 2},   // siege attackers strike plainly
      {44002, 3, 3, true, 0, 2},
      {44005, 0, 0, true, 0, 3},   // buildings use their art
      {44008, 0, 0, true, 0, 3},
      {41392, 0, 0, true, 0, 3},
      {300, 3, 0, false, 0, 2},    // no art: plain
      {44005, 0, 0, false, 0, 2},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << i++ << " npc " << c.npcKind);
    TBX_Fight& f = Field(3);
    f.ThinkerFlag = 1;
    f.Own().Camp = 2;
    f.Own().Row = f.Own().Column = 90;
    // Blanked for every row, because an art given to the previous row would otherwise remain and
    // make the "no art" rows pick action 3.
    NpcTable[kRecord] = NpcRecord{};
    if (c.art) NpcTable[kRecord].SetArt(1, 1234, 35);  // art slot 0
    Human& n = Decider(c.npcKind);
    // With reach 4 the person 3 cells away is within striking distance, so the row tests which
    // action is chosen and not whether the NPC has to approach.
    n.BehaviourCopy[kReach] = 4;
    n.BehaviourCopy[kFixedAction] = c.fixed;
    f.Behaviour[0].Bytes[kReach] = c.tableReach;
    Human& p = Person(1, 900, 1);
    p.Row = 20;
    p.Column = 23;
    f.RebuildFighterIndex();
    n.TargetTable = 1;
    n.TargetSlot = 1;
    script = {c.draw};
    RunNpcAction(f, 0, 1, 3);
    EXPECT_EQ(n.ActionCode, c.action);
    // Decider gives the NPC a gauge of 35. Zero here shows that the action was really carried out
    // and paid for, not just written to ActionCode.
    EXPECT_EQ(n.Gauge, 0);
    script.clear();
    screen.EndBattle();
  }
  // Must happen before kf goes out of scope, since the pointer would dangle from then on.
  KFData = nullptr;
}

// ---- target choice -----------------------------------------------------------------------

class TargetCases : public RulesTest {
 protected:
  // The default chooser: camp 2 at (20, 20), sight and chase limit 20, allowed to pick targets. It
  // returns a reference so that a case can change one byte in the same statement.
  Human& Chooser(int32_t slot, int32_t kind, uint8_t tactic = 0) {
    Human& n = Npc(slot, kind, 2);
    n.Row = n.Column = 20;
    n.TargetSlot = -1;
    n.NpcBehaviour = tactic;
    n.BehaviourCopy[kSight] = 20;
    n.BehaviourCopy[kPicksTargets] = 1;
    n.BehaviourCopy[kChaseLimit] = 20;
    return n;
  }
  Human& PersonAt(int32_t slot, uint8_t camp, int32_t row, int32_t column) {
    // The number is 900 + slot, so every person placed this way has a number of their own and none
    // is confused with another by it.
    Human& p = Person(slot, 900 + slot, camp);
    p.Row = static_cast<uint8_t>(row);
    p.Column = static_cast<uint8_t>(column);
    return p;
  }
  // Rebuilds the index on each call, so a case can edit camps or positions and simply choose
  // again. The result is an entry of the index, not a slot, and the distance goes to the member
  // below.
  int32_t Choose(TBX_Fight& f, int32_t slot) {
    f.RebuildFighterIndex();
    // Begins at -1, which is no real distance, so a check on distance proves that ChooseNpcTarget
    // wrote its output even when it found nobody.
    int32_t d = -1;
    const int32_t r = ChooseNpcTarget(f, slot, d);
    distance = d;
    return r;
  }
  int32_t distance = 0;
};

TEST_F(TargetCases, CandidatesSkipCampZeroHiddenDownAndTheSafeZone) {
  TBX_Fight& f = Field(5, 1000, 120);
  f.Own().Camp = 2;  // the own fighter is on the chooser's side
  f.Own().Row = f.Own().Column = 0;
  PersonAt(1, 0, 20, 21);              // camp 0: never a candidate
  PersonAt(2, 1, 20, 22).Hidden = 1;   // hidden
  PersonAt(3, 1, 20, 23).Down = 1;     // down
  // The person in slot 4 is the farthest of the four. Each nearer one fails exactly one condition,
  // so if any of those filters were dropped the result would be 1, 2 or 3.
  PersonAt(4, 1, 20, 24).InUse = 1;
  Chooser(0, 300);
  EXPECT_EQ(Choose(f, 0), 4);
  EXPECT_EQ(distance, 4);
  // A chooser of camp 0 finds nobody.
  f.Npcs[0].Camp = 0;
  EXPECT_EQ(Choose(f, 0), -1);
  f.Npcs[0].Camp = 2;
  // An enemy on a safe row (beyond 89) is no candidate.
  f.People[4].Row = 90;
  f.People[4].Column = 20;
  // The chooser moves to row 85 so that the enemy at (90, 20) is only 5 cells away, well within
  // its sight of 20. Distance then cannot be the reason for the refusal; only the safe row can.
  f.Npcs[0].Row = 85;
  EXPECT_EQ(Choose(f, 0), -1);
}

TEST_F(TargetCases, OutDistanceIsTheSightWhenNothingIsFound) {
  TBX_Fight& f = Field(3);
  f.Own().Camp = 2;
  // The sight is 7 and not the usual 20, so the reported distance must come from this byte and not
  // from a constant.
  Chooser(0, 300).BehaviourCopy[kSight] = 7;
  EXPECT_EQ(Choose(f, 0), -1);
  EXPECT_EQ(distance, 7);
}

TEST_F(TargetCases, SiegeAttackersScanDownwardAndSkipBuildingsAndProxies) {
  TBX_Fight& f = Field(3);
  f.Own().Camp = 2;
  f.Own().Row = f.Own().Column = 90;
  PersonAt(1, 1, 20, 23);  // distance 3
  PersonAt(2, 1, 20, 23);  // distance 3, later in the list
  // Both people tie at distance 3 and would be kept or replaced depending on the scan direction,
  // which is why the tie exposes the order.
  Chooser(0, 44001);
  // Scanning from the last entry down, the first acceptable person ends the
  // scan: entry 2, though entry 1 ties.
  EXPECT_EQ(Choose(f, 0), 2);
  // A nearer enemy NPC of a skipped kind is passed over.
  Human& guard = Npc(1, 38179, 1);
  guard.Row = 20;
  guard.Column = 21;
  Human& core = Npc(2, 44005, 1);
  core.Row = 20;
  core.Column = 21;
  // Both skipped kinds stand at distance 1 and belong to the enemy camp. Choosing entry 2 at
  // distance 3 all the same shows that they are left out of the search and not merely ranked
  // lower.
  EXPECT_EQ(Choose(f, 0), 2);
  // An enemy NPC of another kind is scanned first (it lies later in the
  // list) and kept when no person is nearer.
  Human& other = Npc(3, 300, 1);
  other.Row = 20;
  other.Column = 22;
  f.RebuildFighterIndex();
  const int32_t otherIndex = f.PeopleHighWater + 3;
  EXPECT_EQ(Choose(f, 0), otherIndex);
  EXPECT_EQ(distance, 2);
}

TEST_F(TargetCases, PersonOnlyBattlesAndFollowers) {
  // Battle kinds 23, 27, 28, 29, 31: the first person of another camp in use
  // and not down, even beyond sight.
  for (uint8_t kind : {23, 27, 28, 29, 31}) {
    SCOPED_TRACE(int(kind));
    TBX_Fight& f = Field(kind);
    f.Own().Camp = 2;
    f.Own().Row = f.Own().Column = 0;
    // The person stands far beyond the sight of 20, while the enemy NPC is only 1 cell away. The
    // chooser must still pass over the NPC.
    PersonAt(1, 1, 60, 60);
    Human& npc = Npc(1, 300, 1);
    npc.Row = 20;
    npc.Column = 21;
    // The chase limit is raised to 200 so that it exceeds the distance of 80 and cannot affect the
    // choice.
    Chooser(0, 300).BehaviourCopy[kChaseLimit] = 200;
    EXPECT_EQ(Choose(f, 0), 1);
    // Distance is the sum of the row and column gaps: from (20, 20) to (60, 60) it is 40 + 40 =
    // 80.
    EXPECT_EQ(distance, 80);
    screen.EndBattle();
  }
  // Kind 60444 follows the live 60442 wherever it is.
  TBX_Fight& f = Field(3);
  f.Own().Camp = 2;
  Human& leader = Npc(1, 60442, 2);
  leader.Row = 20;
  leader.Column = 30;
  Human& foe = PersonAt(1, 1, 20, 22);
  (void)foe;
  Chooser(0, 60444);
  f.RebuildFighterIndex();
  // The leader is an ally 10 cells away and the enemy person only 2, so the follower prefers its
  // leader over a nearer foe.
  EXPECT_EQ(Choose(f, 0), f.PeopleHighWater + 1);
}

TEST_F(TargetCases, PartnersByBattleAndKind) {
  struct Case {
    uint8_t kind;
    int32_t number, npcKind;
    uint8_t camp;
    int32_t partnerKind;
    bool follows;
  };
  // Battle kind, battle number and NPC kind form the key together. In battle 127501 kind 58189
  // follows 58191, in 127505 it follows 58198, and in battle kind 3 it follows nobody. The rows
  // with false put a plausible partner on the field that must be ignored.
  const Case cases[] = {
      {14, 127501, 58189, 2, 58191, true}, {14, 127501, 58191, 2, 58192, true}, {14, 127501, 58192, 2, 58190, true},
      {14, 127502, 58204, 2, 58197, true}, {14, 127502, 58203, 2, 58198, true}, {14, 127505, 58189, 2, 58198, true},
      {14, 211600, 60703, 2, 60696, true}, {14, 211600, 60705, 2, 60698, true}, {14, 211600, 60716, 2, 60701, true},
      {14, 1739900, 25038, 2, 34024, true}, {14, 1739900, 34024, 2, 25038, true},
      {14, 127505, 58191, 2, 58192, false}, {3, 127501, 58189, 2, 58191, false},
      {14, 211600, 60711, 2, 60701, false},
      // kinds 58153, 58158, 58161 go for 58143 outside camp 1
      {14, 645500, 58158, 2, 58143, true}, {14, 819100, 58161, 2, 58143, true},
      {14, 645500, 58158, 1, 58143, false}, {14, 645700, 58158, 2, 58143, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " battle " << c.number << " npc " << c.npcKind
                                    << " camp " << int(c.camp));
    TBX_Fight& f = Field(c.kind, c.number);
    // The own fighter joins the chooser's camp, so there is no enemy on the field. A result of -1
    // then means that the partner rule did not apply.
    f.Own().Camp = c.camp;
    f.Own().Row = f.Own().Column = 90;
    Human& partner = Npc(1, c.partnerKind, c.camp);
    partner.Row = 20;
    partner.Column = 25;
    Chooser(0, c.npcKind).Camp = c.camp;
    const int32_t got = Choose(f, 0);
    EXPECT_EQ(got, c.follows ? f.PeopleHighWater + 1 : -1);
    if (c.follows) {
      EXPECT_EQ(distance, 5);
      // Table 2 is the NPC table: a partner is stored as an ordinary target, although it belongs
      // to the chooser's own camp.
      EXPECT_EQ(f.Npcs[0].TargetTable, 2);
    }
    screen.EndBattle();
  }
}

TEST_F(TargetCases, EventOverridesOfTheOwnFighterMarksAndCounts) {
  // Battle 136 of kind 13: the own fighter, for every NPC outside camp 1 but
  // kind 58130.
  for (int32_t kind : {300, 58130}) {
    TBX_Fight& f = Field(13, 136);
    // The own fighter is an ally here, so the normal enemy search would return -1. Entry 0 can
    // only come from the event rule, and kind 58130 shows the normal result.
    f.Own().Camp = 2;
    f.Own().Row = f.Own().Column = 25;
    Chooser(0, kind);
    EXPECT_EQ(Choose(f, 0), kind == 300 ? 0 : -1) << kind;
    screen.EndBattle();
  }
  // Battles 380200, 380300, 380900 of kind 14: the last counted person.
  for (int32_t number : {380200, 380900, 380400}) {
    TBX_Fight& f = Field(14, number);
    f.Own().Camp = 2;
    f.Own().Row = f.Own().Column = 90;
    // The counts 1, 0 and 3 separate possible readings of the rule. Entry 1 also has a count but
    // comes earlier, and entry 2 has none. All three are allies, so only the override can pick
    // one.
    PersonAt(1, 2, 20, 22).EventCount = 1;
    PersonAt(2, 2, 20, 23).EventCount = 0;
    PersonAt(3, 2, 20, 24).EventCount = 3;
    Chooser(0, 300);
    EXPECT_EQ(Choose(f, 0), number == 380400 ? -1 : 3) << number;
    screen.EndBattle();
  }
  // Battles 19002 and 19003 of kind 3: the first marked entry.
  for (int32_t number : {19002, 19003, 19004}) {
    TBX_Fight& f = Field(3, number);
    f.Own().Camp = 2;
    f.Own().Row = f.Own().Column = 90;
    PersonAt(1, 2, 20, 22);
    // Entry 1 is nearer but has no mark, so choosing entry 2 shows that the mark decides and not
    // the distance. Battle 19004 is the control without the rule.
    PersonAt(2, 2, 20, 23).ObjectiveMark = 1;
    Chooser(0, 300);
    EXPECT_EQ(Choose(f, 0), number == 19004 ? -1 : 2) << number;
    screen.EndBattle();
  }
  // Battle 1713400: kinds 60725..60734 never target, even an enemy beside them.
  TBX_Fight& f = Field(14, 1713400);
  f.Own().Camp = 2;
  PersonAt(1, 1, 20, 21);
  Chooser(0, 60725);
  EXPECT_EQ(Choose(f, 0), -1);
}

TEST_F(TargetCases, AFarPartnerMakesKind60442PassiveInBothRecords) {
  // The two gaps lie on either side of the limit. At 9 the partner counts as far and is chosen
  // over the enemy 3 cells away; at 8 the enemy is chosen.
  for (int32_t gap : {9, 8}) {
    SCOPED_TRACE(gap);
    TBX_Fight& f = Field(3);
    f.Own().Camp = 2;
    f.Own().Row = f.Own().Column = 90;
    Human& lead = Npc(1, 60445, 2);
    lead.Row = 20;
    lead.Column = static_cast<uint8_t>(20 + gap);
    PersonAt(1, 1, 20, 17);  // an enemy 3 cells away
    Human& n = Chooser(0, 60443);
    // Each round starts with the opposite of the value it expects, so the check proves a write: 0
    // must become 1 at gap 9, and 1 must become 0 at gap 8.
    n.BehaviourCopy[kPassive] = gap == 9 ? 0 : 1;
    f.Behaviour[0].Bytes[kPassive] = gap == 9 ? 0 : 1;
    const int32_t got = Choose(f, 0);
    if (gap == 9) {
      EXPECT_EQ(got, f.PeopleHighWater + 1);
      EXPECT_EQ(distance, 9);
      EXPECT_EQ(n.BehaviourCopy[kPassive], 1);
      // The battle's record and the fighter's copy must change together. If only one did, rules
      // that read the other would go on treating the NPC as before.
      EXPECT_EQ(f.Behaviour[0].Bytes[kPassive], 1);
    } else {
      EXPECT_EQ(got, 1);
      EXPECT_EQ(n.BehaviourCopy[kPassive], 0);
      EXPECT_EQ(f.Behaviour[0].Bytes[kPassive], 0);
    }
    screen.EndBattle();
  }
}

// ---- wandering --------------------------------------------------------------------------------

class WanderCases : public RulesTest {
 protected:
  WanderCases() {
    // Records destinations instead of carrying out the move, as in the decision cases. The
    // destructor must put the real executor back, because the lambda holds a pointer to this
    // fixture.
    NpcMoveExecutor = [this](TBX_Fight&, int32_t s, int32_t r, int32_t c) { moves.push_back({s, r, c}); };
  }
  ~WanderCases() override { NpcMoveExecutor = ExecuteNpcMove; }
  struct Move {
    int32_t slot, row, column;
    bool operator==(const Move&) const = default;
  };
  std::vector<Move> moves;
};

TEST_F(WanderCases, DrawsInOrderAndKindRules) {
  struct Case {
    int32_t npcKind;
    uint8_t range;
    std::vector<int32_t> script;
    std::vector<int32_t> ranges;
    int32_t row, column;
  };
  // From (40, 40) the first row lands on 40 + 2 = 42 and 40 - 1 = 39. Kind 60730 still makes the
  // two row draws but replaces their result with its 3 move points, 40 - 3 = 37. Dropping those
  // unused draws would shift every later draw in the sequence.
  const Case cases[] = {
      // row: m 2, r 2 -> +2; column: m 1, r 0 -> -1
      {300, 3, {2, 2, 1, 0}, {3, 3, 3, 3}, 42, 39},
      // kind 50001 keeps its row and draws only for the column
      {50001, 3, {2, 2}, {3, 3}, 40, 42},
      // kinds 60725..60734 walk toward row 0 by their move points
      {60730, 3, {2, 2, 1, 0}, {3, 3, 3, 3}, 37, 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.npcKind);
    TBX_Fight& f = Field(3, 1000, 100);
    Human& n = Npc(0, c.npcKind, 2);
    n.Row = n.Column = 40;
    n.Range = c.range;
    // Set by hand because no behaviour record is built here; the fighter has to be marked as
    // roaming for the wander step.
    n.BehaviourCopy[kRoams] = 1;
    moves.clear();
    drawRanges.clear();
    script.assign(c.script.begin(), c.script.end());
    WanderNpc(f, 0);
    // The ranges are compared as a whole list, which fixes the number and the order of the draws
    // as well as their size, here the NPC's 3 move points.
    EXPECT_EQ(drawRanges, c.ranges);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].row, c.row);
    EXPECT_EQ(moves[0].column, c.column);
    screen.EndBattle();
  }
}

// ---- escape ---------------------------------------------------------------------------------------

TEST_F(WanderCases, EscapeReplacesTheDestinationOnlyForCapableKindsNotYetEscaped) {
  struct Case {
    int32_t npcKind;
    uint8_t capable, escaped;
    bool applies;
  };
  // Kinds 40116 and 40122 are the ends of the range, and 40115 and 40123 lie just outside. The
  // last two rows use a kind from inside the range and fail on one flag each.
  const Case cases[] = {{40116, 1, 0, true}, {40122, 1, 0, true}, {40115, 1, 0, false},
                        {40123, 1, 0, false}, {40118, 0, 0, false}, {40118, 1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.npcKind << " capable " << int(c.capable) << " escaped " << int(c.escaped));
    TBX_Fight& f = Field(3, 1000, 100);
    Human& n = Npc(0, c.npcKind, 2);
    n.Row = 30;
    n.Column = 31;
    n.EscapeCapable = c.capable;
    n.Escaped = c.escaped;
    n.FleeRow = 5;
    n.FleeColumn = 6;
    n.NpcBehaviour = 1;
    n.TargetSlot = 3;
    // The cell's field and screen coordinates get the same values, so the expected rest point does
    // not depend on which of them is read.
    f.Cell(30, 31).FieldX = f.Cell(30, 31).CellX = 500;
    f.Cell(30, 31).FieldY = f.Cell(30, 31).CellY = 600;
    // The destination a wandering NPC would already have. StartNpcEscape receives it by reference
    // and either replaces it with the flee cell or must leave it exactly as it was.
    int32_t row = 40, column = 41;
    bool fixed = false;
    StartNpcEscape(f, 0, row, column, fixed);
    if (c.applies) {
      EXPECT_EQ(row, 5);
      EXPECT_EQ(column, 6);
      EXPECT_TRUE(fixed);
      // Tactic 7 makes an NPC passive and stops it from picking targets, as the behaviour cases
      // show, so a fleeing NPC does not turn back to fight. The old target is dropped for the same
      // reason.
      EXPECT_EQ(n.NpcBehaviour, 7);
      EXPECT_EQ(n.TargetSlot, -1);
      // The rest point is the cell's coordinate minus a fixed offset and the view origin: 500 - 81
      // = 419 across and 600 - 91 = 509 down, before the view is subtracted.
      EXPECT_EQ(n.RestX, 500 - 81 - f.ViewX);
      EXPECT_EQ(n.RestY, 600 - 91 - f.ViewY);
    } else {
      EXPECT_EQ(row, 40);
      EXPECT_EQ(column, 41);
      EXPECT_FALSE(fixed);
      EXPECT_EQ(n.NpcBehaviour, 1);
      EXPECT_EQ(n.TargetSlot, 3);
    }
    screen.EndBattle();
  }
}

TEST_F(WanderCases, EscapeNeedsTheMarkUnderTheNpcAndRecountsTheRoster) {
  TBX_Fight& f = Field(3, 1000, 100);
  Human& n = Npc(0, 40120, 2);
  n.Row = 5;
  n.Column = 6;
  n.EscapeCapable = 1;
  n.ShortName.Set("兵");
  // Not on an escape cell: stays.
  CheckNpcEscaped(f, 0);
  EXPECT_EQ(n.InUse, 1);
  EXPECT_TRUE(log.Notices.empty());
  // The mark is on the walk grid under the NPC's own cell. It is the only thing that differs from
  // the first check, so it alone triggers the escape.
  f.Walk(5, 6).FleePoint = 1;
  // Cleared first, so that the 1 found afterwards was set by this call and not left over from
  // setting up the field.
  f.TablesChanged = f.CampsChanged = 0;
  CheckNpcEscaped(f, 0);
  EXPECT_EQ(n.InUse, 0);
  ASSERT_EQ(log.Notices.size(), 1u);
  // The notice is the NPC's short name followed by the words for "fled".
  EXPECT_EQ(log.Notices[0].Text, "兵逃跑");
  EXPECT_EQ(f.TablesChanged, 1);
  // Once escaped it is no longer escape-capable: a second check says nothing.
  n.InUse = 1;
  log.Notices.clear();
  CheckNpcEscaped(f, 0);
  EXPECT_TRUE(log.Notices.empty());
}

// ---- proxy ----------------------------------------------------------------------------------------

class ProxyCases : public RulesTest {
 protected:
  // An NPC of kind 38179 that names its owner by number but is not linked yet: MasterSlot -1 means
  // no master. BindProxy turns the number into a link between the two slots.
  Human& Proxy(int32_t slot, int32_t owner) {
    Human& p = Npc(slot, 38179, 1);
    p.OwnerId = owner;
    p.MasterSlot = -1;
    return p;
  }
};

// The gauge interval is the action delay (milliseconds per gauge point).
TEST_F(ProxyCases, BindingTheOwnProxyCopiesTheGaugeSpeedAndMovePoints) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.LinkedSlot = -1;
  own.ActionDelay = 120;
  own.Range = 4;
  Human& p = Proxy(2, kOwnId);
  p.ActionDelay = 50;
  p.Range = 1;
  // The proxy starts with a delay of 50 and a range of 1, both different from the own fighter's
  // 120 and 4, so the checks below can tell a copy from an untouched value.
  BindProxy(f, 2);
  EXPECT_EQ(p.ActionDelay, 120);
  EXPECT_EQ(p.Range, 4);
  // Another player's proxy keeps its own.
  Human& other = Person(1, 900, 1);
  other.ActionDelay = 300;
  other.Range = 6;
  Human& q = Proxy(3, 900);
  q.ActionDelay = 50;
  q.Range = 1;
  BindProxy(f, 3);
  // The link itself is still made for another player's proxy; only the copying of speed and move
  // points is limited to the own one.
  EXPECT_EQ(q.MasterSlot, 1);
  EXPECT_EQ(q.ActionDelay, 50);
  EXPECT_EQ(q.Range, 1);
}

TEST_F(ProxyCases, OwnersAtOrAboveThePeopleHighWaterAreNotFound) {
  TBX_Fight& f = Field(3);
  Human& ghost = f.People[5];  // in use but above the high-water mark
  ghost.InUse = 1;
  ghost.Number = ghost.CharId = 900;
  ghost.LinkedSlot = -1;
  // The search for an owner stops at the high-water mark, so slot 5 is never reached although it
  // is in use and carries the right number.
  f.PeopleHighWater = 2;
  Human& q = Proxy(3, 900);
  BindProxy(f, 3);
  EXPECT_EQ(q.MasterSlot, -1);
  EXPECT_EQ(ghost.LinkedSlot, -1);
  // A proxy whose owner was not found stays hidden and unlinked on both sides, so it does not
  // appear on the field without a master.
  EXPECT_EQ(q.Hidden, 1);
  // Two people with the owner's number: the first slot is linked.
  Person(1, 901, 1).LinkedSlot = -1;
  Person(2, 901, 2).LinkedSlot = -1;
  Human& r = Proxy(4, 901);
  BindProxy(f, 4);
  EXPECT_EQ(r.MasterSlot, 1);
  // The link is kept in two places: MasterSlot on the proxy and LinkedSlot on the person. Both
  // must agree, and the second person with the same number must not be given half a link.
  EXPECT_EQ(f.People[1].LinkedSlot, 4);
  EXPECT_EQ(f.People[2].LinkedSlot, -1);
}

TEST_F(ProxyCases, ReleasingAnotherPlayersProxyLeavesTheOwnFighterAlone) {
  TBX_Fight& f = Field(3);
  Human& own = f.Own();
  own.Row = 3;
  own.Column = 4;
  own.Gauge = 9;
  Human& other = Person(1, 900, 1);
  Human& q = Proxy(3, 900);
  BindProxy(f, 3);
  // The proxy's position and gauge are given values unlike the own fighter's 3, 4 and 9, so a
  // release that copied them to the wrong fighter would be noticed.
  q.Row = 30;
  q.Column = 31;
  q.Gauge = 20;
  ReleaseProxy(f, 3);
  EXPECT_EQ(other.LinkedSlot, -1);
  EXPECT_EQ(q.MasterSlot, -1);
  // Releasing clears the owner number as well as both link ends, so the proxy cannot be bound to
  // the same owner again by that number.
  EXPECT_EQ(q.OwnerId, 0);
  EXPECT_EQ(own.Row, 3);
  EXPECT_EQ(own.Column, 4);
  EXPECT_EQ(own.Gauge, 9);
  EXPECT_EQ(own.Hidden, 0);
  // An unlinked proxy's release touches no person.
  Human& r = Proxy(4, 901);
  // Slot 7 stands for a link to some other proxy. A release that cleared links without checking
  // its own MasterSlot of -1 would wipe it.
  other.LinkedSlot = 7;
  ReleaseProxy(f, 4);
  EXPECT_EQ(other.LinkedSlot, 7);
  EXPECT_EQ(r.OwnerId, 0);
}

TEST_F(ProxyCases, TheOwnFighterTakesTheRestPointOfTheProxysCell) {
  TBX_Fight& f = Field(3);
  Human& p = Proxy(2, kOwnId);
  BindProxy(f, 2);
  p.Row = 7;
  p.Column = 8;
  f.Cell(7, 8).FieldX = f.Cell(7, 8).CellX = 300;
  f.Cell(7, 8).FieldY = f.Cell(7, 8).CellY = 400;
  PlaceOwnerOnProxy(f, 2);
  EXPECT_EQ(f.Own().RestX, 300 - 81 - f.ViewX);
  EXPECT_EQ(f.Own().RestY, 400 - 91 - f.ViewY);
  // The current position gets the same values as the rest point, so the own fighter stands on the
  // cell at once and does not slide there from an old place.
  EXPECT_EQ(f.Own().PosX, 300 - 81 - f.ViewX);
  EXPECT_EQ(f.Own().PosY, 400 - 91 - f.ViewY);
}

TEST_F(ProxyCases, TheAutoFunctionStaysWithoutALinkedProxy) {
  struct Case {
    int32_t linkedKind;  // 0: no linked NPC
    uint8_t autoOn;
    bool cancelled;
  };
  // Cancelling needs a linked NPC, that NPC being of kind 38179, and the function being switched
  // on. Each of the first three rows lacks exactly one of these.
  const Case cases[] = {{0, 1, false}, {1234, 1, false}, {38179, 0, false}, {38179, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.linkedKind << " auto " << int(c.autoOn));
    TBX_Fight& f = Field(3);
    f.Own().LinkedSlot = -1;
    if (c.linkedKind != 0) {
      Npc(2, c.linkedKind, 1);
      f.Own().LinkedSlot = 2;
    }
    f.AutoActionOn = c.autoOn;
    CancelAutoFunction(f);
    EXPECT_EQ(f.AutoActionOn, c.cancelled ? 0 : c.autoOn);
    // The notice goes with the change: one line when the function is switched off, none when there
    // was nothing to cancel.
    EXPECT_EQ(log.Notices.size(), c.cancelled ? 1u : 0u);
    log.Notices.clear();
    screen.EndBattle();
  }
}

// ---- battle items on siege fields -------------------------------------------------------------------

TEST_F(RulesTest, BattleItemSpotsByKind) {
  struct Case {
    uint8_t kind;
    uint16_t item;
    bool tally, goal1, goal2;
  };
  // The same item means different things by battle kind: 40421 marks the tally spot in kind 5, the
  // first goal in kind 11 and nothing in kind 15. Items 40426 and 33734 lie just past the ends of
  // the kind-5 lists.
  const Case cases[] = {{5, 40421, true, false, false},  {5, 40425, true, false, false},
                        {5, 33731, true, false, false},  {5, 33733, true, false, false},
                        {5, 40426, false, false, false}, {5, 33734, false, false, false},
                        {7, 24025, true, false, false},  {7, 40421, false, false, false},
                        {11, 40421, false, true, false}, {13, 40422, false, false, true},
                        {13, 40423, false, false, false}, {15, 40421, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " item " << c.item);
    TBX_Fight& f = Field(c.kind, 1000, 60);
    // The item must be in the cell before the call, because the function receives only the
    // position and reads the item from the grid.
    f.Cell(12, 13).CellItem = c.item;
    OnBattleItemPlaced(f, 12, 13);
    // Row 12 and column 13 differ on purpose, so swapped coordinates fail. All three spots are
    // checked for every row, which also catches an item recorded in the wrong one.
    EXPECT_EQ(f.TallyRow == 12 && f.TallyColumn == 13, c.tally);
    EXPECT_EQ(f.GoalRow1 == 12 && f.GoalColumn1 == 13, c.goal1);
    EXPECT_EQ(f.GoalRow2 == 12 && f.GoalColumn2 == 13, c.goal2);
    screen.EndBattle();
  }
  // Kind 7: taking the item records the spot as placing does, and keeps the
  // cell's item.
  TBX_Fight& f = Field(7, 1000, 60);
  f.Cell(20, 21).CellItem = 24025;
  OnBattleItemTaken(f, 20, 21);
  EXPECT_EQ(f.TallyRow, 20);
  EXPECT_EQ(f.TallyColumn, 21);
  screen.EndBattle();
  // Kinds 11 and 13: taking clears the cell's item; other items stay.
  for (uint16_t item : {40421, 40422, 40423}) {
    TBX_Fight& g = Field(13, 1000, 60);
    g.Cell(5, 6).CellItem = item;
    OnBattleItemTaken(g, 5, 6);
    // Items 40421 and 40422 are goal items and are removed when taken. 40423 is not one of them,
    // so its cell must keep it.
    EXPECT_EQ(g.Cell(5, 6).CellItem, item == 40423 ? item : 0) << item;
    screen.EndBattle();
  }
}

TEST_F(RulesTest, AreaItemCellsByKind) {
  struct Case {
    uint8_t kind;
    int32_t number;
    uint16_t item;
    uint8_t area;
    bool expected;
  };
  // A cell counts only when item 40941, the area mark and a fitting battle kind come together.
  // Kind 12 also depends on the battle number: 9601 and 9603 qualify, 9604 does not.
  const Case cases[] = {{11, 1000, 40941, 1, true},  {13, 1000, 40941, 1, true},  {15, 1000, 40941, 1, true},
                        {12, 9601, 40941, 1, true},  {12, 9603, 40941, 1, true},  {12, 9604, 40941, 1, false},
                        {5, 1000, 40941, 1, false},  {11, 1000, 40941, 0, false}, {11, 1000, 40942, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " battle " << c.number << " item " << c.item);
    TBX_Fight& f = Field(c.kind, c.number, 60);
    f.Cell(8, 9).CellItem = c.item;
    f.Cell(8, 9).AreaMark = c.area;
    EXPECT_EQ(IsAreaItemCell(f, 8, 9), c.expected);
    screen.EndBattle();
  }
}

// ---- siege zones --------------------------------------------------------------------------------

class ZoneCases : public RulesTest {
 protected:
  // The own fighter on ownRow with a command, a move mark on (row, 10), the
  // mark rule and the move check; the notices shown.
  std::vector<std::string> Go(uint8_t kind, uint8_t camp, bool tally, int32_t ownRow, int32_t row, int32_t mode,
                              int32_t number = 9607, bool mark = true) {
    // The field has 200 rows because battle 9607 puts its zones far down; the rows below use 151,
    // 152 and 160.
    TBX_Fight& f = Field(kind, number, 200, 1, camp);
    f.Own().Row = static_cast<uint8_t>(ownRow);
    f.Own().HoldsTally = tally ? 1 : 0;
    f.CommandState.OwnActionMode() = mode;
    f.Cell(row, 10).MoveMark = mark ? 1 : 0;
    // The order is part of what is tested: the mark rule may remove the move mark first, and the
    // notice check then works from what is left. Reversed, a forbidden move would still look
    // marked when the notice is decided.
    ClearSafeZoneMoveMark(f, row, 10);
    markLeft = f.Cell(row, 10).MoveMark != 0;
    CheckZoneOnMove(f, row, 10);
    // Both flags are copied out before the battle ends, since the caller checks them after Go has
    // returned and the fight is over.
    pendingLeft = f.ZoneNoticePending != 0;
    std::vector<std::string> out;
    for (const NoticeEntry& e : log.Notices) out.push_back(e.Text);
    log.Notices.clear();
    screen.EndBattle();
    return out;
  }
  bool markLeft = false;
  bool pendingLeft = false;
};

TEST_F(ZoneCases, MoveMarksAndNoticesByKindCampTallyAndCommand) {
  using V = std::vector<std::string>;
  // The notice for leaving: the player has left the safe area and is no longer protected. The
  // other text in the table says that the safe area cannot be entered.
  const std::string left = "你已离开安全区域,将不再受到保护";
  struct Case {
    uint8_t kind, camp;
    bool tally;
    int32_t ownRow, row, mode, number;
    bool mark;
    V notices;
    bool markLeft, pendingLeft;
  };
  // A cleared flag does not always mean that a notice was shown. The walk from row 160 to 100
  // without a mark ends with the flag at 0 and no text. The leap into row 160 shows nothing either
  // but keeps the flag, so the warning can still come.
  const Case cases[] = {
      // kind 13 removes marks into the zones without a notice, the flag stays
      {13, 2, false, 50, 95, 1, 1000, true, V{}, false, true},
      {13, 1, false, 50, 88, 1, 1000, true, V{}, false, true},
      // a camp-1 tally holder into a buffer row: the general notice
      {5, 1, true, 100, 151, 1, 9607, true, V{"无法进入安全区域"}, false, false},
      // a camp-2 tally holder inside the buffer zone moves within it
      {5, 2, true, 151, 152, 1, 9607, true, V{}, true, false},
      // a leap into the safe zone removes the mark, the notice waits for a walk
      {5, 2, false, 100, 160, 18, 9607, true, V{}, false, true},
      // leaving the safe zone by a leap is told too; in kind 15 as well
      {5, 2, false, 160, 100, 18, 9607, true, V{left}, true, false},
      {15, 2, false, 95, 50, 1, 1000, true, V{left}, true, false},
      // without a move mark on the target cell, leaving is not told
      {5, 2, false, 160, 100, 1, 9607, false, V{}, false, false},
      // an attack command is no move
      {5, 2, false, 160, 100, 3, 9607, true, V{}, true, false},
      // kinds 11 and 13 tell nothing on leaving
      {11, 2, false, 95, 50, 1, 1000, true, V{}, true, false},
      {13, 2, false, 95, 50, 1, 1000, true, V{}, true, false},
      // kind 5 outside 9606..9613 uses rows 89 and 87
      {5, 2, false, 50, 90, 1, 1000, true, V{"无法进入安全区域"}, false, false},
      {5, 1, false, 50, 88, 1, 1000, true, V{"无法进入安全区域"}, false, false},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << i++ << " kind " << int(c.kind) << " camp " << int(c.camp)
                                    << " own row " << c.ownRow << " row " << c.row << " mode " << c.mode);
    EXPECT_EQ(Go(c.kind, c.camp, c.tally, c.ownRow, c.row, c.mode, c.number, c.mark), c.notices);
    EXPECT_EQ(markLeft, c.markLeft);
    EXPECT_EQ(pendingLeft, c.pendingLeft);
  }
}

TEST_F(RulesTest, AttackNoticeByKindAndCommand) {
  struct Case {
    uint8_t kind;
    int32_t mode;
    bool shown;
  };
  // Commands 2, 4, 5, 6 and 27 appear as attacks, and 1, 7 and 18 as none. The notice belongs to
  // battle kinds 5, 11, 13 and 15; kinds 12 and 4 stay silent even for an attack command.
  const Case cases[] = {{5, 2, true},  {5, 6, true},   {5, 27, true},  {5, 1, false}, {5, 7, false},
                        {5, 18, false}, {11, 4, true}, {13, 5, true},  {15, 2, true}, {12, 2, false},
                        {4, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " mode " << c.mode);
    TBX_Fight& f = Field(c.kind, 1000, 120);
    f.CommandState.OwnActionMode() = c.mode;
    // The flag lets the notice appear once. Showing it clears the flag, while a command or battle
    // kind that does not qualify must leave it set for a later attack.
    f.AttackNoticePending = 1;
    CheckZoneOnAttack(f, 95);
    if (c.shown) {
      ASSERT_EQ(log.Notices.size(), 1u);
      EXPECT_EQ(log.Notices[0].Text, "安全区域范围攻击无效");
      EXPECT_EQ(f.AttackNoticePending, 0);
    } else {
      EXPECT_TRUE(log.Notices.empty());
      EXPECT_EQ(f.AttackNoticePending, 1);
    }
    log.Notices.clear();
    screen.EndBattle();
  }
}

// ---- siege objects ---------------------------------------------------------------------------------

TEST(SiegeObjectTables, DrawHeightsAndTowers) {
  struct Case {
    int32_t id;
    uint8_t height;
    bool tower;
  };
  // The last ids, such as 45003, 45008 and 46001, have no height of their own and get the fallback
  // of 4. Height and tower are independent: 45020 and 45023 are both 14 high, but only 45023 is a
  // tower.
  const Case cases[] = {{45001, 6, false},  {45002, 4, false},  {45006, 8, true},   {45007, 9, true},
                        {45010, 7, false},  {45019, 10, false}, {45020, 14, false}, {45023, 14, true},
                        {45024, 13, true},  {45025, 19, true},  {45026, 19, true},  {45027, 19, true},
                        {45028, 9, false},  {45029, 6, false},  {45003, 4, false},  {46001, 4, false},
                        {44005, 4, false},  {45008, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ObjectDrawHeight(c.id), c.height);
    EXPECT_EQ(IsTowerObject(c.id), c.tower);
  }
  // Traps run through the 46000s, so 45999 and 47000 are outside. Core buildings start at 44003
  // and reach 44999 with 44008 left out, and 41391..41399 form a second group.
  EXPECT_TRUE(IsTrapObject(46001));
  EXPECT_TRUE(IsTrapObject(46999));
  EXPECT_FALSE(IsTrapObject(47000));
  EXPECT_FALSE(IsTrapObject(45999));
  EXPECT_TRUE(IsCoreBuilding(44003));
  EXPECT_TRUE(IsCoreBuilding(44999));
  EXPECT_FALSE(IsCoreBuilding(44008));
  EXPECT_TRUE(IsCoreBuilding(41391));
  EXPECT_TRUE(IsCoreBuilding(41399));
  EXPECT_FALSE(IsCoreBuilding(41400));
  EXPECT_FALSE(IsCoreBuilding(44002));
}

TEST_F(RulesTest, TowerRangesAreMeasuredFromTheCellBeforeTheAnchor) {
  struct Case {
    uint16_t id;
    int32_t range;
  };
  // Each range is tried at its last cell and one beyond. For id 45023 with range 6, a foe in
  // column 46 is hit and one in column 47 is not.
  const Case cases[] = {{45023, 6}, {45024, 6}, {45025, 8}, {45026, 7}, {45027, 7}, {45006, 10}, {45007, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TBX_Fight& f = Field(5, 1000, 120);
    BattleObject& o = f.Objects[4];
    o.InUse = 1;
    o.Kind = c.id;
    o.Template = 3;
    o.Row = o.Column = 41;  // the range counts from (40, 40)
    o.Camp = 1;
    f.ObjectCount = 5;
    // The own fighter is put in the corner, 80 cells from the tower's measuring point, so that the
    // person in slot 1 is the only one who can be in range.
    f.Own().Row = f.Own().Column = 0;
    Human& foe = Person(1, 5001, 2);
    foe.Row = 40;
    foe.Column = static_cast<uint8_t>(40 + c.range);
    f.RebuildFighterIndex();
    script = {0};
    EXPECT_EQ(ChooseTowerTarget(f, 4), 1);
    foe.Column = static_cast<uint8_t>(41 + c.range);
    f.RebuildFighterIndex();
    // The script is filled again because the first call may have used up its draw.
    script = {0};
    EXPECT_EQ(ChooseTowerTarget(f, 4), -1);
    script.clear();
    screen.EndBattle();
  }
}

TEST_F(RulesTest, ObjectCellsAreTheAnchorOfAnOpenCell) {
  TBX_Fight& f = Field(5, 1000, 120);
  BattleObject& o = f.Objects[2];
  o.InUse = 1;
  o.Kind = 45001;
  o.Row = 30;
  o.Column = 31;
  o.Depth = 2;
  o.Width = 2;
  f.ObjectCount = 3;
  // 98 is the highest level that still counts as open and 99 means closed, so the two checks sit
  // directly on the limit. A cell that is not walkable is refused whatever its level.
  f.Walk(30, 31).CellLevel = 98;
  EXPECT_TRUE(IsObjectCell(f, 2, 30, 31));
  EXPECT_FALSE(IsObjectCell(f, 2, 29, 30));  // inside the rectangle, not the anchor
  f.Walk(30, 31).CellLevel = 99;
  EXPECT_FALSE(IsObjectCell(f, 2, 30, 31));
  f.Walk(30, 31).CellLevel = 1;
  f.Walk(30, 31).Walkable = 0;
  EXPECT_FALSE(IsObjectCell(f, 2, 30, 31));
}

TEST_F(RulesTest, RageSwitchesKind60393AtAFifthOfItsLife) {
  struct Case {
    int32_t npcKind, life, maxLife;
    uint8_t tacticBefore, tacticAfter;
  };
  // The limit is a fifth of the maximum in whole numbers: 100 div 5 and 104 div 5 both give 20, so
  // life 20 switches and 21 does not. Kind 60394 keeps its tactic even at life 1.
  const Case cases[] = {{60393, 20, 100, 0, 7}, {60393, 21, 100, 0, 0}, {60393, 20, 104, 2, 7},
                        {60393, 21, 104, 2, 2}, {60394, 1, 100, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.npcKind << " " << c.life << "/" << c.maxLife);
    TBX_Fight& f = Start(20);
    Human& n = Npc(0, c.npcKind, 2);
    n.Life = c.life;
    n.MaxLife = c.maxLife;
    n.NpcBehaviour = c.tacticBefore;
    CheckNpcRage(f, 0);
    EXPECT_EQ(n.NpcBehaviour, c.tacticAfter);
    if (c.tacticAfter == 7) {
      // tactic 7's record, copied into the fighter
      EXPECT_EQ(n.BehaviourCopy[kPicksTargets], 0);
      EXPECT_EQ(n.BehaviourCopy[kPassive], 1);
      // The tactic alone is not enough. Its record must reach both the battle's table and the
      // fighter's copy, or the NPC would carry tactic 7 and still behave as before.
      EXPECT_EQ(f.Behaviour[0].Bytes[kPassive], 1);
    }
    screen.EndBattle();
  }
}

// A headquarters layout of buildings installed as the current one; NPC
// records 9200.. for the buildings, cleared afterwards.
class SiegeCases : public RulesTest {
 protected:
  // First of the NpcTable rows used for buildings. The destructor clears 20 rows from here, so a
  // case may place at most 20 buildings.
  static constexpr size_t kFirst = 9200;
  SiegeCases() {
    saved_ = HqLayout;
    // HqLayout then points at a member of this fixture, so the destructor has to put the old
    // pointer back before the member is destroyed.
    HqLayout = &layout;
  }
  ~SiegeCases() override {
    HqLayout = saved_;
    for (size_t i = kFirst; i < kFirst + 20; ++i) NpcTable[i] = NpcRecord{};
    // The id index is global too. An entry left behind would point a later test at a row that has
    // been blanked.
    for (uint16_t id : ids_) NpcIdIndex[id] = 0;
  }
  // Adds a building to the layout and gives it an NPC record whose byte 51 is the passability. The
  // returned number is its place in the layout and also its index in f.Objects after
  // PrepareSiegeField, which the cases rely on.
  int32_t Building(uint16_t id, uint16_t row, uint16_t column, int32_t height, int32_t width, uint8_t pass = 1,
                   uint8_t state = 0) {
    const int32_t n = layout.Objects->LoadedSpan();
    // The place stores the column before the row and the width before the height, the reverse of
    // this function's parameters. The template number is 10 + n, so it differs from the index and
    // the two cannot be mixed up unnoticed.
    layout.Objects->LoadedPlace(n) = {id, static_cast<uint16_t>(10 + n), column, row, 0, state, width, height};
    NpcRecord& r = NpcTable[kFirst + static_cast<size_t>(n)];
    r.SetId(id);
    // The index is keyed by id, so two buildings with the same id would share the record of the
    // later one. Use different ids when their passability must differ.
    NpcIdIndex[id] = static_cast<uint16_t>(kFirst + static_cast<size_t>(n));
    ids_.push_back(id);
    r.bytes[51] = pass;
    return n;
  }
  TTev_KDraw layout;

 private:
  TTev_KDraw* saved_ = nullptr;
  std::vector<uint16_t> ids_;
};

TEST_F(SiegeCases, StepCostRulesInTheirOrderAndTheTowerCount) {
  const int32_t safeGate = Building(45010, 95, 30, 1, 1, 5);       // safe row: open
  const int32_t safeClosed = Building(45002, 95, 40, 1, 1, 0);     // passability 0: closed
  const int32_t tower = Building(45023, 50, 30, 1, 1, 5);          // 30
  const int32_t ruinedTower = Building(45025, 50, 40, 1, 1, 5, 2);  // destroyed: open, not counted
  const int32_t other = Building(45021, 50, 50, 1, 1, 5);          // the record's byte
  const int32_t core = Building(44005, 60, 30, 1, 1, 5);           // 30
  const int32_t trap = Building(46001, 60, 40, 1, 1, 0);           // passability 0: closed
  TBX_Fight& f = Field(5, 1000, 120);
  // Everything above must be placed before this call, which copies the layout into the battle's
  // objects and writes their step costs to the walk grid.
  PrepareSiegeField(f);
  // The building's record says 5, but the safe row wins and the cell costs 1. Passability 0 is
  // stronger still: the building at (95, 40) is on a safe row as well and is closed with 99.
  EXPECT_EQ(f.Walk(95, 30).CellLevel, 1);
  EXPECT_EQ(f.Walk(95, 40).CellLevel, 99);
  EXPECT_EQ(f.Walk(50, 30).CellLevel, 30);
  EXPECT_EQ(f.Walk(50, 40).CellLevel, 1);
  EXPECT_EQ(f.Walk(50, 50).CellLevel, 5);
  EXPECT_EQ(f.Walk(60, 30).CellLevel, 30);
  EXPECT_EQ(f.Walk(60, 40).CellLevel, 99);
  // Only the standing tower counts as armed. The destroyed one neither blocks its cell nor adds to
  // the number.
  EXPECT_EQ(f.ArmedObjectCount, 1);
  // The picture variant is the shared draw of code + row + 2 x column.
  for (int32_t i : {safeGate, safeClosed, tower, ruinedTower, other, core, trap}) {
    const BattleObject& o = f.Objects[i];
    SCOPED_TRACE(i);
    // For the tower at index 2 the key is 12 + 50 + 2 x 30 = 122. The draw depends only on the
    // battle and this key, so the same building gets the same picture whenever it is worked out.
    EXPECT_EQ(o.RuinFrame, RandomFromTable(f, static_cast<uint8_t>((o.Template + o.Row + 2 * o.Column) % 256), 3));
    EXPECT_EQ(o.Template, 10 + i);
  }
}

TEST_F(SiegeCases, CoreBuildingsLinkTheirNpc) {
  const int32_t core = Building(44005, 30, 30, 1, 1, 5);
  TBX_Fight& f = Field(5, 1000, 120);
  f.ObjectIdBase = 7;
  Human& a = Npc(0, 44008, 2);  // not a core kind
  a.MasterSlot = -1;
  Human& b = Npc(1, 44006, 2);
  b.MasterSlot = -1;
  PrepareSiegeField(f);
  EXPECT_EQ(a.MasterSlot, -1);
  // MasterSlot takes the value of ObjectIdBase, 7, and not the building's index, which is 0 here.
  // The first NPC is skipped because its kind 44008 is not a core kind.
  EXPECT_EQ(b.MasterSlot, 7);
  EXPECT_EQ(f.LinkedNpcKind, 44006);
  // With index 0 and base 7 the id is 10 + 700000 + 200000000 = 200700010. The NPC stores the same
  // number as its owner, which ties the two together.
  EXPECT_EQ(f.Objects[core].Id, 10 + core + 7 * 100000 + 200000000);
  EXPECT_EQ(b.OwnerId, f.Objects[core].Id);
  screen.EndBattle();
  // A building of 41391..41399 links the first NPC of any kind.
  layout.Objects->LoadedPlace(core).ItemId = 41395;
  // The building was turned into another id without calling Building(), so its index entry is
  // written by hand. It is also cleared by hand at the end, because the destructor knows only the
  // ids that Building() added.
  NpcIdIndex[41395] = static_cast<uint16_t>(kFirst);
  TBX_Fight& g = Field(5, 1000, 120);
  g.ObjectIdBase = 3;
  Human& c = Npc(0, 300, 2);
  c.MasterSlot = -1;
  Npc(1, 44006, 2).MasterSlot = -1;
  PrepareSiegeField(g);
  EXPECT_EQ(c.MasterSlot, 3);
  EXPECT_EQ(g.LinkedNpcKind, 300);
  NpcIdIndex[41395] = 0;
}

TEST_F(SiegeCases, LifeUnitsOfSmallMaximaAndIgnoredKinds) {
  const int32_t core = Building(44005, 30, 30, 1, 1, 5);
  TBX_Fight& f = Field(5, 1000, 120);
  // MasterSlot is taken from ObjectIdBase, so the base must equal the core's index here. Otherwise
  // UpdateObjectLife would work on a different object than the one checked.
  f.ObjectIdBase = core;
  Human& n = Npc(0, 44005, 2);
  PrepareSiegeField(f);
  ASSERT_EQ(n.MasterSlot, core);
  struct Case {
    int32_t maxLife, life, strength;
  };
  // Strength runs up to 35. One unit is the maximum life div 35, but at least 1: with 70 a unit is
  // 2, so life 69 gives 34 and life 1 still gives 1, not 0. With 20 the unit is 1, so 19 gives 19,
  // yet full life gives the whole 35.
  const Case cases[] = {{20, 20, 35}, {20, 10, 10}, {20, 19, 19}, {70, 69, 34}, {70, 1, 1}, {70, 70, 35},
                        {36, 35, 35}, {36, 36, 35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.life << "/" << c.maxLife);
    n.MaxLife = c.maxLife;
    UpdateObjectLife(f, 0, c.life);
    EXPECT_EQ(f.Objects[core].Strength, c.strength);
    EXPECT_EQ(f.Objects[core].Mode, 0);
  }
  // An NPC of kind 44008 pointing at the object is ignored.
  n.Number = 44008;
  UpdateObjectLife(f, 0, 0);
  EXPECT_EQ(f.Objects[core].Mode, 0);
  EXPECT_EQ(f.ObjectDestroyed, 0);
}

TEST_F(SiegeCases, ObjectsNearTheCoreAndTheCoreCounter) {
  // The core covers 2 x 2 cells with its anchor at (30, 30). The wall at (35, 35) is 5 away in
  // both directions and is still marked, row 36 is one too far, and row 29, just before the
  // anchor, is not marked at all.
  const int32_t core = Building(44005, 30, 30, 2, 2, 5);
  const int32_t near = Building(45001, 35, 35, 1, 1, 5);
  const int32_t farRow = Building(45002, 36, 30, 1, 1, 5);
  const int32_t before = Building(45028, 29, 30, 1, 1, 5);
  TBX_Fight& f = Field(5, 1000, 120);
  PrepareSiegeField(f);
  // Counter and flag belong to the screen and not to the battle, so they are set to a known start
  // by hand.
  screen.CoreCounter = 0;
  screen.CoreFound = 0;
  MarkObjectsNearCore(f);
  EXPECT_EQ(screen.CoreAnchorRow, 30);
  EXPECT_EQ(screen.CoreAnchorColumn, 30);
  EXPECT_EQ(f.Objects[core].HitFlag, 1);
  EXPECT_EQ(f.Objects[near].HitFlag, 1);
  EXPECT_EQ(f.Objects[farRow].HitFlag, 0);
  EXPECT_EQ(f.Objects[before].HitFlag, 0);
  EXPECT_EQ(screen.CoreCounter, 1);
  EXPECT_EQ(screen.CoreFound, 0);
  MarkObjectsNearCore(f);
  EXPECT_EQ(screen.CoreCounter, 2);
  // The core counts as found on the second pass, when the counter reaches 2. Later passes leave
  // the counter there, so it does not grow for as long as the battle runs.
  EXPECT_EQ(screen.CoreFound, 1);
  MarkObjectsNearCore(f);
  EXPECT_EQ(screen.CoreCounter, 2);
  screen.EndBattle();
  // Kind 11 marks nothing; a destroyed object stops the marking.
  for (uint8_t kind : {11, 5}) {
    TBX_Fight& g = Field(kind, 1000, 120);
    PrepareSiegeField(g);
    if (kind == 5) g.ObjectDestroyed = 1;
    // Each round starts from 0, so a counter that is still 0 afterwards shows that the function
    // left before counting as well as before marking.
    screen.CoreCounter = 0;
    MarkObjectsNearCore(g);
    EXPECT_EQ(g.Objects[near].HitFlag, 0) << int(kind);
    EXPECT_EQ(screen.CoreCounter, 0) << int(kind);
    screen.EndBattle();
  }
}

TEST_F(SiegeCases, AreaTargetsOnlyInKinds5And15AndOnlyForeignObjectsOutsideTheSafeZone) {
  const int32_t wall = Building(45001, 40, 40, 1, 1, 5);
  const int32_t safeWall = Building(45002, 95, 40, 1, 1, 5);
  struct Case {
    uint8_t kind, ownCamp;
    bool marked;
  };
  const Case cases[] = {{5, 2, true}, {15, 2, true}, {11, 2, false}, {13, 2, false}, {5, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " own camp " << int(c.ownCamp));
    TBX_Fight& f = Field(c.kind, 1000, 120, 1, c.ownCamp);
    PrepareSiegeField(f);
    f.Cell(40, 40).AreaMark = 1;
    f.Cell(95, 40).AreaMark = 1;
    f.Own().Camp = 2;  // the objects' camp is 1: they are foreign to camp 2
    // For the last row the wall joins the own fighter's camp. Battle kind and area mark are the
    // same as in the first row, so the camp alone prevents the marking.
    if (c.ownCamp == 1) f.Objects[wall].Camp = 2;
    MarkObjectAreaTargets(f, 40, 40);
    MarkObjectAreaTargets(f, 95, 40);
    EXPECT_EQ(f.Objects[wall].Attackable, c.marked ? 1 : 0);
    // The second wall has the same mark and a foreign camp but stands on safe row 95, so it must
    // never become a target.
    EXPECT_EQ(f.Objects[safeWall].Attackable, 0);
    // Set by hand so that clearing is tested apart from marking. In kinds 11 and 13 the flag must
    // survive, because the function does nothing there.
    f.Objects[wall].Attackable = 1;
    ClearObjectAreaTargets(f);
    EXPECT_EQ(f.Objects[wall].Attackable, c.kind == 5 || c.kind == 15 ? 0 : 1);
    screen.EndBattle();
  }
}

TEST_F(SiegeCases, TrapsNeedASiegeKindAndAReadyTrap) {
  const int32_t trap = Building(46005, 40, 40, 1, 1, 1);
  struct Case {
    uint8_t kind;
    uint8_t state;
    bool fires;
  };
  // Battle kinds 4 and 3 fail on the kind, and the last row on the trap's state: it is in kind 13,
  // where a trap in state 0 does fire.
  const Case cases[] = {{13, 0, true}, {5, 0, true}, {4, 0, false}, {3, 0, false}, {13, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " state " << int(c.state));
    layout.Objects->LoadedPlace(trap).State = c.state;
    TBX_Fight& f = Field(c.kind, 1000, 120);
    f.ThinkerFlag = 1;
    PrepareSiegeField(f);
    f.Objects[trap].Mode = c.state;
    f.Objects[trap].Camp = 1;
    Drain();
    TriggerTraps(f, 40, 40, 2);
    // What command 241 carries in each kind is the sender's: only kind 5's
    // message is looked at here.
    const std::vector<int> sent = SentTypes();
    if (c.kind == 5) {
      EXPECT_EQ(sent, std::vector<int>{241});
    } else if (!c.fires) {
      EXPECT_TRUE(sent.empty());
    }
    // ActionState is the sign of firing that holds in every battle kind of the table, which is why
    // it is checked for each row and the messages only for some.
    EXPECT_EQ(f.Objects[trap].ActionState, c.fires ? 2 : 0);
    screen.EndBattle();
  }
}

TEST_F(SiegeCases, ThePreparationCopiesTheBuildingsInTheSiegeKindsOnly) {
  Building(45001, 30, 30, 1, 1, 5);
  struct Case {
    uint8_t kind;
    int32_t number;
    bool siege;
  };
  const Case cases[] = {{5, 1000, true},   {11, 1000, true},  {13, 1000, true},  {15, 1000, true},
                        {12, 9601, true},  {12, 9603, true},  {12, 9604, false}, {12, 9600, false},
                        {4, 1000, false},  {7, 1000, false},  {3, 1000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " battle " << c.number);
    TBX_Fight& f = Field(c.kind, c.number, 120);
    PrepareBattleField(f);
    EXPECT_EQ(f.ObjectCount, c.siege ? 1 : 0);
    // The wall costs 30 although its record says 5. In the other battle kinds the cell keeps the
    // open level 1, so no trace of the layout reaches the field.
    EXPECT_EQ(f.Walk(30, 30).CellLevel, c.siege ? 30 : 1);
    screen.EndBattle();
  }
}

// ---- field preparation ------------------------------------------------------------------------------

// The objects the scatter rule places on an open square field, computed from
// the rule as written.
struct Placed {
  int32_t row, column, kind, variant;
  bool operator==(const Placed&) const = default;
};
// A second, independent statement of the scatter rule. It goes row by row, in the same order in
// which the caller collects the grid, so the two lists can be compared directly. A change to the
// rule has to be made here as well.
std::vector<Placed> ExpectedScatter(const TBX_Fight& f, int32_t size) {
  std::vector<Placed> out;
  for (int32_t i = 0; i < size; ++i)
    for (int32_t j = 0; j < size; ++j) {
      // FieldSide turns the field: b runs along the strip and a across it, and the two swap roles
      // between row and column. The draw keys below use i and j directly, so the turned field is
      // not a mirror image of the other.
      const int32_t b = f.FieldSide == 0 ? j : i;
      const int32_t a = f.FieldSide == 0 ? i : j;
      if (b < 19 || b > 29 || i < 2 || j < 2) continue;
      if (RandomFromTable(f, static_cast<uint8_t>(i * 3 + j), 6) != 0) continue;
      if (a != 19 && a != 20 && a != 21 && a != 28) continue;
      // On row or column 28 only every fourth cell qualifies: 28 + 19 = 47 leaves 3 and passes,
      // while 28 + 20 = 48 leaves 0 and is skipped.
      if ((i == 28 || j == 28) && (i + j) % 4 != 3) continue;
      // One draw from 1 to 20 picks the kind: 1..8 gives kind 1, 9..11 gives kind 3, 12 and 13
      // give kind 9, and 14..20 gives kind 2. The last two also depend on a, so some draws place
      // nothing.
      const int32_t d = RandomFromTable(f, static_cast<uint8_t>(i * 2 + j), 20) + 1;
      if (d <= 8) {
        out.push_back({i, j, 1, RandomFromTable(f, static_cast<uint8_t>(i * 2 + j), 4)});
      } else if (d <= 11) {
        out.push_back({i, j, 3, RandomFromTable(f, static_cast<uint8_t>(i * 3 + j), 4)});
      } else if (d <= 13) {
        if (a == 20 || a == 21 || a == 27) out.push_back({i, j, 9, RandomFromTable(f, static_cast<uint8_t>(i * 4 + j), 4)});
      } else if (a == 19 || a == 20) {
        // Layout 2 keeps kind 2 only where a is 20 and b is odd, which leaves every second cell of
        // that one line free.
        if (f.FieldLayout == 2 && !(a == 20 && b % 2 == 0)) continue;
        out.push_back({i, j, 2, RandomFromTable(f, static_cast<uint8_t>(i * 5 + j), 4)});
      }
    }
  return out;
}

TEST_F(RulesTest, ScatteredObjectsFollowTheSharedDrawsForEachOrientationAndLayout) {
  struct Case {
    uint8_t side;
    int32_t layout, seed;
  };
  const Case cases[] = {{0, 0, 777}, {1, 0, 777}, {0, 2, 777}, {1, 2, 3}, {0, 0, 100}, {1, 0, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << int(c.side) << " layout " << c.layout << " seed " << c.seed);
    TBX_Fight& f = Field(4, 1000, 40);
    f.FieldSide = c.side;
    f.FieldLayout = c.layout;
    // Seed, side and layout are set before either computation, since the expected list and the
    // real scatter must read the same values.
    f.FightSeed = c.seed;
    const std::vector<Placed> expected = ExpectedScatter(f, 40);
    ScatterFieldObjects(f);
    std::vector<Placed> got;
    for (int32_t r = 0; r < 40; ++r)
      for (int32_t col = 0; col < 40; ++col)
        if (f.Cell(r, col).GroundKind != 0)
          got.push_back({r, col, f.Cell(r, col).GroundKind, f.Cell(r, col).GroundVariant});
    EXPECT_EQ(got, expected);
    screen.EndBattle();
  }
}

TEST_F(RulesTest, PreparationByBattleKind) {
  // Kind 4 scatters; kind 7 and kind 3 leave the field as loaded.
  for (uint8_t kind : {3, 7}) {
    SCOPED_TRACE(int(kind));
    TBX_Fight& f = Field(kind, 1000, 40);
    PrepareBattleField(f);
    for (int32_t r = 0; r < 40; ++r)
      for (int32_t c = 0; c < 40; ++c) {
        EXPECT_EQ(f.Cell(r, c).GroundKind, 0);
        EXPECT_EQ(f.Walk(r, c).CellLevel, 1);
      }
    screen.EndBattle();
  }
  TBX_Fight& g = Field(4, 1000, 40);
  const std::vector<Placed> expected = ExpectedScatter(g, 40);
  // Protects the use of expected[0] below, and makes sure that this seed scatters something at
  // all, without which the check would prove nothing.
  ASSERT_FALSE(expected.empty());
  PrepareBattleField(g);
  EXPECT_NE(g.Cell(expected[0].row, expected[0].column).GroundKind, 0);
  screen.EndBattle();
  // Obstacles outside the grid are ignored: a small kind-20 field.
  TBX_Fight& h = Field(20, 1000, 40);
  PrepareBattleField(h);
  // The listed cell lies beyond the 40 x 40 field and reads 0, where an open cell would read 1 and
  // an obstacle 99. It shows that nothing was written outside the grid.
  EXPECT_EQ(h.Walk(32, 70).CellLevel, 0);
  EXPECT_EQ(h.Walk(90, 73).CellLevel, 0);
  screen.EndBattle();
  // Every listed kind-13 obstacle, first and last of the list, 9601..9605.
  for (int32_t number : {9601, 9603, 9605}) {
    TBX_Fight& k = Field(13, number, 120);
    MarkMapObstacles(k);
    EXPECT_EQ(k.Walk(73, 52).CellLevel, 99);
    EXPECT_EQ(k.Walk(30, 54).CellLevel, 99);
    EXPECT_EQ(k.Walk(77, 84).CellLevel, 99);
    // The neighbour of the first listed cell stays open, so the list closes single cells and not
    // whole stretches.
    EXPECT_EQ(k.Walk(73, 53).CellLevel, 1);
    screen.EndBattle();
  }
  // Kind 14 obstacles only in 1713400; kind 20 in every battle.
  TBX_Fight& m = Field(20, 555, 120);
  MarkMapObstacles(m);
  EXPECT_EQ(m.Walk(32, 70).CellLevel, 99);
  EXPECT_EQ(m.Walk(61, 67).CellLevel, 99);
  // This is the first kind-20 cell with row and column exchanged. It must stay open, which catches
  // a list read the wrong way round.
  EXPECT_EQ(m.Walk(70, 32).CellLevel, 1);
}

// ---- special cells ---------------------------------------------------------------------------------

TEST_F(RulesTest, SpecialCellEdges) {
  struct Case {
    uint8_t kind;
    int32_t number, row, column;
    bool teleport, escape, noEntry;
  };
  // Battles 9605 and 9614 lie just outside 9606..9613, where kind 5 has its no-entry cells. Cell
  // (15, 16) is an escape cell in battle 1739000 but not in 1739100.
  const Case cases[] = {
      {28, 1739000, 15, 16, false, true, false},  {28, 1739000, 45, 34, true, false, false},
      {29, 1739100, 15, 16, false, false, false}, {5, 9608, 88, 93, false, false, true},
      {5, 9608, 119, 93, false, false, true},     {5, 9605, 88, 93, false, false, false},
      {5, 9614, 88, 93, false, false, false},     {23, 1711100, 81, 57, true, false, false},
      {24, 1711100, 81, 61, false, false, false}, {31, 1711800, 40, 29, true, false, false},
      {31, 1711800, 40, 30, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " battle " << c.number << " (" << c.row << ", "
                                    << c.column << ")");
    TBX_Fight& f = Start(c.kind, c.number);
    EXPECT_EQ(IsTeleportCell(f, c.row, c.column), c.teleport);
    EXPECT_EQ(IsEscapeCell(f, c.row, c.column), c.escape);
    EXPECT_EQ(IsNoEntryCell(f, c.row, c.column), c.noEntry);
    screen.EndBattle();
  }
}

TEST_F(RulesTest, SpecialCellListsAndTheirKeys) {
  struct Case {
    uint8_t kind;
    int32_t number, map, row, column;
    // The predicates share one signature, so a single table can cover them all. IsExitCell takes
    // two more arguments and is tested separately.
    bool (*pred)(const TBX_Fight&, int32_t, int32_t);
    bool expected;
  };
  const Case cases[] = {
      // the lists answer only under their own battle kinds
      {24, 1711100, 0, 50, 41, IsEscapeCell, true},       {28, 1711100, 0, 50, 38, IsEscapeCell, false},
      {23, 1739000, 0, 15, 16, IsEscapeCell, false},      {29, 1739000, 0, 15, 19, IsEscapeCell, true},
      {28, 1595100, 0, 90, 74, IsEscapeCell, true},       {28, 1595100, 0, 90, 82, IsEscapeCell, false},
      {29, 1739400, 0, 29, 19, IsEscapeCell, true},       {29, 1739600, 0, 15, 24, IsTeleportCell, true},
      {29, 1739600, 0, 15, 25, IsTeleportCell, false},    {25, 1733700, 0, 28, 17, IsTeleportCell, true},
      {23, 1733700, 0, 28, 17, IsTeleportCell, false},    {25, 1733900, 0, 28, 17, IsTeleportCell, false},
      // no-entry rows with gaps
      {5, 9606, 0, 81, 99, IsNoEntryCell, false},         {5, 9606, 0, 81, 100, IsNoEntryCell, true},
      {5, 9606, 0, 82, 101, IsNoEntryCell, false},        {5, 9606, 0, 82, 103, IsNoEntryCell, true},
      {5, 9607, 0, 88, 107, IsNoEntryCell, true},         {5, 9613, 0, 88, 99, IsNoEntryCell, true},
      // maps of battle kind 19
      {19, 0, 17128, 75, 98, IsTeleportCell, true},       {19, 0, 17128, 76, 98, IsTeleportCell, false},
      {19, 0, 17129, 75, 73, IsWalkStopCell, true},       {19, 0, 17129, 75, 51, IsWalkStopCell, false},
      {19, 0, 17129, 88, 58, IsNpcBarrierCell, true},     {19, 0, 17001, 87, 58, IsWalkStopCell, true},
      {19, 0, 17001, 19, 69, IsNpcBarrierCell, true},     {19, 0, 17001, 19, 69, IsWalkStopCell, false},
      {19, 0, 17128, 41, 50, IsWalkStopCell, true},       {19, 0, 17128, 42, 50, IsWalkStopCell, false},
      {19, 0, 17339, 98, 0, IsWalkStopCell, false},       {14, 0, 17001, 87, 58, IsWalkStopCell, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " battle " << c.number << " map " << c.map << " ("
                                    << c.row << ", " << c.column << ")");
    // The kind-19 lists depend on the map and not on the battle number, so the map has to be set
    // before the battle starts and the cells are asked about.
    scene.MapNumber = c.map;
    TBX_Fight& f = Start(c.kind, c.number);
    EXPECT_EQ(c.pred(f, c.row, c.column), c.expected);
    screen.EndBattle();
  }
  scene.MapNumber = 0;
}

TEST_F(RulesTest, ExitCellsOfTheTrialBattles) {
  TBX_Fight& f = Start(28, 1739600);
  // The kind passed in decides, not the kind of the running battle: the fight is of kind 28, and
  // the question for kind 29 is still answered with yes. In this battle the cell belongs to exit 1
  // only, in 1595100 to exit 2 only.
  EXPECT_TRUE(IsExitCell(f, 15, 24, 28, 1));
  EXPECT_TRUE(IsExitCell(f, 15, 24, 29, 1));
  EXPECT_FALSE(IsExitCell(f, 15, 24, 27, 1));
  EXPECT_FALSE(IsExitCell(f, 15, 24, 28, 2));
  screen.EndBattle();
  TBX_Fight& g = Start(28, 1595100);
  EXPECT_TRUE(IsExitCell(g, 90, 81, 28, 2));
  EXPECT_FALSE(IsExitCell(g, 90, 81, 28, 1));
}

TEST_F(RulesTest, GateNpcsCountOnlyAliveAndOfTheirKind) {
  scene.MapNumber = 17003;
  TBX_Fight& f = Field(19, 0, 120);
  // No gate NPC is on the field yet, so the cell is free. The barrier comes from the NPC and not
  // from the map alone.
  EXPECT_FALSE(IsNpcBarrierCell(f, 78, 48));
  // The battle screen keeps one slot per gate kind, 60329..60332 in order.
  Human& first = Npc(3, 60331, 2);
  // The index is the kind minus 60329, so 60331 goes to entry 2. The value is the NPC's slot, 3.
  // The kind is compared again on each question, as the exchange of the number below shows.
  screen.GateNpcSlots[2] = 3;
  EXPECT_TRUE(IsNpcBarrierCell(f, 78, 48));
  EXPECT_TRUE(IsNpcBarrierCell(f, 60, 47));
  EXPECT_TRUE(IsWalkStopCell(f, 71, 56));
  // A slot holding an NPC of another kind counts for nothing.
  first.Number = 60329;
  EXPECT_FALSE(IsNpcBarrierCell(f, 78, 48));
  EXPECT_FALSE(IsWalkStopCell(f, 71, 56));
  // The second gate of 17003: row 71: 70..72 and the far side of row 71.
  Npc(4, 60332, 2);
  screen.GateNpcSlots[3] = 4;
  EXPECT_TRUE(IsNpcBarrierCell(f, 60, 76));
  EXPECT_TRUE(IsNpcBarrierCell(f, 79, 79));
  EXPECT_TRUE(IsWalkStopCell(f, 71, 72));
  // For the cells past row 71 the own fighter's side matters. From row 60 the cell (72, 57) stops
  // a walk; once the fighter is on row 71 itself it no longer does, while the gate cell (71, 70)
  // still stops it.
  f.Own().Row = 60;
  EXPECT_TRUE(IsWalkStopCell(f, 72, 57));
  EXPECT_TRUE(IsWalkStopCell(f, 100, 77));
  EXPECT_FALSE(IsWalkStopCell(f, 72, 78));
  EXPECT_FALSE(IsWalkStopCell(f, 60, 60));
  f.Own().Row = 71;
  EXPECT_FALSE(IsWalkStopCell(f, 72, 57));
  EXPECT_FALSE(IsWalkStopCell(f, 70, 57));
  EXPECT_TRUE(IsWalkStopCell(f, 71, 70));
  // -1 means that no NPC is known for a gate. Slots and map number are reset so that they do not
  // affect what runs afterwards.
  screen.GateNpcSlots = {-1, -1, -1, -1};
  scene.MapNumber = 0;
}

}  // namespace
