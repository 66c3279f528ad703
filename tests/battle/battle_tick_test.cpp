// The battle tick, the effect timers, the judgement with its report, and the
// view.
#include "battle_fixture.h"

#include <functional>

#include "battle/battle_grid.h"
#include "battle/bx_commands.h"
#include "battle/bx_steps.h"
#include "net/protocol_profile.h"
#include "ui/gk_menuhandler.h"
#include "world/map/tev_eventpack.h"

namespace {

// Time moves only when a test advances the fake clock, so waits can be checked to the frame. Tests
// either run whole ticks through Run or call LogicStep and JudgeResult directly to see a single
// step.
class BattleTickTest : public BattleTest {
 protected:
  // Steps the battle frame by frame for ms milliseconds (25 ms frames).
  void Run(TBX_Fight& f, uint32_t ms) {
    // The clock moves before the tick, so each tick sees its own frame as elapsed. A time that is
    // no multiple of 25 is rounded up: 30 ms gives two frames.
    for (uint32_t t = 0; t < ms; t += 25) {
      clock.Advance(25);
      f.BattleTick();
    }
  }
  // The outcome byte of a queued result report.
  uint8_t Outcome(const std::string& m) const {
    // The mask depends on the own id and the seed of the current fight, and XOR with the same mask
    // undoes it. The fight must still exist here, so read the outcome before EndBattle.
    return static_cast<uint8_t>(m[1]) ^ protocol_profile::BattleOutcomeMask(kOwnId, CurrentFight->FightSeed);
  }
};

// LifeChanged serves as the probe: it is a running timer that goes from 1 to 2 in one working
// tick. BattleTick returns true when it was frozen and false when it did its work.
TEST_F(BattleTickTest, AFrozenTickChangesNothing) {
  TBX_Fight& f = Start(3);
  f.People[0].LifeChanged = 1;
  f.Frozen = 1;
  EXPECT_TRUE(f.BattleTick());
  EXPECT_EQ(f.People[0].LifeChanged, 1);
  f.Frozen = 0;
  EXPECT_FALSE(f.BattleTick());
  EXPECT_EQ(f.People[0].LifeChanged, 2);
}

TEST_F(BattleTickTest, EffectTimersRunThroughTheirFramesAndClearTheirText) {
  TBX_Fight& f = Start(3);
  Human& own = f.People[0];
  own.LifeChanged = 1;
  own.LastDamage = 40;
  own.HitState = 20;
  own.HitTextOn = 1;
  own.HitTextY = 100;
  own.HitText.Set("Miss");
  own.FloatText1Phase = 1;
  own.FloatText1.Set("abc");
  // The first step moves the damage into the shown value and clears LastDamage, so one hit is not
  // shown twice.
  f.LogicStep();
  EXPECT_EQ(own.ShownValue[0], 40);
  EXPECT_EQ(own.LastDamage, 0);
  EXPECT_EQ(own.HitTextY, 100 - 4) << "f = 1 rises (13 - 1) div 3";
  // Steps add up across the loops: 1 + 28 = 29 ends the life and hit timers, 6 more make 35 and
  // end the hit text, and 19 more make 54 and end pop-up text 1.
  for (int i = 0; i < 28; ++i) f.LogicStep();
  EXPECT_EQ(own.LifeChanged, 0);
  EXPECT_EQ(own.HitState, 0);
  EXPECT_FALSE(own.HitText.Empty());
  for (int i = 0; i < 6; ++i) f.LogicStep();
  EXPECT_EQ(own.HitTextOn, 0);
  EXPECT_TRUE(own.HitText.Empty());
  EXPECT_FALSE(own.FloatText1.Empty()) << "text 1 runs to 54";
  for (int i = 0; i < 19; ++i) f.LogicStep();
  EXPECT_TRUE(own.FloatText1.Empty());
}

TEST_F(BattleTickTest, OwnCampWipedLosesAfterTheGateButCompanyIsNotReported) {
  TBX_Fight& f = Start(3);
  Person(1, 5000, 1).Down = 1;
  Npc(0, 300, 2);
  f.People[0].Down = 1;
  f.CampPeople1 = 2;
  // JudgeRequest is the ordinary request and waits for the first 5,000 ms to pass. It is made
  // again after the run, as the early one brings no result.
  f.JudgeRequest = 1;
  f.LogicStep();
  EXPECT_EQ(f.ResultCode, 0) << "inside the first 5,000 ms";
  // 5025 ms are 201 frames, the first whole frame past the gate.
  Run(f, 5025);
  f.JudgeRequest = 1;
  f.LogicStep();
  EXPECT_EQ(f.ResultCode, 11);
  // Longer than the 15-second wait after which other results are reported, so the silence comes
  // from the company and not from the clock.
  Run(f, 20000);
  EXPECT_EQ(f.ResultCode, 11) << "a fighter with company never reports 1 or 11";
  EXPECT_TRUE(Drain().empty());
}

// Result 22 goes out by one of two paths. Waiting, nothing is sent after 14975 ms, and the report
// follows within the next two frames. Leaving, the result becomes 222 and a judgement a little
// over one second later sends it. Both add 1000 to the code, giving 1022 or 1222, which marks it
// as reported.
TEST_F(BattleTickTest, ALoneWinnerReportsAfterTheWaitOrSoonerWhenLeaving) {
  for (bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "leaving" : "waiting");
    TBX_Fight& f = Start(3);
    Run(f, 6000);  // past the judgement gate
    Npc(0, 300, 2).Down = 1;
    // Without this byte of the win rules a wiped enemy camp wins nothing.
    f.WinRules.Raw[0] = 1;
    f.CampPeople1 = 1;
    f.JudgeNow = 1;
    f.LogicStep();
    ASSERT_EQ(f.ResultCode, 22);
    if (leave) {
      f.LeaveRequested = 1;  // the leave click, which judges at once
      f.JudgeResult();
      Run(f, 1000);
      EXPECT_TRUE(Drain().empty());
      Run(f, 50);
      f.JudgeResult();  // clicked again
    } else {
      Run(f, 14975);
      EXPECT_TRUE(Drain().empty());
      Run(f, 50);
    }
    const std::vector<std::string> sent = Drain();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 229);
    EXPECT_EQ(Outcome(sent[0]), 1);
    EXPECT_EQ(f.ResultCode, leave ? 1222 : 1022);
    // Judging a code that already carries the added 1000 must not queue a second report.
    f.JudgeNow = 1;
    f.JudgeResult();
    EXPECT_TRUE(Drain().empty()) << "reported once";
    screen.EndBattle();
  }
}

