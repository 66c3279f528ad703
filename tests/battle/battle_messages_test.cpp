// The battle message frame, 198 and 210, and the first-frame set-up.
#include "battle_fixture.h"

namespace {

// Feeds message bodies straight to HandleBattleMessage and checks what each type leaves in the
// fight record. Bytes builds a body one char at a time, so zero bytes inside it survive. A body
// for 210 begins with a sub-code that picks the marker list or fighter field to change. Apart from
// the no-fight case, each test calls the fixture's Start first and works on the record it returns.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

TEST_F(BattleTest, NoFightNoChange) {
  HandleBattleMessage(198, std::string());
  HandleBattleMessage(210, Bytes({1, 32, 35}));
  EXPECT_EQ(CurrentFight, nullptr);
}

TEST_F(BattleTest, EveryMessageSetsTheFrameFlagsAndQuietTypesNothingMore) {
  TBX_Fight& f = Start(3);
  for (uint8_t type : {205, 218, 253, 209, 199}) {
    SCOPED_TRACE(int(type));
    // The three flags are preset to the opposite of the expected values, so a pass proves this
    // message wrote them.
    f.TablesChanged = 0;
    f.CampsChanged = 1;
    f.JudgeRequest = 1;
    f.People[0].ActionDelay = 7;
    HandleBattleMessage(type, Bytes({1, 2, 3}));
    EXPECT_EQ(f.TablesChanged, 1);
    EXPECT_EQ(f.CampsChanged, 0);
    EXPECT_EQ(f.JudgeRequest, 0);
    EXPECT_EQ(f.People[0].ActionDelay, 7);
  }
}

TEST_F(BattleTest, OwnMayActSetsReadyOnlyInLockstepAndOnlyForTheOwnFighter) {
  TBX_Fight& f = Start(3, 5609);
  role.LockstepFlag = 1;
  HandleBattleMessage(198, std::string());
  EXPECT_EQ(f.People[0].CommandReady, 1);
  EXPECT_EQ(f.People[0].ActionDelay, 1);
  f.People[0].CommandReady = 0;
  role.LockstepFlag = 0;
  // Differs from the expected 1, so the second 198 has to write the delay again even with lockstep
  // off.
  f.People[0].ActionDelay = 9;
  HandleBattleMessage(198, std::string());
  EXPECT_EQ(f.People[0].CommandReady, 0);
  EXPECT_EQ(f.People[0].ActionDelay, 1);
  f.People[0].CharId = 12;  // watching: slot 0 holds another character
  f.People[0].ActionDelay = 9;
  HandleBattleMessage(198, std::string());
  EXPECT_EQ(f.People[0].ActionDelay, 9);
}

TEST_F(BattleTest, OwnMayActClearsTheActionCodeOnlyInKindFifteen) {
  for (uint8_t kind : {15, 5, 3}) {
    SCOPED_TRACE(int(kind));
    TBX_Fight& f = Start(kind);
    f.People[0].ActionCode = 4;
    f.CampsChanged = 1;  // as a 214 earlier in the frame left them
    f.JudgeRequest = 1;
    HandleBattleMessage(198, std::string());
    EXPECT_EQ(f.People[0].ActionCode, kind == 15 ? 0 : 4);
    EXPECT_EQ(f.CampsChanged, 0);
    EXPECT_EQ(f.JudgeRequest, 0);
    screen.EndBattle();
  }
}

TEST_F(BattleTest, MarkerMessages) {
  TBX_Fight& f = Start(3);
  // The body gives Y before X: 32, 35 is stored as X 35, Y 32.
  HandleBattleMessage(210, Bytes({1, 32, 35}));
  HandleBattleMessage(210, Bytes({1, 35, 32}));
  ASSERT_EQ(f.MarkerCounts[0], 2);
  EXPECT_EQ(f.MarkerLists[0][0].Id, 41131);
  EXPECT_EQ(f.MarkerLists[0][0].X, 35);
  EXPECT_EQ(f.MarkerLists[0][0].Y, 32);
  EXPECT_EQ(f.MarkerLists[0][1].Id, 41132);
  HandleBattleMessage(210, Bytes({3, 32, 35, 0}));  // remove (x 35, y 32)
  // Removal closes the gap, so the second marker, 41132, moves down to slot 0.
  EXPECT_EQ(f.MarkerCounts[0], 1);
  EXPECT_EQ(f.MarkerLists[0][0].Id, 41132);
  // Each pair fills 16 markers, hence 32 for two pairs; entry 15 of the first lies three columns
  // on, at 20 + 3 = 23.
  HandleBattleMessage(210, Bytes({2, 10, 20, 30, 40, 99}));  // two pairs, last byte ignored
  EXPECT_EQ(f.MarkerCounts[1], 32);
  EXPECT_EQ(f.MarkerLists[1][0].Y, 10);
  EXPECT_EQ(f.MarkerLists[1][0].X, 20);
  EXPECT_EQ(f.MarkerLists[1][15].X, 23);
  // std::string(1, 2) is one char of value 2, the sub-code. Ten pairs would add 160 to the 32
  // already there, so the list has to stop at its limit.
  HandleBattleMessage(210, std::string(1, 2) + std::string(20, '\x05'));  // 10 pairs: full at 100
  EXPECT_EQ(f.MarkerCounts[1], 100);
  // A stale id, so the check below can tell that sub-code 4 cleared the slot.
  f.MarkerLists[2][1].Id = 5;
  // The id is four bytes, low byte first: 0xA02B is 41003. The two bytes left over are too few for
  // another id.
  HandleBattleMessage(210, Bytes({4, 0x2B, 0xA0, 0, 0, 7, 7}));
  EXPECT_EQ(f.MarkerLists[2][0].Id, 41003);
  EXPECT_EQ(f.MarkerLists[2][1].Id, 0);
  EXPECT_EQ(f.MarkerCounts[2], 0);
  Person(1, 5000, 1);
  f.FighterLimit = 50;
  // Fighter id 0x1388 = 5000, then the life 0x03E8 = 1000.
  HandleBattleMessage(210, Bytes({5, 0x88, 0x13, 0, 0, 0xE8, 3, 0, 0}));
  EXPECT_EQ(f.People[1].MaxLife, 1000);
  HandleBattleMessage(210, Bytes({5, 0x00, 0xE1, 0xF5, 0x05, 1, 0, 0, 0}));  // an NPC id
  EXPECT_EQ(f.People[1].MaxLife, 1000);
  HandleBattleMessage(210, std::string());  // ends at the sub-code, swallowed
  HandleBattleMessage(210, Bytes({5, 1, 2}));
  EXPECT_EQ(f.TablesChanged, 1);
}

TEST_F(BattleTest, TheFirstFrameSetUpRunsOnceTheFightersHaveArrived) {
  TBX_Fight& f = Start(3);
  screen.BattleStarted = 1;
  screen.BattleFrame();
  EXPECT_EQ(screen.FirstFrameRuns, 0);
  HandleBattleMessage(220, std::string());  // no record: nobody arrived
  screen.BattleFrame();
  EXPECT_EQ(screen.FirstFrameRuns, 0);
  // The own record: camp, cell, facing, life, look, status, drawn, owner.
  HandleBattleMessage(220, W(1) + I(kOwnId) + Bt(1) + Bt(0) + Bt(0) + Bt(2) + I(100) + W(0) + Bt(0) + Bt(0) + I(0));
  // Two frames, because only the second can show that the set-up does not repeat.
  screen.BattleFrame();
  screen.BattleFrame();
  EXPECT_EQ(screen.FirstFrameRuns, 1);
  EXPECT_EQ(f.PeopleHighWater, 1);
  EXPECT_EQ(screen.NewBattle, 0);
}

TEST_F(BattleTest, TheLagQueryIsAnsweredAtOnce) {
  TBX_Fight& f = Start(3);
  f.LagPeak = 6;
  HandleBattleMessage(237, std::string());
  // The reply is the type byte followed by LagPeak, queued without running a battle frame.
  EXPECT_EQ(Drain(), std::vector<std::string>{Bytes({237, 6})});
}

}  // namespace
