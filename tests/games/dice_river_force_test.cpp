// The odd-or-even dice, the river crossing and the inner-force circles,
// played frame by frame on the game tick. Without archives the games run
// with empty pictures. Each ends with the two table end messages.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "games/qel_interforce.h"
#include "games/qel_oddeven.h"
#include "games/qel_passriver.h"
#include "net/gk_commute.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "support/link_queues.h"

namespace {

// Written as character lists because both messages hold zero bytes, at which a std::string built
// from a plain literal would end. The order counts too, as the tests compare whole queues.
const std::vector<std::string> kEndMessages{std::string{'\x98', '\xbe', '\x00', '\x03'},
                                            std::string{'\x98', '\x16', '\x05', '\x00'}};

// Runs a game without a window or a server: the clock and the random seed are fixed, and the
// global link, role and sender point at the fixture's own members. Time passes only when a test
// calls Frame or sets FrameNow, so every delay can be checked to the frame.
class HostedGameTest : public ::testing::Test {
 protected:
  HostedGameTest() {
    FrameNow = 100000;
    RandSeed = 777;
    // Games write 1 for a win and 0 for a loss, so -1 shows that no result has been set yet.
    ActivityScore = -1;
    frame.SetSize(800, 600);
    GameLink = &link;
    OwnRole = &role;
    GameSender = &sender;
  }
  ~HostedGameTest() override {
    // The globals point at members of this fixture, so they are cleared before those members are
    // destroyed.
    GameSender = nullptr;
    OwnRole = nullptr;
    GameLink = nullptr;
  }
  void Frame(TMiniGame& g, uint32_t ms = 20) {
    FrameNow += ms;
    // A game that has asked to end is not drawn again, though the clock still moves on.
    if (!g.EndAsked) g.Draw(frame);
  }
  bool RunUntil(TMiniGame& g, const std::function<bool()>& done, uint32_t limitMs = 200000) {
    // The loop also stops when the game ends, so a condition not met by then returns false instead
    // of using up the limit.
    for (uint32_t t = 0; t < limitMs && !done() && !g.EndAsked; t += 20) Frame(g);
    return done();
  }
  static int32_t Cx(const Rect& r) { return (r.left + r.right) / 2; }
  static int32_t Cy(const Rect& r) { return (r.top + r.bottom) / 2; }
  // Reading empties the queues. Tests call it once without using the result to drop earlier
  // messages before they check the closing ones.
  std::vector<std::string> Sent() { return DrainQueues(link); }

