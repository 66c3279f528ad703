// The catching games played frame by frame on an injected clock: the falling
// objects with their misses, catches, load end and result message; the
// waterfall fishing with its gauge, throws, fish and clock; the fruit
// catching; the fire-toad hunt with its hazard map, bats and time; the
// find-the-cake board. Without archives the games run with empty pictures,
// so sizes that matter are set by hand.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <queue>
#include <set>

#include "chars/gk_role.h"
#include "games/cfruit.h"
#include "games/dov_wantcake.h"
#include "games/vrn_catchfishhandle.h"
#include "games/vrn_catchmanhandle.h"
#include "games/vrn_firetoadhandle.h"
#include "net/gk_commute.h"
#include "net/protocol_profile.h"
#include "platform/clock.h"
#include "platform/cursors.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "support/link_queues.h"
#include "world/overlays/b_weathermanager.h"

namespace {

// Two time sources run side by side here: the injected clock and the global tick FrameNow. Frame
// moves both by the same amount, while a test that calls clock.Advance alone moves only the first.
class CatchGameTest : public ::testing::Test {
 protected:
  // The fixed seed makes the random spawns the same on every run. ActivityScore starts at -1, a
  // value none of the expected results uses, so an expected 0 shows that the game really wrote its
  // result.
  CatchGameTest() : clock(1000000), scoped(clock) {
    FrameNow = 100000;
    RandSeed = 4242;
    ActivityScore = -1;
    frame.SetSize(800, 600);
  }
  // These globals outlive a test. Variant 1 of the falling objects leaves a weather object behind,
  // and without this cleanup the next test would start with it, or with game master mode still on.
  ~CatchGameTest() override {
    GameMasterMode = 0;
    delete SeasonWeather;
    SeasonWeather = nullptr;
  }
  // One frame of 20 ms: the clock and the game tick move, then the game's
  // update and draw (nothing more once it asked to end).
  void Frame(TMiniGame& g, uint32_t ms = 20) {
    // Time moves even when the game has already asked to end. With ms 0 the game gets one update
    // at the present time, which the fishing test uses after moving the clock itself.
    clock.Advance(ms);
    FrameNow += ms;
    if (g.EndAsked) return;
    g.Update(0, 0);
    if (!g.EndAsked) g.Draw(frame);
  }
  // The condition is checked before each frame, so one that already holds costs no frame. The
  // limit counts in steps of 20 because Frame is called with its default step.
  bool RunUntil(TMiniGame& g, const std::function<bool()>& done, uint32_t limitMs = 120000) {
    for (uint32_t t = 0; t < limitMs && !done(); t += 20) Frame(g);
    return done();
  }
  // The condition never holds, so exactly ms / 20 frames run for a multiple of 20: 3000 gives 150
  // frames and 2980 gives 149. Once the game has asked to end, the remaining rounds only move the
  // time.
  void Run(TMiniGame& g, uint32_t ms) {
    RunUntil(g, [] { return false; }, ms);
  }

  // The order of these two matters: scoped is built from clock, so clock must be constructed first
  // and destroyed last.
  FakeClock clock;
  ScopedClock scoped;
  Tgk_PlainPic frame;
};

// ---- falling objects ---------------------------------------------------------

TEST_F(CatchGameTest, CatchingEndsAtItsMissLimitAndCountsAtMostFourMisses) {
  struct Case {
    uint8_t variant;
    int32_t allowed;
    const char* counter;
  };
  for (const Case c : {Case{0, 3, "已死 "}, Case{1, 1, "漏接 "}, Case{2, 3, "漏接 "}, Case{4, 3, "漏接 "}}) {
    SCOPED_TRACE(static_cast<int>(c.variant));
    VRN_CatchManHandle g(c.variant);
    EXPECT_EQ(g.AllowedMisses, c.allowed);
    // Nothing is caught: the empty catcher picture has no catching area.
    ASSERT_TRUE(RunUntil(g, [&] { return g.EndFlag; }));
    EXPECT_EQ(g.Misses, c.allowed);
    EXPECT_EQ(g.CounterText(), std::string(c.counter) + std::to_string(c.allowed) + " 个");
    const int32_t spawned = g.Spawned;
    ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 4000));
    // No object starts after the decision; the ones in the air still land,
    // but the counter stops at 4.
    EXPECT_EQ(g.Spawned, spawned);
    EXPECT_LE(g.Misses, 4);
    EXPECT_EQ(ActivityScore, 0);
  }
}

TEST_F(CatchGameTest, CatchingMissCounterStopsAtFour) {
  VRN_CatchManHandle g(0);
  for (int32_t i = 0; i < 6; ++i) g.Spawn();
  // All six come down in the same frame, so without its stop the counter would reach 6.
  for (int32_t i = 0; i < 6; ++i) g.Objects[static_cast<size_t>(i)].Y = 449;
  g.Misses = 0;
  Frame(g);
  EXPECT_EQ(g.Misses, 4);
  Frame(g);
  // The limit of 3 is already passed after the first frame; the end flag is only required one
  // frame later.
  EXPECT_TRUE(g.EndFlag);
}