TEST_F(BattleTickTest, AWatcherSeesAWipeAndLeavesAtOnce) {
  TBX_Fight& f = Start(3);
  f.ViewMode = 6;
  // Another character takes people slot 0, so the own character is not among the fighters and only
  // watches.
  Person(0, 9999, 1);
  Npc(0, 300, 2).Down = 1;
  f.CampPeople1 = 1;
  f.CampPeople2 = 1;  // not alone: the report goes as 230
  // JudgeNow is judged at once, even inside the first 5,000 ms, whereas JudgeRequest would have to
  // wait.
  f.JudgeNow = 1;
  f.LogicStep();
  EXPECT_EQ(f.ResultCode, 3);
  EXPECT_TRUE(Drain().empty());
  f.Npcs[0].Down = 0;  // both sides stand again
  // Down was changed directly, so the index is rebuilt before the next judgement uses the
  // fighters.
  f.RebuildFighterIndex();
  f.ResultCode = 33;   // the leave click
  f.JudgeNow = 1;
  f.JudgeResult();
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 230);
  EXPECT_EQ(f.ResultCode, 1033);
}

// Kind 11 is decided by exits and goal holders, not by head counts. Camp 2 leaves at row 83,
// column 66, when GoalHolder2 is the own id; GoalHolder1 holds another id to show that the first
// camp's holder plays no part.
TEST_F(BattleTickTest, UncountedKindsGiveNoFalseLossAndCampTwoExitsByItsHolder) {
  TBX_Fight& f = Start(11, 1000, 2);
  f.People[0].Down = 1;
  f.JudgeNow = 1;
  f.LogicStep();
  EXPECT_EQ(f.ResultCode, 0) << "kind 11 counts nobody: no loss from the zeros";
  f.People[0].Down = 0;
  f.People[0].Arrived = 1;
  f.People[0].Row = 83;
  f.People[0].Column = 66;
  f.GoalHolder1 = 1;
  f.GoalHolder2 = kOwnId;
  f.JudgeNow = 1;
  f.JudgeResult();
  EXPECT_EQ(f.ResultCode, 11);
  const std::vector<std::string> sent = Drain();
  ASSERT_FALSE(sent.empty());
  // The two bytes are message type 155 and the value 17; the length is given so that exactly these
  // two are compared.
  EXPECT_EQ(sent[0], std::string("\x9B\x11", 2));
}

TEST_F(BattleTickTest, EndRulesOfTheScriptedFight) {
  TBX_Fight& f = Start(3);
  Npc(0, 300, 2);
  Npc(1, 400, 2);
  f.CampPeople1 = 2;
  Person(1, 5000, 1);
  // The rule names a kind and not a side: the NPC of kind 400 stands in camp 2, and its fall still
  // loses the fight with 11.
  f.LoseRules.SetWord(2, 400);  // the fall of kind 400 loses
  f.Npcs[1].Down = 1;
  f.RebuildFighterIndex();
  f.JudgeNow = 1;
  f.JudgeResult();
  EXPECT_EQ(f.ResultCode, 11);
  // The first rule is undone completely, so the exit cell alone decides the next judgement. That
  // judgement replaces the 11 with 22.
  f.Npcs[1].Down = 0;
  f.LoseRules.SetWord(2, 0);
  f.WinRules.Raw[7] = 12;  // exit cell (row 13, column 12) wins
  f.WinRules.Raw[8] = 13;
  // Standing on the cell is set up together with Arrived, which marks the move there as finished.
  f.People[0].Arrived = 1;
  f.People[0].Row = 13;
  f.People[0].Column = 12;
  f.JudgeNow = 1;
  f.JudgeResult();
  EXPECT_EQ(f.ResultCode, 22);
}