  Tgk_PlainPic frame;
  Tgk_Commute link;
  Tgk_Role role;
  Tgk_MsgSender sender;
};

// ---- odd or even ----

TEST_F(HostedGameTest, OddOrEvenDiceOneAndTwoMakeOddWin) {
  for (uint8_t pick : {0, 1}) {
    SCOPED_TRACE(int(pick));
    Tqel_OddEvenGame g;
    // The even press lands 70 pixels below the middle of the odd area, and the assertion below
    // confirms that it still picks even.
    g.MouseDown(0, Cx(pick == 0 ? g.OddArea : g.EvenArea), Cy(g.OddArea) + (pick == 0 ? 0 : 70));
    ASSERT_EQ(g.Pick, pick);
    // Step 13 is the last of the roll, so the next frame shows the result with the dice set here.
    // The dice count from 0: 0 and 1 are the faces one and two, whose sum 3 is odd.
    g.StepCounter = 13;
    g.Die1 = 0;
    g.Die2 = 1;
    EXPECT_FALSE(g.IsEven());
    Frame(g);
    EXPECT_EQ(ActivityScore, pick == 0 ? 1 : 0);
    EXPECT_TRUE(g.ResultShown);
  }
}

TEST_F(HostedGameTest, OddOrEvenThrowWaitsForAChoiceThenRollsAndEndsThreeSecondsAfterTheResult) {
  Tqel_OddEvenGame g;
  g.MouseDown(0, Cx(g.ThrowArea), Cy(g.ThrowArea));
  for (int i = 0; i < 50; ++i) Frame(g);
  EXPECT_FALSE(g.Rolling) << "no choice yet";
  EXPECT_EQ(g.StepCounter, 0);
  // The throw is not pressed again: the earlier press still stands, and the roll starts on the
  // first frame after the choice.
  g.MouseDown(0, Cx(g.EvenArea), Cy(g.EvenArea));
  Frame(g);
  EXPECT_TRUE(g.Rolling);
  // Presses while rolling neither hold the result back nor change the pick.
  for (int i = 0; i < 60 && !g.ResultShown; ++i) {
    g.MouseDown(0, Cx(g.OddArea), Cy(g.OddArea));
    g.MouseDown(0, 10, 10);
    Frame(g, 100);
  }
  ASSERT_TRUE(g.ResultShown);
  EXPECT_EQ(g.Pick, 1);
  EXPECT_EQ(ActivityScore, g.IsEven() ? 1 : 0);
  const int32_t result = ActivityScore;
  g.MouseDown(0, Cx(g.ThrowArea), Cy(g.ThrowArea));
  g.MouseDown(0, Cx(g.OddArea), Cy(g.OddArea));
  EXPECT_EQ(g.StepCounter, 13) << "a press after the result changes nothing";
  Sent();
  const uint32_t shown = g.ResultTime;
  while (!g.EndAsked && FrameNow - shown < 3100) Frame(g);
  EXPECT_TRUE(g.EndAsked);
  EXPECT_GT(FrameNow - shown, 3000u);
  EXPECT_EQ(ActivityScore, result);
  EXPECT_EQ(Sent(), kEndMessages);
}

TEST_F(HostedGameTest, OddOrEvenLeaveEndsAtOnceEvenWhileRolling) {
  Tqel_OddEvenGame g;
  g.MouseDown(0, Cx(g.OddArea), Cy(g.OddArea));
  g.MouseDown(0, Cx(g.ThrowArea), Cy(g.ThrowArea));
  Frame(g);
  ASSERT_TRUE(g.Rolling);
  // Set by hand to show that leaving keeps the score as it stands.
  ActivityScore = 0;
  g.MouseDown(0, Cx(g.LeaveArea), Cy(g.LeaveArea));
  Frame(g);
  EXPECT_TRUE(g.EndAsked);
  EXPECT_EQ(ActivityScore, 0);
  EXPECT_EQ(Sent(), kEndMessages);
}

// ---- river ----

class RiverTest : public HostedGameTest {
 protected:
  void Click(Tqel_PassRiver& g, int32_t person) {
    const Rect& r = g.People[static_cast<size_t>(person)].HitArea;
    g.MouseDown(0, r.left + 1, r.top + 1);
  }
  void Sail(Tqel_PassRiver& g) { g.MouseDown(0, Cx(g.ButtonArea), Cy(g.ButtonArea)); }
  // Sets the flag directly in place of the player's start, with one frame drawn before it and one
  // after.
  void Started(Tqel_PassRiver& g) {
    Frame(g);
    g.Started = true;
    Frame(g);
  }
};

TEST_F(RiverTest, OnlyARowerSailsAndTheRaftStopsAtBothShores) {
  Tqel_PassRiver g;
  Started(g);
  Sail(g);
  EXPECT_TRUE(g.NoRower) << "an empty raft";
  Click(g, Tqel_PassRiver::FemaleA);
  Click(g, Tqel_PassRiver::MaleA);
  EXPECT_TRUE(g.SeatsFull());
  Click(g, Tqel_PassRiver::Hero);
  EXPECT_EQ(g.People[0].Aboard, 0) << "a third person is refused";
  Sail(g);
  EXPECT_TRUE(g.NoRower);
  EXPECT_FALSE(g.Sailing);
  Frame(g);
  EXPECT_EQ(g.RaftX, 135) << "the raft stays";
  // The master and the mistress cross together.
  Click(g, Tqel_PassRiver::FemaleA);
  Click(g, Tqel_PassRiver::MaleA);
  Click(g, Tqel_PassRiver::Master);
  Click(g, Tqel_PassRiver::Mistress);
  Sail(g);
  EXPECT_FALSE(g.NoRower);
  ASSERT_TRUE(g.Sailing);
  ASSERT_TRUE(RunUntil(g, [&] { return !g.Sailing; }, 5000));
  // 135 to 391 is 256 pixels, or 32 steps of 8. The way back stops at 127, one step left of where
  // the raft began.
  EXPECT_EQ(g.RaftX, 391);
  EXPECT_EQ(g.People[Tqel_PassRiver::Master].OnRight, 1);
  EXPECT_FALSE(g.Broken);
  Click(g, Tqel_PassRiver::Master);
  EXPECT_EQ(g.People[Tqel_PassRiver::Master].Aboard, 0);
  EXPECT_EQ(g.People[Tqel_PassRiver::Master].X, Tqel_PassRiver::HomeX(Tqel_PassRiver::Master, true));
  Click(g, Tqel_PassRiver::Bandit);
  EXPECT_EQ(g.People[Tqel_PassRiver::Bandit].Aboard, 0) << "on the other bank";
  // The mistress is still aboard, and she can row alone.
  Sail(g);
  ASSERT_TRUE(RunUntil(g, [&] { return !g.Sailing; }, 5000));
  EXPECT_EQ(g.RaftX, 127);
}

// The raft's timer is marked on the first frame it is idle and steps once
// 30 ms have gone by since: a step every third frame of 20 ms.
TEST_F(RiverTest, TheRaftStepsEightPixelsOnEveryThirdFrame) {
  Tqel_PassRiver g;
  Started(g);
  Click(g, Tqel_PassRiver::Master);
  Sail(g);
  ASSERT_TRUE(g.Sailing);
  // The timer is marked on frames 1, 4 and 7. Two frames later 40 ms have gone by, so the steps
  // fall on frames 3, 6 and 9.
  const int32_t expected[] = {135, 135, 143, 143, 143, 151, 151, 151, 159};
  for (int32_t x : expected) {
    Frame(g);
    EXPECT_EQ(g.RaftX, x);
  }
}

TEST_F(RiverTest, TheHeroLeavingTheBanditWithOthersIsABreachOnTheRaftsFirstStep) {
  Tqel_PassRiver g;
  Started(g);
  Click(g, Tqel_PassRiver::Hero);
  Sail(g);
  ASSERT_TRUE(g.Sailing);
  ActivityScore = -1;
  while (g.RaftX == 135 && !g.Broken) Frame(g);
  EXPECT_EQ(g.RaftX, 143) << "the frame of the raft's first step";
  EXPECT_TRUE(g.Broken);
  EXPECT_EQ(g.Fight, 1);
  EXPECT_TRUE(g.Failed);
  EXPECT_EQ(ActivityScore, 0);
  Sent();
  ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 4000));
  EXPECT_EQ(Sent(), kEndMessages);
}