TEST_F(CatchGameTest, CatchingResultNeedsTwentyEightAndVariantsOneAndFourSendTheCount) {
  Tgk_Commute link;
  Tgk_Role role;
  // The globals point at locals of this test. They are set back to null at the end, before those
  // objects go out of scope, so that no later test follows a dangling pointer.
  GameLink = &link;
  OwnRole = &role;
  Tgk_MsgSender sender;
  GameSender = &sender;
  const uint8_t key = protocol_profile::CatchKey(0, 0);
  struct Case {
    uint8_t variant;
    int32_t caught;
    int32_t result;
    bool sent;
    const char* closing;
  };
  // The threshold lies between 27 and 28 for variants 0 and 1. Variants 1 and 4 report the count
  // in the closing text and send it even when the result is 0; variants 0 and 3 only say won or
  // lost and send nothing.
  const Case cases[] = {
      {0, 28, 1, false, "闯关成功"}, {0, 27, 0, false, "闯关失败"}, {1, 28, 1, true, "共接到28个"},
      {1, 27, 0, true, "共接到27个"}, {4, 30, 1, true, "共接到30个"},  {3, 5, 0, false, "闯关失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.variant) * 100 + c.caught);
    // Anything still queued from an earlier case would otherwise be compared with this case's
    // packets.
    DrainQueues(link);
    VRN_CatchManHandle g(c.variant);
    g.CaughtCount = c.caught;
    // The end state is set by hand, with its moment at the present tick, so the closing time
    // starts here. After exactly 3000 ms the game still runs; the frame at 3020 ms ends it.
    g.EndFlag = true;
    g.EndMoment = FrameNow;
    EXPECT_EQ(g.ClosingText(), c.closing);
    Run(g, 3000);
    EXPECT_FALSE(g.EndAsked);
    Frame(g);
    EXPECT_TRUE(g.EndAsked);
    EXPECT_EQ(ActivityScore, c.result);
    // The count travels masked: the key is added first, then the sum is XORed with the mask, and
    // the cast keeps the low 16 bits. For 28 caught this is (28 + key) ^ mask, and the key itself
    // goes in front in plain form so that the receiver can undo it.
    const std::string count = Tgk_MsgSender::WordToBytes(static_cast<uint16_t>((c.caught + key) ^ protocol_profile::CatchCountMask));
    const std::vector<std::string> expected =
        c.sent ? std::vector<std::string>{std::string{'\x98', '\xa3', static_cast<char>(key)} + count}
               : std::vector<std::string>{};
    EXPECT_EQ(DrainQueues(link), expected);
  }
  GameSender = nullptr;
  OwnRole = nullptr;
  GameLink = nullptr;
}

TEST_F(CatchGameTest, CatchingObjectsFallInColumnsOrAtFiveHundredForTheGameMaster) {
  // Mode 0 runs first and mode 1 second; the fixture's destructor sets the global back to 0.
  for (uint8_t master : {0, 1}) {
    GameMasterMode = master;
    VRN_CatchManHandle g(0);
    // A set is enough because only the columns used matter, not how often. In normal play they can
    // be 100, 200, 300, 400 and 500; for the game master 500 must be the only entry.
    std::set<int32_t> xs;
    for (int32_t i = 0; i < VRN_CatchManHandle::ObjectCount; ++i) {
      g.Spawn();
      const auto& o = g.Objects[static_cast<size_t>(i)];
      xs.insert(o.X);
      EXPECT_EQ(o.Y, 30);
      EXPECT_GE(o.Speed, 1);
      EXPECT_LE(o.Speed, 3);
    }
    if (master != 0)
      EXPECT_EQ(xs, std::set<int32_t>{500});
    else
      for (int32_t x : xs) EXPECT_TRUE(x % 100 == 0 && x >= 100 && x <= 500) << x;
    // All started: the game is decided only once the last is down.
    g.Spawn();
    // With every object already started, a further Spawn starts nothing and only checks for the
    // end. The last object is still falling, so the flag stays off until its state is set to
    // Landed. The others are left as they are, which shows that the last one alone decides.
    EXPECT_FALSE(g.EndFlag);
    g.Objects[VRN_CatchManHandle::ObjectCount - 1].State = VRN_CatchManHandle::Landed;
    g.Spawn();
    EXPECT_TRUE(g.EndFlag);
  }
}

TEST_F(CatchGameTest, CatchingTargetMovesFiftyAKeyAndTheCatcherSixteenAFrame) {
  VRN_CatchManHandle g(0);
  // The width is set by hand because the centre, X plus half the width, is what is compared with
  // the target. With 60 the catcher at X 300 has its centre at 330, so it starts out on its target
  // and stands.
  g.CatcherWidth = 60;
  g.TargetX = 300 + 30;  // the centre where it stands
  Frame(g);
  EXPECT_EQ(g.CatcherState, VRN_CatchManHandle::Standing);
  EXPECT_EQ(g.CatcherY, 320);
  g.KeyDown(39, 0);
  EXPECT_EQ(g.TargetX, 380);
  // The centre goes through 346, 362 and 378 on its way to 380. After the third step only 2 pixels
  // are missing, so the next frame stands still instead of stepping past the target.
  for (int32_t x : {316, 332, 348}) {
    Frame(g);
    EXPECT_EQ(g.CatcherX, x);
    EXPECT_EQ(g.CatcherState, VRN_CatchManHandle::WalkingRight);
    EXPECT_EQ(g.CatcherY, 330);
  }
  Frame(g);  // centre 378: within 10 of the target
  EXPECT_EQ(g.CatcherX, 348);
  EXPECT_EQ(g.CatcherState, VRN_CatchManHandle::Standing);
  g.KeyDown(37, 0);
  g.KeyDown(37, 0);
  // Two presses to the left take 50 each: 380 - 100 = 280. Key 65 is no arrow and changes nothing.
  EXPECT_EQ(g.TargetX, 280);
  g.KeyDown(65, 0);
  EXPECT_EQ(g.TargetX, 280);
  for (int i = 0; i < 20; ++i) g.KeyDown(39, 0);
  // Twenty presses would lead to 1280; the target stops where the catcher's right side reaches
  // 720, half a width before it.
  EXPECT_EQ(g.TargetX, 720 - 30);
  // A press in the walking band sets the target; above it, nothing.
  g.MouseDown(0, 200, 349);
  EXPECT_EQ(g.TargetX, 690);
  g.MouseDown(0, 200, 350);
  EXPECT_EQ(g.TargetX, 200);
  g.MouseDown(0, 81, 479);
  // A press at 81 is inside the band but too close to the left side, so the target is moved to 80
  // + 30 = 110. A press at 720 is outside the band and is ignored, not pulled back to 690.
  EXPECT_EQ(g.TargetX, 110);
  g.MouseDown(0, 720, 400);
  EXPECT_EQ(g.TargetX, 110);
}

TEST_F(CatchGameTest, CatchingVariantOneEndsWhenTheLoadIsFull) {
  Tgk_Role role;
  OwnRole = &role;
  role.Strength = 2;  // capacity 10
  // Two units are free, 10 - 8, and each catch takes one: the first brings the load to 9 and the
  // game goes on, the second brings it to 10 and ends it.
  role.CarriedWeightShown = 8;
  GameMasterMode = 1;  // every object at x 500
  VRN_CatchManHandle g(1);
  EXPECT_NE(SeasonWeather, nullptr);
  EXPECT_EQ(SeasonWeather->Kind, 1);
  // Without these sizes nothing could be caught. The catcher spans 460 to 560 and its centre 510
  // is the target, so it stays put; objects of width 40 at X 500 fall inside that span.
  g.CatcherWidth = 100;
  g.CatcherHeight = 90;
  g.ObjectWidth = 40;
  g.ObjectHeight = 40;
  g.CatcherX = 460;
  g.TargetX = 510;
  ASSERT_TRUE(RunUntil(g, [&] { return g.CaughtCount == 1; }, 10000));
  EXPECT_FALSE(g.EndFlag);
  EXPECT_EQ(g.Objects[0].State, VRN_CatchManHandle::Caught);
  ASSERT_TRUE(RunUntil(g, [&] { return g.CaughtCount == 2; }, 10000));
  EXPECT_TRUE(g.EndFlag);
  EXPECT_EQ(g.Misses, 0);
  OwnRole = nullptr;
}

// ---- waterfall fishing ---------------------------------------------------------

VRN_CatchFishHandle::FishSprite SwimmingFish(int32_t x, int32_t y, int32_t direction) {
  // Only the fish itself is made. A test that puts it into NearFish must also set NearAlive, and
  // Near2Alive for NearFish2, because the game keeps these counts apart from the lists.
  VRN_CatchFishHandle::FishSprite f;
  f.X = x;
  f.Y = y;
  f.Direction = direction;
  f.Alive = true;
  f.Interval = 100000;  // keeps still during the test
  return f;
}

TEST_F(CatchGameTest, FishGaugeFillsAFrameASegmentAndOnlyGreenThrows) {
  VRN_CatchFishHandle g;
  EXPECT_EQ(CurrentCursorShape(), -1);
  struct Case {
    int32_t frames;
    int32_t x, y;
    bool thrown;
  };
  // The first three cases find the gauge limit: 18 segments are too few, 19 are enough, and 40
  // frames still stop at 22. The last three keep a full gauge and move the point: y 276 and x 782
  // are refused, 100/499 is accepted.
  const Case cases[] = {{18, 300, 300, false}, {19, 300, 300, true},  {40, 300, 300, true},
                        {22, 300, 276, false}, {22, 782, 400, false}, {22, 100, 499, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames * 1000 + c.x);
    // The throw of the case before may still be under way; clearing both flags makes Throw.Alive
    // tell only about this release.
    g.Throw.Alive = g.Hand.Alive = false;
    g.MouseDown(0, c.x, c.y);
    for (int32_t i = 0; i < c.frames; ++i) Frame(g);
    EXPECT_EQ(g.Gauge, std::min(c.frames, 22));
    g.MouseUp(0, c.x, c.y);
    EXPECT_EQ(g.Throw.Alive, c.thrown);
    // The gauge empties on release even when the throw was refused, so the next one has to be
    // charged from zero.
    EXPECT_EQ(g.Gauge, 0);
    EXPECT_FALSE(g.Charging);
  }
  g.ReleaseScreen();
  EXPECT_EQ(CurrentCursorShape(), 0);
}

TEST_F(CatchGameTest, FishOneThrowCatchesAtMostOneKindOneFirst) {
  VRN_CatchFishHandle g;
  // Only kind-1 fish swim: they are caught all the same.
  g.NearFish = {SwimmingFish(300, 350, 0), SwimmingFish(300, 350, 0)};
  g.NearAlive = 2;
  // A gauge set by hand replaces the charging with MouseDown and frames. The catch is decided
  // inside MouseUp, so no frame is needed between throw and check. The point 340/375 lies 40/25
  // inside a fish at 300/350.
  g.Gauge = 22;
  g.MouseUp(0, 340, 375);
  EXPECT_EQ(g.Caught, 1);
  EXPECT_FALSE(g.NearFish[0].Alive);
  EXPECT_TRUE(g.NearFish[1].Alive);
  EXPECT_TRUE(g.ThrowCaught);
  // A kind-2 fish under the same point waits for a throw that misses the
  // kind-1 fish.
  g.NearFish2 = {SwimmingFish(300, 350, 0)};
  g.Near2Alive = 1;
  g.Gauge = 22;
  g.MouseUp(0, 340, 375);
  // The second throw takes the remaining kind-1 fish and leaves Bonus at 0. Only the third, with
  // no kind-1 fish left under the point, reaches the kind-2 fish.
  EXPECT_EQ(g.Caught, 2);
  EXPECT_EQ(g.Bonus, 0);
  g.Gauge = 22;
  g.MouseUp(0, 340, 375);
  EXPECT_EQ(g.Bonus, 1);
  EXPECT_EQ(g.NearAlive, 0);
  EXPECT_EQ(g.Near2Alive, 0);
  // The hit boxes by swimming direction: across 30..90 (kind 1 to 91)
  // by 20..40, up and down 40..70 by 12..45.
  struct Hit {
    int32_t direction, dx, dy;
    bool kind2, hit;
  };
  // Directions 0 and 2 use the wide box, 1 and 3 the tall one. The cases sit on the edges: dx 90
  // hits a kind-1 fish but not a kind-2 fish, which ends at 89; in the tall box 69 hits and 70
  // misses.
  const Hit hits[] = {{0, 30, 20, false, true},  {2, 90, 39, false, true}, {0, 91, 30, false, false},
                      {0, 90, 30, true, false},  {0, 89, 30, true, true},  {1, 40, 12, false, true},
                      {3, 69, 44, false, true},  {1, 70, 30, false, false}, {3, 50, 11, true, false}};
  for (const Hit& h : hits) {
    SCOPED_TRACE(h.direction * 10000 + h.dx * 100 + h.dy);
    // Kind 1 raises Caught and kind 2 raises Bonus, so the sum serves for both. It carries over
    // from case to case, which is why the difference is compared and not the value.
    const int32_t before = g.Caught + g.Bonus;
    g.NearFish.clear();
    g.NearFish2.clear();
    g.NearAlive = g.Near2Alive = 0;
    auto& list = h.kind2 ? g.NearFish2 : g.NearFish;
    list.assign(1, SwimmingFish(300, 350, h.direction));
    (h.kind2 ? g.Near2Alive : g.NearAlive) = 1;
    g.Gauge = 22;
    g.MouseUp(0, 300 + h.dx, 350 + h.dy);
    EXPECT_EQ(g.Caught + g.Bonus, before + (h.hit ? 1 : 0));
    EXPECT_EQ(g.ThrowCaught, h.hit);
  }
}

TEST_F(CatchGameTest, FishFallIntoTheirLaneAndTheLimitCountsFarAndKindOne) {
  VRN_CatchFishHandle g;
  g.SpawnFarFish();
  ASSERT_EQ(g.FarFish.size(), 1u);
  const int32_t lane = g.FarFish[0].Lane;
  EXPECT_EQ(g.FarFish[0].X, 234 + 100 * lane);
  EXPECT_EQ(g.FarFish[0].Y, 280);
  // The loop stops at the first moment no far fish is falling. The landed fish stays in FarFish
  // with its last frame, so it can still be read; FarAlive, not the size of the list, tells how
  // many are falling.
  for (int32_t i = 0; i < 200 && g.FarAlive > 0; ++i) Frame(g);
  ASSERT_EQ(g.FarAlive, 0);
  EXPECT_EQ(g.FarFish[0].Frame, 10);
  // The kind of the swimmer is left to chance, so it is taken from whichever list received it. The
  // lane must pass from the far fish to the swimmer unchanged, or it would jump sideways: lane 2
  // stays at X 434.
  const auto& swimmer = g.NearFish.empty() ? g.NearFish2.back() : g.NearFish.back();
  EXPECT_EQ(g.NearFish.size() + g.NearFish2.size(), 1u);
  EXPECT_EQ(swimmer.Lane, lane);
  EXPECT_EQ(swimmer.X, 234 + 100 * lane);
  EXPECT_EQ(swimmer.Y, 320);
  // Ten far and kind-1 fish alive: no more; kind-2 fish do not count.
  g.NearFish.assign(10, SwimmingFish(300, 350, 0));
  g.NearAlive = 10;
  g.FarAlive = 0;
  // The list also holds fish that have already landed, so its size is compared before and after
  // instead of with a fixed number.
  const size_t far = g.FarFish.size();
  g.SpawnFarFish();
  EXPECT_EQ(g.FarFish.size(), far);
  // Nine kind-1 fish and no far fish make 9, below the limit of ten, so one more starts although
  // 30 kind-2 fish are swimming.
  g.NearAlive = 9;
  g.Near2Alive = 30;
  g.SpawnFarFish();
  EXPECT_EQ(g.FarFish.size(), far + 1);
}

TEST_F(CatchGameTest, FishThrowInTheLastMomentCountsAndTheGameEndsThreeSecondsLater) {
  VRN_CatchFishHandle g;
  // Only the clock is moved, not FrameNow: the 60 s are measured on the clock. At 59,990 ms the
  // game is still open.
  clock.Advance(59990);
  Frame(g, 0);
  EXPECT_FALSE(g.Over);
  g.NearFish = {SwimmingFish(300, 350, 0), SwimmingFish(300, 350, 0)};
  g.NearAlive = 2;
  g.Gauge = 22;
  clock.Advance(20);  // the 60 s are up, but no frame saw it yet
  g.MouseUp(0, 340, 375);
  EXPECT_EQ(g.Caught, 1);
  // It is the update that closes the game, not the passing of time itself. That is why the throw
  // before this frame counted although 60,010 ms had gone by.
  Frame(g, 0);
  EXPECT_TRUE(g.Over);
  g.Gauge = 22;
  g.MouseUp(0, 340, 375);
  EXPECT_EQ(g.Caught, 1);
  // A release after the end is ignored as a whole: it catches nothing and does not even empty the
  // gauge.
  EXPECT_EQ(g.Gauge, 22);
  g.SpawnFarFish();
  EXPECT_TRUE(g.FarFish.empty());
  Run(g, 2980);
  EXPECT_FALSE(g.EndAsked);
  Run(g, 40);
  EXPECT_TRUE(g.EndAsked);
}

// ---- fruit catching ------------------------------------------------------------

class FruitGameTest : public CatchGameTest {
 protected:
  // StepClocks is static and so shared by all CFruit objects; without the reset a test would begin
  // with the step times of the one before.
  FruitGameTest() { CFruit::StepClocks = {}; }
};

TEST_F(FruitGameTest, FruitIsCaughtWithinNineteenPixelsAndTheBadKindCostsFive) {
  CFruit g;
  struct Case {
    int32_t kind, dx, dy, scoreBefore;
    bool caught;
    int32_t score, flash;
  };
  // Each axis reaches 19 pixels to both sides, and 20 on one axis alone is a miss. Good kinds add
  // 1 and flash 2; kind 5 takes 5 and flashes 1, with the score held at zero: 12 becomes 7, but 3
  // becomes 0 and not -2.
  const Case cases[] = {
      {0, 19, 19, 0, true, 1, 2},   {3, -19, -19, 4, true, 5, 2}, {0, 20, 0, 0, false, 0, -1},
      {0, 0, 20, 0, false, 0, -1},  {5, 0, 0, 3, true, 0, 1},     {5, 0, 0, 12, true, 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.dx * 10 + c.dy);
    g.Score = c.scoreBefore;
    g.Catcher.Flash = g.Catcher.FlashStep = -1;
    g.Slots = {};
    // The fields are state, kind, X and Y. Slot 3 is used with the slots before it empty, so the
    // test also shows that the search does not stop at the first free slot.
    g.Slots[3] = CFruit::FallingFruit{1, c.kind, g.Catcher.X + c.dx, g.Catcher.Y + c.dy};
    g.CatchTest();
    EXPECT_EQ(g.Slots[3].State, c.caught ? -1 : 1);
    EXPECT_EQ(g.Score, c.score);
    EXPECT_EQ(g.Catcher.Flash, c.flash);
  }
}

TEST_F(FruitGameTest, FruitFallsTenEveryStepAndLeavesASplashUnlessBad) {
  CFruit g;
  // The first fruit goes 450, 460 and is gone on the second step. The bad one goes from 455 to 465
  // and is gone on the first, which must leave SplashX at 0.
  g.Slots[0] = CFruit::FallingFruit{1, 2, 200, 450};
  g.Slots[1] = CFruit::FallingFruit{1, 5, 300, 455};
  g.Slots[2] = CFruit::FallingFruit{1, 1, 400, 100};
  g.Fall();
  EXPECT_EQ(g.Slots[0].State, 1);
  EXPECT_EQ(g.Slots[0].Y, 460);
  EXPECT_EQ(g.Slots[1].State, -1);
  EXPECT_EQ(g.SplashX, 0);
  g.Fall();
  EXPECT_EQ(g.Slots[0].State, -1);
  EXPECT_EQ(g.SplashX, 200);
  EXPECT_EQ(g.SplashY, 460);
  EXPECT_EQ(g.Slots[2].Y, 120);
}

TEST_F(FruitGameTest, FruitCatcherWalksFifteenAStepWithinItsEdges) {
  CFruit g;
  g.MouseDown(0, 20, 100);
  EXPECT_EQ(g.Catcher.TargetX, 140);
  EXPECT_EQ(g.Catcher.TargetY, 100);
  g.MouseDown(0, 700, 100);
  EXPECT_EQ(g.Catcher.TargetX, 660);
  g.MouseDown(0, 431, 0);
  // From 400 two steps of 15 lead to 430, one pixel short of the target 431. A further step would
  // overshoot, so the catcher stands once it is within 9 pixels.
  for (int32_t x : {415, 430}) {
    g.Catcher.Step();
    EXPECT_EQ(g.Catcher.X, x);
    EXPECT_EQ(g.Catcher.State, 2);
  }
  EXPECT_EQ(g.Catcher.Cell(), (Rect{240, 80, 360, 190}));
  g.Catcher.Step();  // within 9 pixels: stands
  EXPECT_EQ(g.Catcher.X, 430);
  EXPECT_EQ(g.Catcher.State, 1);
  EXPECT_EQ(g.Catcher.Facing, 0);
  EXPECT_EQ(g.Catcher.Cell(), (Rect{0, 300, 120, 410}));
  // Left of the edge the target is the edge; the catcher stops within 9
  // pixels of it.
  g.MouseDown(0, 10, 0);
  for (int i = 0; i < 40; ++i) g.Catcher.Step();
  // From 430, nineteen steps of 15 lead to 145. The edge is 5 pixels further, so the catcher stops
  // there; the forty calls are simply more than enough.
  EXPECT_EQ(g.Catcher.X, 145);
  EXPECT_EQ(g.Catcher.State, 1);
}

TEST_F(FruitGameTest, FruitGameEndsWhenTheSixtiethGoodFruitStartsAndTheBadKindDoesNotCount) {
  CFruit g;
  // The bad kind leaves the count alone.
  int32_t bad = 0;
  for (int i = 0; i < 200 && bad < 3; ++i) {
    // Emptying the slots each time makes Spawn use slot 0, so the new fruit is known without a
    // search. The loop runs until three bad ones have come, with 200 tries as its bound.
    g.Slots = {};
    const int32_t before = g.Fruits;
    g.Spawn();
    if (g.Slots[0].Kind == CFruit::BadKind) {
      ++bad;
      EXPECT_EQ(g.Fruits, before);
    } else {
      EXPECT_EQ(g.Fruits, before + 1);
    }
    EXPECT_GE(g.Slots[0].X, 130);
    EXPECT_LT(g.Slots[0].X, 670);
  }
  EXPECT_EQ(bad, 3);
  // Twenty slots in use: a spawn does nothing.
  for (auto& s : g.Slots) s.State = 1;
  const int32_t fruits = g.Fruits;
  g.Spawn();
  EXPECT_EQ(g.Fruits, fruits);
  // The 60th good fruit ends the game as it starts, uncaught: with 59
  // caught before it the score is the best there is.
  g.Slots = {};
  g.Fruits = 59;
  g.Score = 59;
  g.Catcher.X = g.Catcher.TargetX = 660;
  ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 100000));
  EXPECT_EQ(g.Fruits, 60);
  bool justStarted = false;
  // A good fruit still at Y 0 shows that the game ended in the very moment it started, before it
  // had fallen one step. Bad fruit may be in the air as well and is left out.
  for (const auto& s : g.Slots) justStarted = justStarted || (s.State == 1 && s.Y == 0 && s.Kind != CFruit::BadKind);
  EXPECT_TRUE(justStarted);
  EXPECT_EQ(ActivityScore, g.Score);
  EXPECT_EQ(g.FruitCount, g.Score);
  EXPECT_GE(g.Score, 59);
}