TEST_F(BattleTickTest, AJoiningFighterOfAnotherCampDropsAWaitingResult) {
  TBX_Fight& f = Start(3);
  f.ResultCode = 22;
  // The argument is the camp of the fighter who joins. Camp 1, the own one, keeps the 22; camp 2
  // brings a new opponent, so the result no longer holds and falls back to 0.
  f.ResetWaitState(1);
  EXPECT_EQ(f.ResultCode, 22);
  f.ResetWaitState(2);
  EXPECT_EQ(f.ResultCode, 0);
}

TEST_F(BattleTickTest, TheViewIsClampedToTheField) {
  TBX_Fight& f = Start(3);
  f.FieldWidth = 800;
  f.FieldHeight = 1000;
  f.ScrollLeft = 1;
  f.CameraStep();
  EXPECT_EQ(f.ViewX, 0) << "an 800-pixel field cannot scroll sideways";
  f.ScrollLeft = 0;
  f.MouseX = 400;
  // 598 lies in the bottom edge zone, which moves the view by 30 pixels.
  f.MouseY = 598;
  f.CameraStep();
  EXPECT_EQ(f.ViewY, -30);
  CenterViewOnOwnFighter(f, 319, 509);  // (400, 600) on the battlefield
  // Takes the pointer out of the edge zone, so only the centring moves the view. The point at
  // height 600 belongs in the middle of the screen at 300, hence -300.
  f.MouseY = 300;
  f.CameraStep();
  EXPECT_EQ(f.ViewY, -300);
  f.FieldWidth = 500;
  f.CameraStep();
  // The field is 500 wide on a screen of 800, so its left side has to stand at 800 - 500 = 300.
  EXPECT_EQ(f.ViewX, 300) << "a narrow field ends flush right";
}

// Counts one step at a time around each timer's end. A to D, G and the move names read 29 after 28
// steps and 0 after the next. F starts from 0 and so ends one step later, at step 30, then begins
// again at 1 because the mount is alive.
TEST_F(BattleTickTest, EachEffectTimerEndsAfterItsLastFrameOnItsOwnTables) {
  TBX_Fight& f = Start(3);
  Human& own = f.People[0];
  Human& npc = Npc(0, 300, 2);
  own.EffectFrameA = own.EffectFrameB = own.EffectFrameC = own.EffectFrameD = 1;
  own.EffectFrameG = 1;
  own.EffectValueG = 9;
  own.EffectCounterE = 1;
  own.SpriteShow = 6;  // the sixth sprite holds counter E
  own.MountSprite = 3;  // a living mount runs timer F from 0
  // Timer F needs a living mount; with it the timer starts by itself, without being set to 1 like
  // the others.
  own.MountLife = 10;
  own.EffectValueF2 = 5;
  own.MoveNameTimer = 1;
  own.MoveName.Set("abc");
  npc.MoveNameTimer = 1;
  npc.MoveName.Set("x");
  npc.FloatText1Phase = 1;  // NPCs have no pop-up texts to run
  npc.FloatText1.Set("n");
  own.FloatText2Phase = 1;
  own.FloatText2Y = 100;
  own.FloatText2.Set("t2");
  own.FloatText3Phase = 1;
  own.FloatText3Y = 50;
  own.FloatText3.Set("t3");
  for (int i = 0; i < 28; ++i) f.LogicStep();
  EXPECT_EQ(own.EffectFrameA, 29);
  EXPECT_EQ(own.EffectFrameG, 29);
  EXPECT_EQ(own.EffectFrameF, 28);
  EXPECT_EQ(own.EffectValueG, 9);
  EXPECT_EQ(npc.MoveNameTimer, 29);
  f.LogicStep();
  for (uint8_t t : {own.EffectFrameA, own.EffectFrameB, own.EffectFrameC, own.EffectFrameD, own.EffectFrameG})
    EXPECT_EQ(t, 0);
  // A timer clears its own value when it ends: G's is gone now, while F's 5 stays until F ends in
  // the following step.
  EXPECT_EQ(own.EffectValueG, 0);
  EXPECT_TRUE(own.MoveName.Empty());
  EXPECT_TRUE(npc.MoveName.Empty());
  EXPECT_EQ(own.EffectFrameF, 29);
  EXPECT_EQ(own.EffectValueF2, 5);
  f.LogicStep();
  EXPECT_EQ(own.EffectFrameF, 0);
  EXPECT_EQ(own.EffectValueF2, 0);
  f.LogicStep();
  EXPECT_EQ(own.EffectFrameF, 1) << "F starts again while the mount lives";
  EXPECT_EQ(own.EffectCounterE, 1);
  EXPECT_EQ(npc.FloatText1Phase, 1);
  EXPECT_FALSE(npc.FloatText1.Empty());
  // These four bring the total to 35 steps, the length of pop-up texts 2 and 3. Text 2 ends at 100
  // - 22 + 21 - 9 + 5 = 95.
  for (int i = 0; i < 4; ++i) f.LogicStep();
  // 35 frames: up 22, down 21, up 9, settle down 5.
  EXPECT_EQ(own.FloatText2Phase, 0);
  EXPECT_EQ(own.FloatText2Y, 95);
  EXPECT_TRUE(own.FloatText2.Empty());
  EXPECT_EQ(own.FloatText3Y, 50) << "text 3 does not move";
  EXPECT_TRUE(own.FloatText3.Empty());
}