TEST_F(RiverTest, ASolvedPuzzleStopsTheClock) {
  Tqel_PassRiver g;
  Started(g);
  for (auto& c : g.People) {
    c.OnLeft = 0;
    c.OnRight = 1;
  }
  // This leaves 2 s of the 120. The next frame finds everyone across at 118.02 s and sets the win.
  g.Start = FrameNow - 118000;
  Frame(g);
  EXPECT_EQ(ActivityScore, 1);
  ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 7000));
  EXPECT_FALSE(g.Failed) << "120 s passed after the solution";
  EXPECT_EQ(ActivityScore, 1);
}

TEST_F(RiverTest, TimeRunsOutAfterTwoMinutes) {
  Tqel_PassRiver g;
  Started(g);
  // The next frame adds 20 ms and brings the time to 120010 ms, just past the limit.
  g.Start = FrameNow - 119990;
  Frame(g);
  EXPECT_TRUE(g.Failed);
  EXPECT_FALSE(g.Broken);
  EXPECT_EQ(ActivityScore, -1) << "a time-out keeps the result";
}

// ---- inner force ----

TEST_F(HostedGameTest, InnerForceFighterFallsAfterSixteenDrainSteps) {
  Tqel_InterForce g;
  Frame(g);
  g.MouseDown(0, 0, 0);
  int32_t steps = 0;
  while (!g.Lost && steps < 200) {
    // Nobody refills here, so the rise in the sum of Used counts the drain steps of a frame,
    // whichever fighters they fall on.
    const int32_t before = std::accumulate(g.Fighters.begin(), g.Fighters.end(), 0,
                                           [](int32_t s, const Tqel_InterForce::ForceFighter& f) { return s + f.Used; });
    Frame(g);
    const int32_t after = std::accumulate(g.Fighters.begin(), g.Fighters.end(), 0,
                                          [](int32_t s, const Tqel_InterForce::ForceFighter& f) { return s + f.Used; });
    steps += after - before;
    for (const auto& f : g.Fighters)
      if (!g.Lost) { EXPECT_LE(f.Used, 16); }
  }
  ASSERT_TRUE(g.Lost);
  int32_t most = 0;
  for (const auto& f : g.Fighters) most = std::max<int32_t>(most, f.Used);
  EXPECT_EQ(most, 16);
  EXPECT_GE(steps, 16);
  EXPECT_EQ(ActivityScore, 0);
  Sent();
  ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 7000));
  EXPECT_EQ(Sent(), kEndMessages);
}