// ---- fire-toad hunt -------------------------------------------------------------

class FireToadTest : public CatchGameTest {
 protected:
  // Bats parked far from the figure, turning rarely.
  static void ParkBats(VRN_FireToadHandle& g) {
    for (auto& b : g.Bats) {
      b.X = 700;
      b.Y = 30;
    }
  }
};

TEST_F(FireToadTest, ToadHazardMapLeadsFromTheStartToTheToad) {
  VRN_FireToadHandle g;
  // A cell is 10 pixels wide and high, counted from 80/10. The figure is judged at a point 19/35
  // from its corner: at 145/440 that is 164/475, which gives column 8, row 46. The grid stores
  // column after column, 48 rows each.
  auto cellOf = [](int32_t x, int32_t y) { return std::pair{(x - 80) / 10, (y - 10) / 10}; };
  const auto start = cellOf(145 + 19, 440 + 35);
  const auto goal = cellOf(655, 375);
  auto safe = [&g](int32_t c, int32_t r) {
    // The bounds are checked first, so the search may ask about neighbours outside the map without
    // reading past the grid.
    return c >= 0 && r >= 0 && c < 64 && r < 48 && g.Grid[static_cast<size_t>(c * 48 + r)].Safe == 1;
  };
  ASSERT_TRUE(safe(start.first, start.second));
  ASSERT_TRUE(safe(goal.first, goal.second));
  EXPECT_FALSE(safe(0, 0));
  EXPECT_EQ(g.Grid[8 * 48 + 46].Area, (Rect{160, 470, 170, 480}));
  // A breadth-first search over safe cells, by sides and not by corners. Inserting into seen tells
  // whether a cell is new, so each one enters the queue once and the loop ends. If the map had no
  // connected way, the goal would be missing from seen.
  std::set<std::pair<int32_t, int32_t>> seen{start};
  std::queue<std::pair<int32_t, int32_t>> open;
  open.push(start);
  while (!open.empty()) {
    const auto [c, r] = open.front();
    open.pop();
    for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      if (safe(c + dc, r + dr) && seen.insert({c + dc, r + dr}).second) open.push({c + dc, r + dr});
  }
  EXPECT_TRUE(seen.count(goal));
  // The 2-pixel seams between cells burn nobody.
  EXPECT_TRUE(g.OnHazard(85, 15));
  EXPECT_FALSE(g.OnHazard(89, 15));
  EXPECT_FALSE(g.OnHazard(90, 15));
  EXPECT_TRUE(g.OnHazard(91, 15));
  EXPECT_FALSE(g.OnHazard(164, 475));
}