// One judgement of a fight: own fighter in people slot 0 (camp 1), an
// opposing NPC of kind 300 (camp 2), both standing unless the case says.
struct JudgeCase {
  const char* name;
  uint8_t kind;
  int32_t number;
  // Runs after the common fighters are placed and before the index is rebuilt, so it may change
  // any field of them directly or advance the clock.
  std::function<void(TBX_Fight&, FakeClock&)> setup;
  // The result after a single judgement. A value above 1000 means that the report has gone out as
  // well.
  uint16_t code;
  int sent;  // the report queued at once, 0 none
};

TEST_F(BattleTickTest, JudgementRulesByBattleKindAndRuleMode) {
  // Under this rule mode a fighter counts as beaten at life 1 or less, without being down.
  auto ruleMode1 = [](TBX_Fight& f) { f.LoseRules.Raw[16] = 1; };
  const JudgeCase cases[] = {
      {"a fall in kind 29 leaves as a watcher", 29, 1000,
       [](TBX_Fight& f, FakeClock&) {
         // This byte makes the own fighter's fall count by itself. What follows depends on the
         // kind: 29 leaves as a watcher and reports at once, so 33 becomes 1033, while 25 only
         // asks to leave with 111.
         f.LoseRules.Raw[1] = 1;
         f.People[0].Down = 1;
       },
       1033, 230},
      {"a fall in kind 25 asks to leave", 25, 1000,
       [](TBX_Fight& f, FakeClock&) {
         f.LoseRules.Raw[1] = 1;
         f.People[0].Down = 1;
       },
       111, 0},
      // The leave request is taken before the wipe test: a wiped camp asks
      // to leave from the next judgement on.
      {"a wiped camp in kind 25 first loses", 25, 1000, [](TBX_Fight& f, FakeClock&) { f.People[0].Down = 1; }, 11,
       0},
      {"and asks to leave when judged again", 25, 1000,
       [](TBX_Fight& f, FakeClock&) {
         f.People[0].Down = 1;
         f.ResultCode = 11;
       },
       111, 0},
      {"own fall rule with the camp standing", 3, 1000,
       [](TBX_Fight& f, FakeClock&) {
         f.LoseRules.Raw[1] = 1;
         f.People[0].Down = 1;
         // Brings in the camp mate that the loop leaves unused. With somebody still standing the
         // own fall gives 1; without the mate it would be the camp's loss, 11.
         f.People[1].InUse = 1;
       },
       1, 0},
      {"rule mode 1: own life at most 1 while the camp stands", 3, 1000,
       [&](TBX_Fight& f, FakeClock&) {
         ruleMode1(f);
         f.People[0].Life = 1;
         f.People[1].InUse = 1;
       },
       1, 0},
      {"rule mode 1: own life at most 1 alone is a lost camp", 3, 1000,
       [&](TBX_Fight& f, FakeClock&) {
         ruleMode1(f);
         f.People[0].Life = 1;
       },
       11, 0},
      {"rule mode 1 wins by a wipe without the rule byte", 3, 1000,
       [&](TBX_Fight& f, FakeClock&) {
         // WinRules.Raw[0] stays 0 on purpose: in rule mode 1 the wipe wins without it.
         ruleMode1(f);
         f.Npcs[0].Life = 1;
       },
       22, 0},
      {"rule mode 1 in kind 20 has no wipe win", 20, 1000,
       [&](TBX_Fight& f, FakeClock&) {
         ruleMode1(f);
         f.Npcs[0].Life = 1;
       },
       0, 0},
      {"rule mode 1 is off in kind 24", 24, 1000,
       [&](TBX_Fight& f, FakeClock&) {
         ruleMode1(f);
         f.People[0].Life = 1;
       },
       0, 0},
      {"a wipe without the rule byte wins nothing", 3, 1000, [](TBX_Fight& f, FakeClock&) { f.Npcs[0].Down = 1; }, 0,
       0},
      {"kind 23 has no wipe win", 23, 1000,
       [](TBX_Fight& f, FakeClock&) {
         f.WinRules.Raw[0] = 1;
         f.Npcs[0].Down = 1;
       },
       0, 0},
      {"16013 never counts a standing own side wiped", 3, 16013,
       [](TBX_Fight& f, FakeClock&) { f.People[0].NotDrawn = 1; }, 0, 0},
      {"another number counts an undrawn own fighter out", 3, 16015,
       [](TBX_Fight& f, FakeClock&) { f.People[0].NotDrawn = 1; }, 11, 0},
      {"a weak NPC of the win rules while its hit plays", 3, 1000,
       [](TBX_Fight& f, FakeClock&) {
         // The rule pairs a kind with a life bound. Kind 300 with a bound of 50 wins at life 50,
         // and the next row shows that 51 is already too much.
         f.WinRules.SetWord(10, 300);
         f.WinRules.Raw[12] = 50;
         f.Npcs[0].Hurt = 1;
         f.Npcs[0].Life = 50;
       },
       22, 0},
      {"a weak NPC above its life goes on", 3, 1000,
       [](TBX_Fight& f, FakeClock&) {
         f.WinRules.SetWord(10, 300);
         f.WinRules.Raw[12] = 50;
         f.Npcs[0].Hurt = 1;
         f.Npcs[0].Life = 51;
       },
       0, 0},
      {"the time limit of the lose rules", 3, 1000,
       [](TBX_Fight& f, FakeClock& c) {
         // The limit is in seconds and must be exceeded: 10,001 ms is past it, 10,000 ms in the
         // next row is not. With the same limit in both rule sets, the lose rules prevail.
         f.LoseRules.SetWord(5, 10);
         f.WinRules.SetWord(5, 10);
         c.Advance(10001);
       },
       11, 0},
      {"not past the time limit yet", 3, 1000,
       [](TBX_Fight& f, FakeClock& c) {
         f.WinRules.SetWord(5, 10);
         c.Advance(10000);
       },
       0, 0},
      {"kind 11 camp 1 leaves by its exit with the goal", 11, 1000,
       [](TBX_Fight& f, FakeClock&) {
         f.GoalHolder1 = 4711;
         f.People[0].Arrived = 1;
         f.People[0].Row = 26;
         f.People[0].Column = 66;
       },
       11, 155},
  };
  // Each case gets a fresh fight. The order inside matters: the setup changes fields directly, the
  // index is rebuilt from them, and only then is the fight judged.
  for (const JudgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Start(c.kind, c.number);
    Person(1, 5000, 1).InUse = 0;  // a camp mate the case may bring in
    Npc(0, 300, 2);
    f.CampPeople1 = 1;
    c.setup(f, clock);
    f.RebuildFighterIndex();
    // Lets the judgement run right after the start. Without it the first 5,000 ms would hold back
    // the cases that do not advance the clock.
    f.JudgeNow = 1;
    f.JudgeResult();
    EXPECT_EQ(f.ResultCode, c.code);
    const std::vector<int> sent = SentTypes();
    if (c.sent == 0) {
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], c.sent);
    }
    screen.EndBattle();
    // Throws away what the case and its end queued, so the next case counts only its own messages.
    Drain();
  }
}

