// The battle tick, the effect timers, the judgement with its report, and the
// view.
#include "battle_fixture.h"

#include "net/protocol_profile.h"

namespace {

class BattleTickTest : public BattleTest {
 protected:
  // Steps the battle frame by frame for ms milliseconds (25 ms frames).
  void Run(TBX_Fight& f, uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 25) {
      clock.Advance(25);
      f.BattleTick();
    }
  }
  // The outcome byte of a queued result report.
  uint8_t Outcome(const std::string& m) const {
    return static_cast<uint8_t>(m[1]) ^ protocol_profile::BattleOutcomeMask(kOwnId, CurrentFight->FightSeed);
  }
};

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
  f.LogicStep();
  EXPECT_EQ(own.ShownValue[0], 40);
  EXPECT_EQ(own.LastDamage, 0);
  EXPECT_EQ(own.HitTextY, 100 - 4) << "f = 1 rises (13 - 1) div 3";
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
  f.JudgeRequest = 1;
  f.LogicStep();
  EXPECT_EQ(f.ResultCode, 0) << "inside the first 5,000 ms";
  Run(f, 5025);
  f.JudgeRequest = 1;
  f.LogicStep();
  EXPECT_EQ(f.ResultCode, 11);
  Run(f, 20000);
  EXPECT_EQ(f.ResultCode, 11) << "a fighter with company never reports 1 or 11";
  EXPECT_TRUE(Drain().empty());
}

TEST_F(BattleTickTest, ALoneWinnerReportsAfterTheWaitOrSoonerWhenLeaving) {
  for (bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "leaving" : "waiting");
    TBX_Fight& f = Start(3);
    Run(f, 6000);  // past the judgement gate
    Npc(0, 300, 2).Down = 1;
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
    f.JudgeNow = 1;
    f.JudgeResult();
    EXPECT_TRUE(Drain().empty()) << "reported once";
    screen.EndBattle();
  }
}

TEST_F(BattleTickTest, AWatcherSeesAWipeAndLeavesAtOnce) {
  TBX_Fight& f = Start(3);
  f.ViewMode = 6;
  Person(0, 9999, 1);
  Npc(0, 300, 2).Down = 1;
  f.CampPeople1 = 1;
  f.CampPeople2 = 1;  // not alone: the report goes as 230
  f.JudgeNow = 1;
  f.LogicStep();
  EXPECT_EQ(f.ResultCode, 3);
  EXPECT_TRUE(Drain().empty());
  f.Npcs[0].Down = 0;  // both sides stand again
  f.RebuildFighterIndex();
  f.ResultCode = 33;   // the leave click
  f.JudgeNow = 1;
  f.JudgeResult();
  const std::vector<std::string> sent = Drain();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 230);
  EXPECT_EQ(f.ResultCode, 1033);
}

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
  EXPECT_EQ(sent[0], std::string("\x9B\x11", 2));
}

TEST_F(BattleTickTest, EndRulesOfTheScriptedFight) {
  TBX_Fight& f = Start(3);
  Npc(0, 300, 2);
  Npc(1, 400, 2);
  f.CampPeople1 = 2;
  Person(1, 5000, 1);
  f.LoseRules.SetWord(2, 400);  // the fall of kind 400 loses
  f.Npcs[1].Down = 1;
  f.RebuildFighterIndex();
  f.JudgeNow = 1;
  f.JudgeResult();
  EXPECT_EQ(f.ResultCode, 11);
  f.Npcs[1].Down = 0;
  f.LoseRules.SetWord(2, 0);
  f.WinRules.Raw[7] = 12;  // exit cell (row 13, column 12) wins
  f.WinRules.Raw[8] = 13;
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
  f.MouseY = 598;
  f.CameraStep();
  EXPECT_EQ(f.ViewY, -30);
  CenterViewOnOwnFighter(f, 319, 509);  // (400, 600) on the battlefield
  f.MouseY = 300;
  f.CameraStep();
  EXPECT_EQ(f.ViewY, -300);
  f.FieldWidth = 500;
  f.CameraStep();
  EXPECT_EQ(f.ViewX, 300) << "a narrow field ends flush right";
}

}  // namespace