TEST_F(FireToadTest, ToadFigureKeepsWalkingUntilItDucksAndDuckingShieldsFromBats) {
  VRN_FireToadHandle g;
  ParkBats(g);
  Frame(g);
  EXPECT_EQ(g.FigureY, 440);  // waiting for the first arrow
  g.KeyDown(38, 0);
  // Letting the arrow go does not stop the figure: two frames at 2 pixels each still take it from
  // 440 to 436.
  g.KeyUp(38, 0);
  Frame(g);
  Frame(g);
  EXPECT_EQ(g.FigureY, 436);
  g.KeyDown(32, 0);
  Frame(g);
  EXPECT_EQ(g.FigureY, 436);
  EXPECT_EQ(g.FigurePose, VRN_FireToadHandle::Ducking);
  // A bat on the ducking figure does nothing.
  g.Bats[0].X = g.FigureX;
  g.Bats[0].Y = g.FigureY;
  Frame(g);
  EXPECT_NE(g.State, VRN_FireToadHandle::Over);
  ParkBats(g);
  g.KeyUp(32, 0);
  Frame(g);
  // No new arrow was pressed; when the duck key is released the figure walks on in its old
  // direction by itself.
  EXPECT_EQ(g.FigureY, 434);
  // The mouse button ducks too.
  g.MouseDown(0, 10, 10);
  Frame(g);
  EXPECT_EQ(g.FigureY, 434);
  g.MouseUp(0, 10, 10);
  // Standing up, the bat fells it.
  g.Bats[0].X = g.FigureX;
  g.Bats[0].Y = g.FigureY;
  Frame(g);
  EXPECT_EQ(g.State, VRN_FireToadHandle::Over);
  EXPECT_EQ(g.FigurePose, VRN_FireToadHandle::Fallen);
  EXPECT_FALSE(g.Won);
  g.KeyDown(39, 0);
  // After the end an arrow no longer turns the figure, so the heading is still the one from the
  // first key.
  EXPECT_EQ(g.FigureHeading, VRN_FireToadHandle::Up);
  Run(g, 3000);
  EXPECT_FALSE(g.EndAsked);
  Frame(g);
  EXPECT_TRUE(g.EndAsked);
  EXPECT_EQ(ActivityScore, 0);
}