// A pending result and when (and how) it is reported.
struct ReportCase {
  const char* name;
  uint8_t kind;
  uint16_t code;
  uint8_t campMates;  // people of the own camp, the own fighter included
  uint16_t map;
  uint32_t wait;  // ms after the code appeared
  int sent;       // 0: nothing
};

// The code is put in by hand, so only the decision to report is tested. Type 229 goes out for a
// lone fighter and 230 for one with company. An escape, code 6, skips the wait; a win needs more
// than 15,000 ms, so 15000 is still silent and 15001 reports.
TEST_F(BattleTickTest, ResultReportsByKindMapCompanyAndWait) {
  const ReportCase cases[] = {
      {"an escape is reported at once by a lone fighter", 3, 6, 1, 100, 0, 229},
      {"an escape with company at once as leaving", 3, 6, 2, 100, 0, 230},
      {"a lone win waits the full wait", 3, 22, 1, 100, 15000, 0},
      {"a lone win after the wait", 3, 22, 1, 100, 15001, 229},
      {"a win with company after the wait", 3, 22, 2, 100, 15001, 230},
      {"kind 19 on a listed map reports nothing", 19, 22, 1, 17128, 15001, 0},
      {"kind 19 elsewhere reports", 19, 22, 1, 17173, 15001, 229},
      {"kind 19 with company on a listed map", 19, 22, 2, 17330, 15001, 0},
      {"kind 13 keeps a win with leave to itself", 13, 222, 1, 100, 15001, 0},
      {"kind 14 reports a lone win", 14, 22, 1, 100, 15001, 229},
      {"kind 14 with company leaves a win to the server", 14, 22, 2, 100, 15001, 0},
      {"kind 20 leaves a win to the server", 20, 22, 1, 100, 15001, 0},
      {"a watched wipe after the wait", 3, 3, 2, 100, 15001, 230},
      {"a loss with company is never reported", 3, 11, 2, 100, 60000, 0},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Start(c.kind);
    PlaceOwn(0, 0, c.map);
    Npc(0, 300, 2);
    if (c.campMates > 1) Person(1, 5000, 1);
    f.CampPeople1 = c.campMates;
    f.RebuildFighterIndex();
    // JudgeNow is not used here, so the time gate has to be passed before the code is set.
    clock.Advance(5001);  // past the judgement gate
    f.ResultCode = c.code;
    // Restarted after the gate time has passed; otherwise those 5001 ms would count towards the
    // wait and a 15000 ms case would report too early.
    f.WaitClock.Restart();
    clock.Advance(c.wait);
    f.JudgeResult();
    const std::vector<int> sent = SentTypes();
    if (c.sent == 0) {
      EXPECT_TRUE(sent.empty());
      // A code below 1000 is still open: nothing has marked it as reported.
      EXPECT_LT(f.ResultCode, 1000);
    } else {
      EXPECT_EQ(sent, std::vector<int>{c.sent});
      EXPECT_EQ(f.ResultCode, c.code + 1000);
    }
    screen.EndBattle();
    Drain();
  }
}