TEST_F(HostedGameTest, InnerForceLateFramesDrainSeveralStepsAndClicksRefill) {
  Tqel_InterForce g;
  Frame(g);
  g.MouseDown(0, 0, 0);
  struct Case {
    uint32_t late;
    int32_t steps;
  };
  // The first step needs more than 60 ms. From 180 ms on, each full 60 ms adds another: 180 gives
  // 1 + 3 and 300 gives 1 + 5, while 179 still gives 1.
  for (const Case c : {Case{60, 0}, Case{61, 1}, Case{179, 1}, Case{180, 4}, Case{300, 6}}) {
    for (auto& f : g.Fighters) f.Used = 0;
    g.DrainMoment = FrameNow - c.late;
    g.Drain();
    int32_t sum = 0;
    for (const auto& f : g.Fighters) sum += f.Used;
    EXPECT_EQ(sum, c.steps) << c.late;
  }
  for (auto& f : g.Fighters) f.Used = 1;
  Frame(g);
  const Rect r = g.Fighters[2].HitArea;
  // Read after the frame, because drawing can drain and raise Used.
  const uint8_t used = g.Fighters[2].Used;
  g.MouseDown(0, r.left + 30, r.top + 10);
  EXPECT_EQ(g.Fighters[2].Used, used - 1);
  g.Fighters[2].Used = 0;
  g.MouseDown(0, r.left + 30, r.top + 10);
  EXPECT_EQ(g.Fighters[2].Used, 0) << "never below 0";
}

TEST_F(HostedGameTest, InnerForceSixtySecondsStandingWin) {
  Tqel_InterForce g;
  Frame(g);
  g.MouseDown(0, 0, 0);
  while (!g.Won && !g.Lost) {
    // A 500 ms frame can drain 1 + 8 = 9 steps. Resetting before each frame keeps every fighter
    // below the 16 that would lose the game.
    for (auto& f : g.Fighters) f.Used = 0;
    Frame(g, 500);
  }
  ASSERT_TRUE(g.Won);
  EXPECT_EQ(ActivityScore, 1);
  Sent();
  const uint32_t won = FrameNow;
  ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 7000));
  EXPECT_GE(FrameNow - won, 6000u);
  EXPECT_EQ(Sent(), kEndMessages);
}

}  // namespace