TEST_F(FireToadTest, ToadThreeHazardFramesInAWholeGameLose) {
  VRN_FireToadHandle g;
  ParkBats(g);
  // Puts the figure's judged point either on the burning cell at 85/15 or on the safe start cell
  // at 164/475. No arrow has been pressed in this game, so the figure stays where it is put.
  auto onFire = [&g](bool fire) {
    g.FigureX = fire ? 85 - 19 : 164 - 19;
    g.FigureY = fire ? 15 - 35 : 475 - 35;
  };
  onFire(true);
  Frame(g);
  Frame(g);
  EXPECT_EQ(g.HazardCount, 2);
  onFire(false);
  // Fifty frames on safe ground do not lower the count, so the next burning frame is the third and
  // loses.
  Run(g, 1000);
  EXPECT_EQ(g.HazardCount, 2);
  EXPECT_NE(g.State, VRN_FireToadHandle::Over);
  onFire(true);
  Frame(g);
  EXPECT_EQ(g.State, VRN_FireToadHandle::Over);
  EXPECT_FALSE(g.Won);
}

TEST_F(FireToadTest, ToadWinHoldsThroughTheClosingText) {
  VRN_FireToadHandle g;
  ParkBats(g);
  g.FigureX = 655 - 19;
  g.FigureY = 375 - 35;
  Frame(g);
  EXPECT_EQ(g.State, VRN_FireToadHandle::Over);
  EXPECT_TRUE(g.Won);
  // Neither a bat nor burning ground nor the clock turns it into a loss.
  g.Bats[0].X = g.FigureX;
  g.Bats[0].Y = g.FigureY;
  // Each of these alone would lose a running game: a bat on the figure, a hazard count above 3,
  // and a clock past 120 s.
  g.HazardCount = 9;
  clock.Advance(130000);
  Run(g, 3000);
  EXPECT_TRUE(g.Won);
  EXPECT_EQ(g.FigurePose, VRN_FireToadHandle::Walking);
  Frame(g);
  EXPECT_TRUE(g.EndAsked);
  EXPECT_EQ(ActivityScore, 1);
}