// The camera step on a 1600 x 1200 field.
struct EdgeCase {
  // Start view, pointer position and held key go in; the view after one camera step comes out.
  const char* name;
  uint8_t kind;
  int32_t viewX, viewY, mouseX, mouseY;
  uint8_t scrollLeft;
  int32_t wantX, wantY;
};

// An edge moves the view by 30 pixels and covers two pixels on the left and top, 0 and 1; on the
// far sides it begins at 797 and 597. A held key moves it by 60 and switches the edges off: with
// the pointer on the right edge the view goes from -100 to -40, where both together would give
// -70. At 190 the margin cuts the step to 220 back to 200.
TEST_F(BattleTickTest, TheScreenEdgesAndScrollKeysMoveTheView) {
  const EdgeCase cases[] = {
      {"left edge", 3, -100, -100, 1, 300, 0, -70, -100},
      {"one pixel in from the left edge", 3, -100, -100, 2, 300, 0, -100, -100},
      {"right edge", 3, -100, -100, 797, 300, 0, -130, -100},
      {"one pixel in from the right edge", 3, -100, -100, 796, 300, 0, -100, -100},
      {"top edge", 3, -100, -100, 400, 1, 0, -100, -70},
      {"bottom edge", 3, -100, -100, 400, 597, 0, -100, -130},
      {"the left margin is 0", 3, 0, -100, 1, 300, 0, 0, -100},
      {"kinds 4 and 9 keep a margin of 200", 4, 150, -100, 1, 300, 0, 180, -100},
      {"the margin holds", 9, 190, -100, 1, 300, 0, 200, -100},
      {"a held key stops the edges", 3, -100, -100, 797, 300, 1, -40, -100},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBX_Fight& f = Start(c.kind);
    f.FieldWidth = 1600;
    f.FieldHeight = 1200;
    f.ViewX = c.viewX;
    f.ViewY = c.viewY;
    f.MouseX = c.mouseX;
    f.MouseY = c.mouseY;
    f.ScrollLeft = c.scrollLeft;
    f.CameraStep();
    EXPECT_EQ(f.ViewX, c.wantX);
    EXPECT_EQ(f.ViewY, c.wantY);
    screen.EndBattle();
  }
}

TEST_F(BattleTickTest, TheFieldBottomStaysAt565AndAStoryStopsScrollingButNotCentring) {
  TBX_Fight& f = Start(3);
  f.FieldWidth = 1600;
  f.FieldHeight = 600;
  f.ViewY = -30;
  f.MouseX = 400;
  f.MouseY = 597;
  f.CameraStep();
  EXPECT_EQ(f.ViewY, -35);
  f.FieldHeight = 1200;
  f.ViewX = -100;
  f.ViewY = -100;
  f.MouseY = 300;
  screen.StoryShowing = 1;
  // The held key would move the view to -40; while the story shows it has no effect.
  f.ScrollLeft = 1;
  f.CameraStep();
  EXPECT_EQ(f.ViewX, -100);
  // Centring uses another path than scrolling and still works: 600 - 400 and 500 - 300 put the
  // view at -200 on both axes.
  CenterViewOnOwnFighter(f, 519, 409);  // the point (600, 500)
  f.CameraStep();
  EXPECT_EQ(f.ViewX, -200);
  EXPECT_EQ(f.ViewY, -200);
}

TEST_F(BattleTickTest, AShakeDisplacesTheClampedViewByMinusTenToNine) {
  TBX_Fight& f = Start(3);
  // A field of 800 by 565 leaves the clamp only the view (0, 0), so what ViewX and ViewY show is
  // the shake alone.
  f.FieldWidth = 800;
  f.FieldHeight = 565;
  f.MouseX = 400;
  f.MouseY = 300;
  f.ShakeView = 1;
  int lowX = 0, highX = 0, lowY = 0, highY = 0;
  // The bounds hold over 400 steps, which shows that the offsets do not add up: each step clamps
  // the view again before it shakes it. So many steps also give both ends of the 20 offsets ample
  // chance to turn up.
  for (int i = 0; i < 400; ++i) {
    f.CameraStep();
    ASSERT_GE(f.ViewX, -10);
    ASSERT_LE(f.ViewX, 9);
    ASSERT_GE(f.ViewY, -10);
    ASSERT_LE(f.ViewY, 9);
    lowX = std::min(lowX, f.ViewX);
    highX = std::max(highX, f.ViewX);
    lowY = std::min(lowY, f.ViewY);
    highY = std::max(highY, f.ViewY);
    // The hovered cell is the one under the pointer in the shaken view.
    int32_t r = 0, c = 0;
    ScreenToCell(f.MouseX, f.MouseY, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, r, c);
    ASSERT_EQ(f.HoverRow, r);
    ASSERT_EQ(f.HoverColumn, c);
  }
  EXPECT_EQ(lowX, -10);
  EXPECT_EQ(highX, 9) << "up to 9 pixels beyond the field's edge";
  EXPECT_EQ(lowY, -10);
  EXPECT_EQ(highY, 9);
}

