// The dodge, stone-stepping and bird games frame by frame on the game tick,
// with empty pictures: the figure's target, the first volley, the hit box's
// edges and the end by the clock; jumps, spikes, rocks and respawned kinds;
// the birds shown, grabbed and dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "games/bird.h"
#include "games/enemyfight.h"
#include "games/flystone.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"

namespace {

class DodgeStoneBirdTest : public ::testing::Test {
 protected:
  DodgeStoneBirdTest() {
    FrameNow = 200000;
    RandSeed = 4242;
    ActivityScore = -1;
    frame.SetSize(800, 600);
  }
  // One 20 ms frame: the update with the mouse, then the draw.
  void Frame(TMiniGame& g, int32_t mx = 0, int32_t my = 0) {
    FrameNow += 20;
    g.Update(mx, my);
    if (!g.EndAsked) g.Draw(frame);
  }
  Tgk_PlainPic frame;
};

// ---- dodge -------------------------------------------------------------------

TEST_F(DodgeStoneBirdTest, DodgeTargetStaysInTheLowerTriangle) {
  TEnemyFight g;
  EXPECT_GT(g.Player->Y, 560 - 3 * g.Player->X / 4) << "the figure starts in the triangle";
  struct Case {
    int32_t mx, my, tx, ty;
  };
  const Case cases[] = {
      {300, 0, 300, 345},    // above the diagonal: onto it
      {100, 200, 135, 435},  // left of 135: x 135, y lowered to 435
      {700, 470, 600, 435},  // right and below: x 600, y 435
      {400, 400, 400, 400},  // inside: as it is
  };
  for (const Case& c : cases) {
    g.Player->Update(c.mx, c.my);
    EXPECT_EQ(g.Player->TargetX, c.tx) << c.mx << "," << c.my;
    EXPECT_EQ(g.Player->TargetY, c.ty) << c.mx << "," << c.my;
  }
}

TEST_F(DodgeStoneBirdTest, DodgeFirstVolleyTwoSecondsAfterCreationWithTheTimeAt60) {
  TEnemyFight g;
  // The figure out of reach, so that no arrow ends the run.
  auto park = [&g] {
    g.Player->X = 5000;
    g.Player->Y = 5000;
  };
  park();
  const uint32_t created = FrameNow;
  while (!g.Arrows->VolleyStarted && FrameNow - created < 4000) {
    FrameNow += 20;
    g.Arrows->Update();
    if (!g.Arrows->VolleyStarted) g.Draw(frame);
    park();
  }
  ASSERT_TRUE(g.Arrows->VolleyStarted);
  EXPECT_EQ(FrameNow - created, 2000u);
  // The clock turns from 61 to 60 with the next frame (its seconds count
  // from the first frame past each full second).
  EXPECT_EQ(g.TimeLeft, 61);
  g.Draw(frame);
  FrameNow += 40;
  g.Draw(frame);
  EXPECT_EQ(g.TimeLeft, 60);
  for (const DodgeAttacker& a : g.Attackers) {
    EXPECT_EQ(a.Shooting, 1);
    EXPECT_EQ(a.ArrowStartX, a.X + 20);
  }
  // 1000 ms after its start an arrow is 280 pixels on along the diagonal.
  DodgeAttacker& a = g.Attackers[0];
  a.ArrowStartX = a.ArrowStartY = 0;
  FrameNow = a.ArrowStamp + 1000;
  g.Arrows->Update();
  EXPECT_EQ(a.ArrowX, 280);
  EXPECT_EQ(a.ArrowY, 280);
  // Past x 710 or y 480 it is gone, and starts again from its attacker.
  FrameNow = a.ArrowStamp + 1720;
  g.Arrows->Update();
  EXPECT_EQ(a.ArrowGone, 1);
  g.Arrows->Update();
  EXPECT_EQ(a.ArrowGone, 0);
  EXPECT_EQ(a.ArrowX, a.X + 20);
}

TEST_F(DodgeStoneBirdTest, DodgeArrowTipOnTheBodyEdgesMisses) {
  TEnemyFight g;
  TPlayer& p = *g.Player;
  p.X = 300;
  p.Y = 300;
  struct Case {
    int32_t tipX, tipY;
    bool hit;
  };
  // The body is (x + 37, y + 36) - (x + 66, y + 85), right and bottom out.
  const Case cases[] = {
      {366, 350, false}, {365, 350, true}, {340, 385, false}, {340, 384, true}, {337, 336, true}, {336, 340, false},
  };
  for (const Case& c : cases) {
    for (DodgeAttacker& a : g.Attackers) a.ArrowX = a.ArrowY = -1000;
    g.Attackers[3].ArrowX = c.tipX - 86;
    g.Attackers[3].ArrowY = c.tipY - 44;
    p.Hit = false;
    ActivityScore = -1;
    p.CheckHit();
    EXPECT_EQ(p.Hit, c.hit) << c.tipX << "," << c.tipY;
    EXPECT_EQ(ActivityScore, c.hit ? 0 : -1);
  }
}

TEST_F(DodgeStoneBirdTest, DodgeEndsByTheClockOrAHit) {
  struct Case {
    int32_t timeLeft;  // before the frame whose second ends the clock or not
    bool arrowInBody;
    int32_t result;
  };
  // Unhit at time 0 wins even with an arrow over the body: the arrows stop
  // with the clock. With time left an arrow there hits.
  for (const Case c : {Case{1, true, 1}, Case{30, true, 0}}) {
    TEnemyFight g;
    TPlayer& p = *g.Player;
    p.X = 300;
    p.Y = 300;
    for (DodgeAttacker& a : g.Attackers) a.ArrowX = a.ArrowY = -1000;
    if (c.arrowInBody) {
      g.Attackers[0].ArrowX = 350 - 86;
      g.Attackers[0].ArrowY = 350 - 44;
    }
    g.TimeLeft = c.timeLeft;
    FrameNow += 1001;
    g.Draw(frame);
    EXPECT_EQ(ActivityScore, c.result) << c.timeLeft;
    EXPECT_EQ(p.Hit, c.result == 0);
    if (c.result == 1) {
      EXPECT_EQ(g.TimeLeft, 0);
      EXPECT_EQ(g.Attackers[0].ArrowGone, 0) << "the arrow is still in flight";
      // Nothing moves any more: the arrow stays and never hits.
      const int32_t ax = g.Attackers[0].ArrowX;
      Frame(g, 350, 350);
      EXPECT_EQ(g.Attackers[0].ArrowX, ax);
      EXPECT_FALSE(p.Hit);
    }
    // The game ends 3000 ms after the result.
    for (int i = 0; i < 149; ++i) Frame(g);
    EXPECT_FALSE(g.EndAsked);
    for (int i = 0; i < 3 && !g.EndAsked; ++i) Frame(g);
    EXPECT_TRUE(g.EndAsked);
    EXPECT_EQ(ActivityScore, c.result);
  }
}

TEST_F(DodgeStoneBirdTest, DodgeAttackersStayOnTheirGroupsPoints) {
  TEnemyFight g;
  for (size_t i = 0; i < g.Attackers.size(); ++i) {
    int32_t first = 0, last = 0;
    TEnemyFight::GroupPoints(i, first, last);
    bool onGroup = false;
    for (int32_t k = first; k <= last; ++k)
      onGroup = onGroup || (TEnemyFight::Points[static_cast<size_t>(k)][0] == g.Attackers[i].EndX &&
                            TEnemyFight::Points[static_cast<size_t>(k)][1] == g.Attackers[i].EndY);
    EXPECT_TRUE(onGroup) << i;
    EXPECT_NE(g.Attackers[i].EndX, g.Attackers[i].StartX);
    EXPECT_NE(g.Attackers[i].EndY, g.Attackers[i].StartY);
  }
  // They move 0.14 pixels a millisecond along their leg.
  g.Player->X = g.Player->Y = 5000;
  Frame(g);
  const DodgeAttacker a = g.Attackers[0];
  FrameNow += 1000;
  g.Update(0, 0);
  const DodgeAttacker& b = g.Attackers[0];
  if (b.EndX == a.EndX && b.EndY == a.EndY) {
    const double moved = std::hypot(b.X - a.X, b.Y - a.Y);
    EXPECT_NEAR(moved, 140.0, 2.0);
  }
}

// ---- stones ------------------------------------------------------------------

class StoneSteppingTest : public DodgeStoneBirdTest {
 protected:
  // Only stone 0 in play, held where it is with the kind given; the clock
  // held at 50 s.
  void Pin(TFlyStone& g, int32_t kind, int32_t x, int32_t y) {
    g.ActiveCount = 1;
    g.SpawnStamp = FrameNow;
    g.SecondStamp = FrameNow;
    g.TimeLeft = 50;
    FlyStoneRecord& s = g.Stones[0];
    s.Kind = kind;
    s.X = s.StartX = s.LeftLimit = x;
    s.RightLimit = x + 250;
    s.Heading = s.RightLimit;
    s.Y = s.StartY = y;
    s.HStamp = s.VStamp = FrameNow;
  }
  // A frame with the stone pinned and the mouse over the figure.
  void StoneFrame(TFlyStone& g, int32_t kind, int32_t x, int32_t y) {
    FrameNow += 20;
    Pin(g, kind, x, y);
    g.Update(g.Jumper->X + 42, 0);
    if (!g.EndAsked) g.Draw(frame);
  }
  void StandOn(TFlyStone& g, int32_t kind, int32_t x, int32_t y, int32_t dx = 60) {
    TPlayerJump& j = *g.Jumper;
    const int32_t depth = TFlyStone::Sizes[static_cast<size_t>(kind - 1)][2];
    j.X = j.StartX = x + dx;
    j.Y = j.StartY = y + depth - 75;
    j.Airborne = false;
  }
};

TEST_F(StoneSteppingTest, AJumpRequestWaitsForTheLanding) {
  TFlyStone g;
  TPlayerJump& j = *g.Jumper;
  Pin(g, 1, 200, 400);
  j.X = j.StartX = 260;
  j.Y = j.StartY = 100;
  j.Airborne = true;
  j.MoveStamp = FrameNow;
  j.JumpLeft = true;
  int airborneFrames = 0;
  for (int i = 0; i < 100 && j.JumpLeft; ++i) {
    StoneFrame(g, 1, 200, 400);
    if (j.JumpLeft) {
      EXPECT_TRUE(j.Airborne);
      ++airborneFrames;
    }
  }
  EXPECT_GT(airborneFrames, 3);
  EXPECT_FALSE(j.JumpLeft) << "the jump left once the figure stood";
  // The jump lifts the figure 50 and moves it 65 to the left of where it
  // stood on the log (depth 7).
  EXPECT_EQ(j.Y, 400 + 7 - 75 - 50);
  EXPECT_LT(j.X, 260);
}

TEST_F(StoneSteppingTest, SpikesCostALifeEvery1500MsAnd38HitsLose) {
  TFlyStone g;
  TPlayerJump& j = *g.Jumper;
  // A log at y 100: the figure's body reaches the spike at (47, 74).
  StandOn(g, 1, 0, 100, 30);
  j.DamageStamp = FrameNow;
  int frames = 0;
  while (!j.Lost && frames < 5000) {
    StoneFrame(g, 1, 0, 100);
    ++frames;
    if (frames == 75) { EXPECT_EQ(j.Life, 37) << "not at 1500 ms"; }
    if (frames == 76) { EXPECT_EQ(j.Life, 36) << "the first hit past 1500 ms"; }
    if (frames == 151) { EXPECT_EQ(j.Life, 36) << "the next waits another 1500 ms"; }
    if (frames == 152) { EXPECT_EQ(j.Life, 35); }
  }
  ASSERT_TRUE(j.Lost);
  EXPECT_EQ(j.Life, -1) << "37 lives, the 38th hit loses";
  // 38 hits 1520 ms apart (the first frame past 1500 ms).
  EXPECT_EQ(frames, 38 * 76);
}

TEST_F(StoneSteppingTest, RocksCostFiveLivesAndTheSpikedRockPushesOff) {
  struct Case {
    int32_t kind;
    bool pushed;
  };
  for (const Case c : {Case{2, true}, Case{3, false}}) {
    TFlyStone g;
    TPlayerJump& j = *g.Jumper;
    StandOn(g, c.kind, 100, 300);
    j.DamageStamp = FrameNow - 2000;
    StoneFrame(g, c.kind, 100, 300);
    EXPECT_EQ(j.Life, 32) << c.kind;
    const int32_t width = TFlyStone::Sizes[static_cast<size_t>(c.kind - 1)][0];
    if (c.pushed) { EXPECT_GE(j.X, 100 + width - 5) << "pushed to the right edge"; }
    // Put back on the rock: the next 5 come 1500 ms later.
    int frames = 0;
    while (j.Life == 32 && frames < 200) {
      StandOn(g, c.kind, 100, 300);
      StoneFrame(g, c.kind, 100, 300);
      ++frames;
    }
    EXPECT_EQ(j.Life, 27) << c.kind;
    EXPECT_EQ(frames, 76) << c.kind;
  }
}

TEST_F(StoneSteppingTest, ASinkingRockDropsTheFigure1500MsAfterItLands) {
  TFlyStone g;
  TPlayerJump& j = *g.Jumper;
  StandOn(g, 4, 100, 300);
  const int32_t standing = 300 + 7 - 75;
  const uint32_t landed = FrameNow + 20;
  StoneFrame(g, 4, 100, 300);
  ASSERT_TRUE(g.Sinking);
  while (FrameNow - landed <= 1500) {
    EXPECT_EQ(j.Y, standing) << FrameNow - landed;
    StoneFrame(g, 4, 100, 300);
  }
  // The rock goes under and takes the figure with it into the water.
  int frames = 0;
  while (!j.Lost && frames < 300) {
    StoneFrame(g, 4, 100, 300);
    ++frames;
  }
  EXPECT_TRUE(j.Lost);
  EXPECT_GT(j.Y, 480);
  EXPECT_LT(frames, 100);
}

TEST_F(StoneSteppingTest, RespawnedKindsComeFromTheFirst24Digits) {
  // The kind is the digit at the draw's position: replaying the draws
  // shows the range (24 when respawned, 30 at creation).
  for (uint32_t seed = 1; seed < 200; ++seed) {
    RandSeed = seed;
    TFlyStone g;
    RandSeed = seed * 7919u;
    const uint32_t before = RandSeed;
    g.Respawn(2);
    RandSeed = before;
    RandomBelow(515);
    RandomBelow(2);
    RandomBelow(69);
    const uint32_t position = RandomBelow(24);
    EXPECT_EQ(g.Stones[2].Kind, TFlyStone::KindSequence[position] - '0') << seed;
    EXPECT_GE(g.Stones[2].Y, 531);
    EXPECT_LE(g.Stones[2].Y, 599);
  }
  RandSeed = 99;
  const uint32_t before = RandSeed;
  TFlyStone g;
  RandSeed = before;
  RandomBelow(515);
  RandomBelow(2);
  EXPECT_EQ(g.Stones[0].Kind, 1) << "the first stone is made a log";
  const uint32_t first = RandomBelow(30);
  (void)first;
  RandomBelow(515);
  RandomBelow(2);
  EXPECT_EQ(g.Stones[1].Kind, TFlyStone::KindSequence[RandomBelow(30)] - '0');
}

TEST_F(StoneSteppingTest, TheClockStopsAt0AndTheGameEnds3sAfterTheWin) {
  TFlyStone g;
  TPlayerJump& j = *g.Jumper;
  g.TimeLeft = 1;
  StandOn(g, 1, 100, 300);
  for (int i = 0; i < 60 && g.TimeLeft > 0; ++i) StoneFrame(g, 1, 100, 300);
  // Pinning held the clock: let it run one second.
  g.TimeLeft = 1;
  FrameNow += 1001;
  g.Draw(frame);
  EXPECT_EQ(g.TimeLeft, 0);
  FrameNow += 20;
  g.Update(j.X + 42, 0);
  EXPECT_EQ(ActivityScore, 1);
  const uint32_t won = FrameNow;
  while (!g.EndAsked && FrameNow - won < 5000) Frame(g, j.X + 42);
  EXPECT_TRUE(g.EndAsked);
  EXPECT_GT(FrameNow - won, 3000u);
  EXPECT_LE(FrameNow - won, 3020u);
  EXPECT_GE(g.TimeLeft, -1);
}

TEST_F(StoneSteppingTest, TheLifeBarShowsTheLivesLeftInRed) {
  TFlyStone g;
  TPlayerJump& j = *g.Jumper;
  j.X = 100;
  j.Y = 200;
  j.Life = 10;
  Surface back(800, 600);
  g.DrawOverlay(back);
  EXPECT_EQ(back.Pixel(195, 197), 0xF800);
  EXPECT_EQ(back.Pixel(204, 197), 0xF800);
  EXPECT_EQ(back.Pixel(205, 197), 0xEF7F);
  EXPECT_EQ(back.Pixel(231, 197), 0xEF7F);
  EXPECT_EQ(back.Pixel(232, 197), 0);
}

// ---- birds -------------------------------------------------------------------

class BirdCatchingTest : public DodgeStoneBirdTest {
 protected:
  // Parks every bird far outside so that none is under a press.
  static void Park(TBird& g) {
    for (TBird::Bird& b : g.Birds) {
      b.X = b.StartX = b.TargetX = -5000;
      b.Y = b.StartY = b.TargetY = -5000;
      b.Dx = b.Dy = 0;
    }
  }
};

TEST_F(BirdCatchingTest, MoreBirdsShowAsBirdsAreCaught) {
  TBird g(1, 9, 5);
  g.TimeLeft = 60;
  EXPECT_EQ(g.VisibleCount, 3);
  struct Case {
    int32_t caught, visible;
  };
  const Case cases[] = {{0, 3}, {1, 3}, {2, 6}, {3, 6}, {4, 6}, {5, 9}, {6, 9}};
  for (const Case& c : cases) {
    g.Remaining = 9 - c.caught;
    Park(g);
    FrameNow += 20;
    g.Update(0, 0);
    EXPECT_EQ(g.VisibleCount, c.visible) << c.caught;
  }
  // 36 birds: 12, then 24, then all.
  TBird big(4, 36, 5);
  big.TimeLeft = 60;
  EXPECT_EQ(big.VisibleCount, 12);
  big.Remaining = 36 - 11;
  big.Update(0, 0);
  EXPECT_EQ(big.VisibleCount, 24);
  big.Remaining = 36 - 23;
  big.Update(0, 0);
  EXPECT_EQ(big.VisibleCount, 36);
}

TEST_F(BirdCatchingTest, APressGrabsOnlyTheFirstVisibleBirdUnderIt) {
  TBird g(1, 9, 5);
  g.TimeLeft = 60;
  Park(g);
  // Birds 1 and 2 under the press, bird 4 too but not yet shown.
  for (size_t i : {1u, 2u, 4u}) {
    TBird::Bird& b = g.Birds[i];
    b.X = b.StartX = b.TargetX = 300;
    b.Y = b.StartY = b.TargetY = 200;
  }
  g.Wing = 1;  // hit box (x + 14, y + 2) - (x + 43, y + 54)
  g.MouseDown(0, 320, 210);
  g.Update(320, 210);
  EXPECT_FALSE(g.Birds[0].Held);
  EXPECT_TRUE(g.Birds[1].Held);
  EXPECT_FALSE(g.Birds[2].Held);
  EXPECT_FALSE(g.Birds[4].Held);
  // The held bird follows the mouse; the press is used up.
  g.Update(400, 300);
  EXPECT_EQ(g.Birds[1].X, 377);
  EXPECT_EQ(g.Birds[1].Y, 277);
  EXPECT_FALSE(g.Birds[2].Held);
  // A press beside the hit box grabs nothing.
  g.MouseUp(0, 0, 0);
  g.Update(0, 0);
  g.MouseDown(0, 300 + 43, 210);
  g.Update(343, 210);
  EXPECT_FALSE(g.Birds[2].Held);
}

TEST_F(BirdCatchingTest, OnlyADropIntoTheOpenBasketCounts) {
  TBird g(1, 9, 5);
  g.TimeLeft = 60;
  for (int round = 0; round < 2; ++round) {
    Park(g);
    TBird::Bird& b = g.Birds[0];
    b.Held = true;
    const int16_t open = g.OpenBasket;
    const int16_t closed = static_cast<int16_t>(open % 4 + 1);
    const Rect& target = TBird::Baskets[static_cast<size_t>((round == 0 ? closed : open) - 1)];
    const int32_t before = g.Remaining;
    g.MouseUp(0, target.left + 5, target.top + 5);
    g.Update(target.left + 5, target.top + 5);
    if (round == 0) {
      EXPECT_EQ(g.Remaining, before) << "a closed basket";
      EXPECT_FALSE(b.Held) << "the bird flies on";
      EXPECT_FALSE(b.Caught);
      EXPECT_EQ(g.OpenBasket, open);
    } else {
      EXPECT_EQ(g.Remaining, before - 1);
      EXPECT_TRUE(b.Caught);
      EXPECT_NE(g.OpenBasket, open) << "another basket opens";
    }
  }
}

TEST_F(BirdCatchingTest, TimeOutLosesAndAllCaughtWins) {
  // One bird left when the clock reaches 0: lost.
  TBird lost(1, 9, 5);
  lost.TimeLeft = 1;
  lost.Remaining = 1;
  FrameNow += 1001;
  lost.Draw(frame);
  EXPECT_EQ(lost.TimeLeft, 0);
  Frame(lost);
  EXPECT_EQ(ActivityScore, 0);
  EXPECT_FALSE(lost.ResultPending);
  // All caught: the result stays the target count, the end 3 s later.
  TBird won(1, 9, 5);
  EXPECT_EQ(ActivityScore, 9);
  won.TimeLeft = 40;
  won.Remaining = 0;
  Frame(won);
  EXPECT_FALSE(won.ResultPending);
  for (int i = 0; i < 200 && !won.EndAsked; ++i) Frame(won);
  EXPECT_TRUE(won.EndAsked);
  EXPECT_EQ(ActivityScore, 9);
}

TEST_F(BirdCatchingTest, TheCounterIsReadableText) {
  EXPECT_EQ(TBird::CounterText(7), "剩 7 只");
  EXPECT_EQ(TBird::CounterText(15), "剩 15 只");
}

}  // namespace