TEST_F(FireToadTest, ToadTimeStopsAtZeroAndTheGameEndsThreeSecondsAfterTheLastSecond) {
  VRN_FireToadHandle g;
  ParkBats(g);
  clock.Advance(118990);
  Frame(g);
  EXPECT_EQ(g.Remaining, 1);
  Frame(g);  // 119,010 ms
  EXPECT_EQ(g.Remaining, 1);
  clock.Advance(970);
  Frame(g);  // 120,000 ms
  EXPECT_EQ(g.Remaining, 0);
  EXPECT_EQ(g.State, VRN_FireToadHandle::Over);
  Run(g, 3000);
  // The clock has run well past the limit by now; the display stays at 0 instead of going
  // negative.
  EXPECT_EQ(g.Remaining, 0);
  EXPECT_FALSE(g.EndAsked);
  Frame(g);
  EXPECT_TRUE(g.EndAsked);
  EXPECT_EQ(ActivityScore, 0);
}

// ---- find the cake ---------------------------------------------------------------

TEST(WantCakeDrawTest, TokenChanceByBox) {
  // Every sequence of four draws 0..4, equally likely: the chance is the
  // share of sequences that find the token.
  struct Case {
    int32_t box;
    int32_t in625;
  };
  // Out of 625 sequences box 4 wins 305, a chance of 48.8 %; 225 is 36 % and 125 is 20 %. Boxes 7,
  // 11 and 24 can never hold the token.
  const Case cases[] = {{4, 305}, {2, 225}, {12, 225}, {1, 125}, {20, 125}, {7, 0}, {24, 0}, {11, 0}};
  for (const Case& c : cases) {
    int32_t found = 0;
    for (int32_t s = 0; s < 625; ++s) {
      // The digits of s in base 5 are the four draws: s = 38 gives 3, 2, 1, 0. Running through 0
      // to 624 therefore meets each sequence exactly once. DrawToken must not draw more than four
      // times, as the queue would then be empty.
      std::deque<uint32_t> draws{static_cast<uint32_t>(s % 5), static_cast<uint32_t>(s / 5 % 5),
                                 static_cast<uint32_t>(s / 25 % 5), static_cast<uint32_t>(s / 125)};
      found += TDOV_WantCake::DrawToken(c.box, [&draws] {
        const uint32_t d = draws.front();
        draws.pop_front();
        return d;
      });
    }
    EXPECT_EQ(found, c.in625) << c.box;
  }
}