TEST_F(BattleTickTest, APointerBeyondTheLastRowOfAFullSizeFieldHoversNoCell) {
  TBX_Fight& f = Start(3);
  f.FieldWidth = 24000;  // the field of a 251 x 251 grid
  f.FieldHeight = 8000;
  // At (0, 98) the pointer lies over row 252 of the diamond, past the grid.
  f.ShakeView = 1;
  f.MouseX = 0;
  f.MouseY = 98;
  // The hovered row may lie outside the grid, so the camera step must not use it to look up a
  // cell. Shaking varies the view a little, which is why this runs several times.
  for (int i = 0; i < 20; ++i) ASSERT_NO_THROW(f.CameraStep());
  EXPECT_GE(f.HoverRow, BattleGrids::Size);
  f.ShakeView = 0;
  f.MouseY = 300;
  // Pointer movement works out the hovered cell by its own call and has to bear the same row.
  ASSERT_NO_THROW(PointerMoved(f, 0, 98));
  EXPECT_GE(f.HoverRow, BattleGrids::Size);
}

TEST_F(BattleTickTest, CentringFollowsTheWatchedFighterTheBodyguardOrTheMiddleCell) {
  {
    TBX_Fight& f = Start(3);
    f.ViewMode = 6;
    f.WatchedId = 5000;
    Human& p = Person(1, 5000, 1);
    p.PosX = 700;
    p.PosY = 800;
    CenterViewOnOwnFighter(f, 1, 1);
    // A position is the corner of the figure, and 81 and 91 lead to the point that is centred. The
    // screen's middle (400, 300) is then taken off: 700 + 81 - 400 = 381.
    EXPECT_EQ(f.ShiftX2, 700 + 81 - 400);
    EXPECT_EQ(f.ShiftY2, 800 + 91 - 300);
    EXPECT_EQ(f.MouseX, 700);
    EXPECT_EQ(f.MouseY, 800);
    Human& guard = Npc(4, 38179, 1);
    guard.OwnerId = kOwnId;
    guard.PosX = 900;
    guard.PosY = 950;
    f.ViewMode = 0;
    // The current view is part of the shift: with -20 the same target gives a shift 20 smaller.
    f.ViewX = -20;
    CenterViewOnOwnFighter(f, 1, 1);
    EXPECT_EQ(f.ShiftX2, 900 + 81 - 400 - 20) << "the personal bodyguard takes every centring";
    EXPECT_EQ(f.ShiftY2, 950 + 91 - 300);
    // With a foreign owner the centring falls back to the coordinates passed in, here (1, 1).
    guard.OwnerId = 5000;
    CenterViewOnOwnFighter(f, 1, 1);
    EXPECT_EQ(f.ShiftX2, 1 + 81 - 400 - 20) << "another's bodyguard is not followed";
    screen.EndBattle();
  }
  // For these two fights the watcher's view goes to cell (90, 60). A cell's field point needs no
  // figure offset, so only the half screen is taken off, and the pointer is placed in the middle
  // of the screen.
  for (auto [kind, number] : {std::pair<uint8_t, int32_t>{5, 1000}, {12, 9602}}) {
    SCOPED_TRACE(int(kind));
    TBX_Fight& f = Start(kind, number);
    f.ViewMode = 6;
    f.Cell(90, 60).FieldX = 2000;
    f.Cell(90, 60).FieldY = 1500;
    Npc(4, 38179, 1).OwnerId = kOwnId;
    CenterViewOnOwnFighter(f, 1, 1);
    EXPECT_EQ(f.ShiftX2, 2000 - 400);
    EXPECT_EQ(f.ShiftY2, 1500 - 300);
    EXPECT_EQ(f.MouseX, 400);
    EXPECT_EQ(f.MouseY, 300);
    screen.EndBattle();
  }
}

// Starting with the counter at 1, the first tick only counts, ticks 2 to 5 place the fighters, and
// by tick 6 the counter is back at 0 and positions are left alone.
TEST_F(BattleTickTest, ReanchoringPutsFightersOnTheirCellsOnFourTicksFromTheSecond) {
  TBX_Fight& f = Start(3);
  Human& own = f.People[0];
  own.Row = 3;
  own.Column = 4;
  f.Cell(3, 4).FieldX = 500;
  f.Cell(3, 4).FieldY = 600;
  Human& npc = Npc(0, 300, 2);
  npc.Row = 5;
  npc.Column = 6;
  f.Cell(5, 6).FieldX = 700;
  f.Cell(5, 6).FieldY = 800;
  f.ReanchorCounter = 1;
  std::vector<bool> anchored;
  for (int tick = 1; tick <= 6; ++tick) {
    // The positions are spoiled before each tick; otherwise one left by the tick before would pass
    // for a new anchoring.
    own.PosX = own.DestX = own.RestX = -1;
    npc.PosY = -1;
    f.Reanchor();
    anchored.push_back(own.PosX == 500 - 81);
    if (anchored.back()) {
      EXPECT_EQ(own.RestX, 419);
      EXPECT_EQ(own.DestX, 419);
      EXPECT_EQ(own.PosY, 600 - 91);
      EXPECT_EQ(npc.PosY, 800 - 91);
      EXPECT_EQ(f.DrawTable[0].PosX, 419) << "the index is rebuilt";
    }
  }
  EXPECT_EQ(anchored, (std::vector<bool>{false, true, true, true, true, false}));
  EXPECT_EQ(f.ReanchorCounter, 0);
}