class WantCakeTest : public CatchGameTest {
 protected:
  // The point at the middle of box k.
  static std::pair<int32_t, int32_t> BoxPoint(const TDOV_WantCake& g, int32_t k) {
    // Boxes are numbered from 1, the list from 0.
    const Rect& r = g.Boxes[static_cast<size_t>(k - 1)];
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Sets the seed so that a click on the box finds (or does not find) the
  // token.
  static void SeedFor(int32_t box, bool find) {
    // The trial draw uses up the random state, so the seed that worked has to be put back before
    // returning. The outcome asked for must be possible: with box 7 and find true this loop would
    // never end.
    for (uint32_t seed = 1;; ++seed) {
      RandSeed = seed;
      if (TDOV_WantCake::DrawToken(box, [] { return RandomBelow(5); }) == find) {
        RandSeed = seed;
        return;
      }
    }
  }
  void Click(TDOV_WantCake& g, int32_t box, bool find) {
    const auto [x, y] = BoxPoint(g, box);
    // The seed is set directly before the click, with no frame between, since any other random
    // draw would change the outcome.
    SeedFor(box, find);
    g.MouseDown(0, x, y);
  }
};

TEST_F(WantCakeTest, CakeIntroIgnoresClicksAndAFindOnTheFifthClickWins) {
  TDOV_WantCake g;
  EXPECT_STREQ(TDOV_WantCake::IntroText, "玩家需于 100 秒内找到");
  EXPECT_EQ(g.BoxAt(135, 85), 1);
  EXPECT_EQ(g.BoxAt(199, 129), 1);
  EXPECT_EQ(g.BoxAt(200, 100), 0);
  EXPECT_EQ(g.BoxAt(635, 400), 24);
  // This click would find the token if it counted, so unchanged tries and Found still false show
  // that it was ignored.
  Click(g, 4, true);
  EXPECT_EQ(g.TriesLeft, 5);
  EXPECT_FALSE(g.Found);
  ASSERT_TRUE(RunUntil(g, [&] { return g.ClicksAllowed; }, 6000));
  // A click outside every box costs nothing; box 7 never holds the token.
  g.MouseDown(0, 100, 100);
  g.MouseDown(1, BoxPoint(g, 4).first, BoxPoint(g, 4).second);
  EXPECT_EQ(g.TriesLeft, 5);
  for (int32_t i = 0; i < 4; ++i) Click(g, 7, false);
  EXPECT_EQ(g.TriesLeft, 1);
  EXPECT_EQ(g.State, 0);
  // The last try is used up and finds the token in the same click; the find must win over the
  // empty try count.
  Click(g, 4, true);
  EXPECT_EQ(g.TriesLeft, 0);
  EXPECT_TRUE(g.Found);
  EXPECT_EQ(g.State, 2);
  EXPECT_EQ(ActivityScore, 1);
  // After the end clicks do nothing; 3 s later the game ends.
  Click(g, 4, true);
  EXPECT_EQ(g.TriesLeft, 0);
  Run(g, 2980);
  EXPECT_FALSE(g.EndAsked);
  Run(g, 40);
  EXPECT_TRUE(g.EndAsked);
  EXPECT_EQ(ActivityScore, 1);
}

TEST_F(WantCakeTest, CakeFiveMissesLoseAndTheTimeLeavesTheResult) {
  {
    TDOV_WantCake g;
    ASSERT_TRUE(RunUntil(g, [&] { return g.ClicksAllowed; }, 6000));
    // Box 2 can hold the token, so the misses are forced through the seed.
    for (int32_t i = 0; i < 5; ++i) Click(g, 2, false);
    EXPECT_EQ(g.State, 2);
    EXPECT_FALSE(g.Found);
    EXPECT_EQ(ActivityScore, 0);
  }
  // A mark that the game itself would not write: if it is still there at the end, running out of
  // time left the result alone.
  ActivityScore = 7;
  TDOV_WantCake g;
  ASSERT_TRUE(RunUntil(g, [&] { return g.ClicksAllowed; }, 6000));
  // Brings the elapsed time to 104,970 ms whatever the intro took. The next frame is at 104,990 ms
  // and still open, the one after at 105,010 ms and over.
  clock.Advance(104970 - g.Elapsed());
  Frame(g);
  EXPECT_EQ(g.State, 0);
  Frame(g);
  EXPECT_EQ(g.State, 2);
  ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 4000));
  EXPECT_EQ(ActivityScore, 7);
}

}  // namespace