// Swaps the global event pack and menu handler for its own, so that tests supply the story texts
// and can read which windows were queued to hide or show. The destructor puts the old pointers
// back while the members they replace still exist.
class StoryLinesTest : public BattleTickTest {
 protected:
  StoryLinesTest() : saved(MapEvents), savedMenus(GameMenuHandler) {
    MapEvents = &events;
    GameMenuHandler = &menus;
  }
  ~StoryLinesTest() override {
    MapEvents = saved;
    GameMenuHandler = savedMenus;
  }
  void Text(int32_t number, size_t length) {
    // The entry stores the current end of the byte buffer as its offset, so it has to be added
    // before the buffer grows. Text 77 with 10 bytes starts at 0, and text 78 then starts at 10.
    events.Text1.Entries.push_back({number, static_cast<uint16_t>(length), static_cast<int32_t>(events.Text1.Bytes.size())});
    events.Text1.Bytes.resize(events.Text1.Bytes.size() + length, 'a');
  }
  TTev_EventPack* saved;
  Tgk_MenuHandler* savedMenus;
  TTev_EventPack events;
  Tgk_MenuHandler menus;
};

TEST_F(StoryLinesTest, LinesFollowOneAnotherAndTheViewFollowsTheSpeaker) {
  TBX_Fight& f = Start(3);
  f.FighterLimit = 50;
  Text(77, 10);
  Text(78, 5);
  // A line is a speaker and a text number. 65535 stands for no particular speaker, and the
  // untouched third entry has speaker 0, which ends the story.
  f.StoryLines[0] = {300, 77, {}};
  f.StoryLines[1] = {65535, 78, {}};
  f.People[0].PosX = 100;
  Human& speaker = Npc(0, 300, 2);
  speaker.PosX = 1000;
  speaker.PosY = 900;
  f.RebuildFighterIndex();
  f.PlayStoryLines();
  EXPECT_EQ(screen.StoryShowing, 1);
  EXPECT_EQ(menus.HideQueue, std::vector<Tgk_Form*>{&bar}) << "the control bar makes room";
  EXPECT_EQ(f.StoryCurrent, 0);
  EXPECT_EQ(f.StoryDuration, 38 * 10 + 800);
  EXPECT_EQ(f.ShiftX2, 1000 + 81 - 400);
  // A line of 10 bytes lasts 38 * 10 + 800 = 1180 ms and must be exceeded, so the change comes one
  // millisecond later. The second line has 5 bytes and lasts 990 ms, hence the 991 below.
  clock.Advance(1180);
  f.PlayStoryLines();
  EXPECT_EQ(f.StoryCurrent, 0) << "the line stays its time";
  clock.Advance(1);
  f.PlayStoryLines();
  EXPECT_EQ(f.StoryCurrent, 1);
  EXPECT_EQ(menus.HideQueue.size(), 1u) << "hidden once for the whole story";
  EXPECT_EQ(f.StoryDuration, 38 * 5 + 800);
  EXPECT_EQ(f.ShiftX2, 100 + 81 - 400) << "no particular speaker: the first fighter";
  // Moved so that the last centring can be told from the second line's: 150 gives -169, while 100
  // gave -219.
  f.People[0].PosX = 150;
  clock.Advance(991);
  f.PlayStoryLines();
  EXPECT_EQ(screen.StoryShowing, 0) << "speaker 0 ends the story";
  EXPECT_EQ(menus.ShowQueue, std::vector<Tgk_GrBasic*>{&bar});
  EXPECT_EQ(f.ShiftX2, 150 + 81 - 400) << "back to the own fighter";
  // The story has run out, and later calls must not begin it again.
  clock.Advance(5000);
  f.PlayStoryLines();
  EXPECT_EQ(screen.StoryShowing, 0);
}

TEST_F(StoryLinesTest, NoStoryWithoutALineWhileWatchingOrInOtherKinds) {
  {
    TBX_Fight& f = Start(3);
    // 7 is a marker: it survives only if the call does not centre the view at all.
    f.ShiftX2 = 7;
    f.PlayStoryLines();  // the first entry has speaker 0
    EXPECT_EQ(screen.StoryShowing, 0);
    EXPECT_EQ(f.ShiftX2, 7);
    EXPECT_TRUE(menus.HideQueue.empty()) << "the control bar stays";
    f.StoryLines[0] = {65535, 1, {}};
    // Pretends that a story is already showing, so the call has to switch it off for a watcher and
    // not merely decline to start one.
    screen.StoryShowing = 1;
    f.ViewMode = 6;
    f.PlayStoryLines();
    EXPECT_EQ(screen.StoryShowing, 0) << "a watcher sees no story";
    screen.EndBattle();
  }
  TBX_Fight& f = Start(4);
  // The line would start a story in a fight of kind 3; in kind 4 it is ignored.
  f.StoryLines[0] = {65535, 1, {}};
  f.PlayStoryLines();
  EXPECT_EQ(screen.StoryShowing, 0);
}

}  // namespace
