// Cases for the hosted mini-games played frame by frame on the game tick,
// without a host and without archives (the pictures stay empty): the
// drinking race's phases, cups, spills and gauges, and the other games'
// edge values.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/bigeagle.h"
#include "games/bird.h"
#include "games/cbee.h"
#include "games/enemyfight.h"
#include "games/flystone.h"
#include "games/hitlight.h"
#include "games/mini_game.h"
#include "games/mir_number.h"
#include "games/mir_paper.h"
#include "games/poison.h"
#include "games/tev_hos.h"
#include "games/tev_drinkwine.h"
#include "platform/random.h"
#include "chars/gk_role.h"
#include "world/map/tev_eventpack.h"
#include "world/scene_fixture.h"
#include "world/school_texts.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"

namespace {

// Drives the games through their public fields and calls. Clock, random seed and score are
// globals, so the constructor sets them before each test; a case that needs other values
// overwrites them before it builds its game.
class MiniGameCasesTest : public ::testing::Test {
 protected:
  MiniGameCasesTest() {
    FrameNow = 200000;
    RandSeed = 777;
    // -1 stands for no result yet, which a test can tell from the losing score 0.
    ActivityScore = -1;
    frame.SetSize(800, 600);
  }
  // One 20 ms frame: the update, then the draw (as the host runs them).
  void Frame(TMiniGame& g) {
    // The clock moves before the update, so the update sees 20 ms elapsed since the previous
    // frame.
    FrameNow += 20;
    g.Update(0, 0);
    // An update may end the game, and a game that asked to end is not drawn again.
    if (!g.EndAsked) g.Draw(frame);
  }
  // Frames until the condition holds; answers the milliseconds it took, or
  // -1 when it did not hold within the limit.
  int32_t FramesUntil(TMiniGame& g, const std::function<bool()>& done, int32_t limitMs = 10000) {
    // The condition is tested before a frame is run, so one that already holds answers 0. It is
    // also tested before EndAsked, so a condition met by the very frame that ends the game still
    // counts.
    for (int32_t t = 0; t <= limitMs; t += 20) {
      if (done()) return t;
      if (g.EndAsked) return -1;
      Frame(g);
    }
    return -1;
  }
  Tgk_PlainPic frame;
};

// ---- drinking race -----------------------------------------------------

// A race already past its invitation, the opponent kept out of the way
// (its cup refills from empty only slowly, and its drink is not reached in
// the few hundred milliseconds a case runs).
TTev_DrinkWine& Racing(TTev_DrinkWine& g) {
  g.Phase = 1;
  // Both cups start their fill interval now. With an old stamp the first update would already find
  // a step due.
  g.PlayerFillStamp = g.OpponentFillStamp = FrameNow;
  return g;
}

TEST_F(MiniGameCasesTest, DrinkInvitationLastsMoreThanTwoSecondsAndClearsARelease) {
  TTev_DrinkWine g(1);
  EXPECT_EQ(g.Phase, 0);
  // Tops are screen rows, so a smaller value means fuller. 53 and 290 are the empty cups of player
  // and opponent, and 228 is an empty gauge; a gauge at 7 is full.
  EXPECT_EQ(g.PlayerCupTop, 53);
  EXPECT_EQ(g.OpponentCupTop, 290);
  EXPECT_EQ(g.LeftGaugeTop, 228);
  EXPECT_EQ(g.RightGaugeTop, 228);
  g.Released = true;  // a release during the invitation is no drink
  // The tests step to the limit and then 1 ms past it, which pins down a strict comparison: at
  // 2000 ms the invitation stays, at 2001 the race begins.
  FrameNow += 2000;
  g.Update(0, 0);
  EXPECT_EQ(g.Phase, 0) << "exactly 2000 ms is not yet more than 2000";
  FrameNow += 1;
  g.Update(0, 0);
  EXPECT_EQ(g.Phase, 1);
  // Were the flag to survive the change of phase, the first racing update would take it for a
  // drink.
  EXPECT_FALSE(g.Released);
  EXPECT_FALSE(g.PlayerDrinking);
}

TEST_F(MiniGameCasesTest, DrinkPressAndReleaseSetTheButtonFlags) {
  TTev_DrinkWine g(1);
  // Set beforehand so that the press has something to clear; a release left over from earlier must
  // not count while the button is down.
  g.Released = true;
  g.MouseDown(0, 100, 100);
  EXPECT_TRUE(g.ButtonHeld);
  EXPECT_FALSE(g.Released);
  g.MouseUp(0, 100, 100);
  EXPECT_FALSE(g.ButtonHeld);
  EXPECT_TRUE(g.Released);
}

TEST_F(MiniGameCasesTest, DrinkHeldButtonFillsTheCupInAcceleratingSteps) {
  TTev_DrinkWine g(1);
  Racing(g);
  g.ButtonHeld = true;
  // Steps of 0, 0, 4, 4, 4, 8, 8, 8, 12, 12 pixels, one each time more
  // than 150 ms have passed; the cup stops filling once past the brim.
  const std::vector<int32_t> tops = {53, 53, 49, 45, 41, 33, 25, 17, 5, -7, -7};
  std::vector<int32_t> got;
  // The first interval ends exactly on 150 ms, where no step may happen yet. The loop's first
  // millisecond then makes it 151.
  FrameNow += 150;
  g.Update(0, 0);
  EXPECT_EQ(g.FillCounter, 0) << "150 ms is not more than 150";
  for (size_t i = 0; i < tops.size(); ++i) {
    FrameNow += 1;  // now 151 ms after the last step
    g.Update(0, 0);
    got.push_back(g.PlayerCupTop);
    // With the 1 ms at the top of the next pass this gives 151 ms between updates, so each pass
    // allows exactly one fill step.
    FrameNow += 150;
  }
  // The first two steps move nothing: 53, 53, then 49. The last pass leaves the cup at -7, since a
  // cup past the brim takes no more.
  EXPECT_EQ(got, tops);
  EXPECT_FALSE(g.PlayerDrinking);
}

TEST_F(MiniGameCasesTest, DrinkReleaseRaisesTheGaugeByAQuarterOfTheCup) {
  struct Case {
    int32_t cupTop;
    int32_t gaugeTop;   // after the drink
    bool shortDrink;    // 5 pixels or less: the empty-cup frame for 500 ms
  };
  // The content is 53 minus the cup's top, and the gauge rises by a quarter of it in whole pixels:
  // top 5 gives 48 / 4 = 12, top 47 gives 6 / 4 = 1, and top 50 gives 3 / 4 = 0.
  const Case cases[] = {
      {5, 228 - 12, false},  // 48 pixels
      {29, 228 - 6, false},  // 24 pixels
      {47, 228 - 1, false},  // 6 pixels
      {48, 228 - 1, true},   // 5 pixels
      {50, 228, true},       // 3 pixels: worth nothing, the game goes on
      {53, 228, true},       // an empty cup
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cupTop);
    TTev_DrinkWine g(1);
    Racing(g);
    g.PlayerCupTop = c.cupTop;
    // Step and counter get values other than zero so that the reset at the start of the drink can
    // be seen. Without that reset the next cup would begin at the fast steps.
    g.FillStep = 8;
    g.FillCounter = 6;
    g.Released = true;
    FrameNow += 20;
    g.Update(0, 0);
    ASSERT_TRUE(g.PlayerDrinking);
    EXPECT_EQ(g.PlayerDrinkFrame, 1);
    EXPECT_EQ(g.FillStep, 0);
    EXPECT_EQ(g.FillCounter, 0);
    // The clock is read after the update that began the drink, so the durations below count from
    // its first frame.
    const uint32_t began = FrameNow;
    g.Draw(frame);
    const int32_t took = FramesUntil(g, [&] { return !g.PlayerDrinking; }, 2000);
    ASSERT_GE(took, 0) << "the drink ends";
    const uint32_t ended = FrameNow - began;
    if (c.shortDrink) {
      // Time passes in frames of 20 ms, so a drink of 500 ms may be noticed a little late; the
      // upper bound allows two frames.
      EXPECT_GE(ended, 500u);
      EXPECT_LE(ended, 540u);
    } else {
      EXPECT_LE(ended, 520u);
      EXPECT_GE(ended, 300u);
    }
    EXPECT_EQ(g.RightGaugeTop, c.gaugeTop);
    EXPECT_EQ(g.PlayerCupTop, 53);
    EXPECT_FALSE(g.Released);
    EXPECT_TRUE(g.PlayerPoured);
    EXPECT_EQ(g.Phase, 1);
    // No second drink without a new release.
    Frame(g);
    // The drink consumed the release. If Released stayed set, the next frame would start another
    // drink on an empty cup.
    EXPECT_FALSE(g.PlayerDrinking);
  }
}

TEST_F(MiniGameCasesTest, DrinkOverfilledCupSpillsToTwentyFourPixelsWorthSix) {
  TTev_DrinkWine g(1);
  Racing(g);
  g.ButtonHeld = true;
  // This is the state the filling test ends in: after ten steps the cup is at -7, the step is 12
  // and the counter 10. The button stays held, so the spill has to come without a release.
  g.PlayerCupTop = -7;  // past the brim
  g.FillStep = 12;
  g.FillCounter = 10;
  const int32_t took = FramesUntil(g, [&] { return g.PlayerCupTop != -7; }, 1000);
  ASSERT_GE(took, 0) << "the cup spills";
  EXPECT_GE(took, 200) << "three spill counts, one every 100 ms";
  EXPECT_LE(took, 420);
  // 53 - 24 = 29: the spill leaves 24 pixels in the cup however far it was overfilled here, and
  // filling restarts with the slow steps.
  EXPECT_EQ(g.PlayerCupTop, 29);
  EXPECT_EQ(g.SpillCounter, 0);
  EXPECT_EQ(g.FillStep, 0);
  EXPECT_EQ(g.FillCounter, 0);
  // Drinking what is left raises the gauge by 24 / 4.
  g.ButtonHeld = false;
  g.Released = true;
  // Two waits are needed: the player is not drinking before the drink begins either, so waiting
  // for the end alone would return at once.
  ASSERT_GE(FramesUntil(g, [&] { return g.PlayerDrinking; }, 100), 0);
  ASSERT_GE(FramesUntil(g, [&] { return !g.PlayerDrinking; }, 2000), 0);
  EXPECT_EQ(g.RightGaugeTop, 228 - 6);
}

TEST_F(MiniGameCasesTest, DrinkOpponentFillsPastItsThresholdThenDrinks) {
  TTev_DrinkWine g(1);
  Racing(g);
  // Replaces the random threshold with a known one. The opponent drinks once its cup's top is
  // above this row, that is, below 250 in value: 254 is not enough, 242 is.
  g.OpponentThreshold = 250;
  // 290, 290, 286, 282, 278, 270, 262, 254 (still at or below 250's
  // line), then a step of 12 to 242, past it.
  int32_t drankAt = 0;
  const int32_t took = FramesUntil(g, [&] {
    // Latches the top on the first drinking frame. By the time the gauge moves, the cup has been
    // put back to 290 and the value would be lost.
    if (g.OpponentDrinking && drankAt == 0) drankAt = g.OpponentCupTop;
    return g.LeftGaugeTop != 228;
  });
  ASSERT_GE(took, 0);
  EXPECT_EQ(drankAt, 242);
  // (290 - 242) / 4 = 12, so the gauge goes from 228 to 216.
  EXPECT_EQ(g.LeftGaugeTop, 228 - (290 - 242) / 4);
  EXPECT_EQ(g.OpponentCupTop, 290);
  EXPECT_FALSE(g.OpponentDrinking);
  EXPECT_TRUE(g.OpponentPoured);
  // After the drink the threshold lies in the range the constructor draws from; this game was
  // started with 250.
  EXPECT_GE(g.OpponentThreshold, 241);
  EXPECT_LE(g.OpponentThreshold, 263);
  EXPECT_EQ(g.RightGaugeTop, 228) << "the player did nothing";
}

TEST_F(MiniGameCasesTest, DrinkOpponentThresholdsLieBetween241And263) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    // Set before the game is built, because the constructor already draws the threshold.
    RandSeed = seed * 7919u;
    TTev_DrinkWine g(1);
    EXPECT_GE(g.OpponentThreshold, 241) << seed;
    EXPECT_LE(g.OpponentThreshold, 263) << seed;
  }
}

TEST_F(MiniGameCasesTest, DrinkFullGaugeDecidesAndEndsAfterThreeSeconds) {
  struct Case {
    int32_t left, right;
    int32_t result;
    int32_t leftAfter, rightAfter;
  };
  // Row 7 is the full mark and smaller values are over-full. In the first row the opponent wins
  // although both are full, and the player's 5 is still clamped to 7, so the clamp does not depend
  // on who won.
  const Case cases[] = {
      {7, 5, 0, 7, 7},        // both full in one frame: the left is tested first
      {228, 7, 1, 228, 7},    // the player's gauge full
      {7, 228, 0, 7, 228},    // the opponent's
      {100, -3, 1, 100, 7},   // over-full is clamped to full
      {-20, 100, 0, 7, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " " << c.right);
    ActivityScore = -1;
    TTev_DrinkWine g(62);
    Racing(g);
    g.LeftGaugeTop = c.left;
    g.RightGaugeTop = c.right;
    FrameNow += 20;
    g.Update(0, 0);
    EXPECT_EQ(g.Phase, 2);
    EXPECT_EQ(g.LeftGaugeTop, c.leftAfter);
    EXPECT_EQ(g.RightGaugeTop, c.rightAfter);
    // The three seconds count from the update that decided the race, not from the one after it.
    const uint32_t decided = FrameNow;
    FrameNow += 20;
    g.Update(0, 0);
    EXPECT_EQ(ActivityScore, c.result);
    EXPECT_FALSE(g.EndAsked);
    FrameNow = decided + 3000;
    g.Update(0, 0);
    EXPECT_FALSE(g.EndAsked) << "exactly 3000 ms is not yet more";
    // One millisecond past the limit asks for the end; the score set earlier must survive it.
    FrameNow = decided + 3001;
    g.Update(0, 0);
    EXPECT_TRUE(g.EndAsked);
    EXPECT_EQ(ActivityScore, c.result);
  }
}

TEST_F(MiniGameCasesTest, DrinkNoGaugeFullKeepsRacing) {
  TTev_DrinkWine g(1);
  Racing(g);
  // Row 8 is one pixel short of full, the closest a gauge comes without deciding the race.
  g.LeftGaugeTop = 8;
  g.RightGaugeTop = 8;
  FrameNow += 20;
  g.Update(0, 0);
  EXPECT_EQ(g.Phase, 1);
  EXPECT_EQ(ActivityScore, -1);
}

// ---- light hitting --------------------------------------------------------

TEST_F(MiniGameCasesTest, LightPointsSitWhereTheFigureHasThem) {
  const int32_t xy[20][2] = {{307, 43},  {307, 79},  {307, 142}, {307, 178}, {271, 214},
                             {271, 250}, {347, 214}, {347, 250}, {259, 316}, {244, 370},
                             {231, 421}, {357, 316}, {372, 370}, {385, 421}, {163, 193},
                             {196, 167}, {230, 142}, {388, 142}, {422, 167}, {455, 193}};
  THitLight g(0, 0);
  // Sequence and clicks refer to these points by index, so the order matters as much as the
  // coordinates.
  for (size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(g.Points[i].X, xy[i][0]) << i;
    EXPECT_EQ(g.Points[i].Y, xy[i][1]) << i;
  }
}

TEST_F(MiniGameCasesTest, LightStageLengthsAndDistinctSequences) {
  struct Case {
    int32_t v, m;
    int32_t length, final;
  };
  // With v = 0 the game climbs from length 3 to a final of 11, or 7 when m is 1. Any other v here
  // is a single stage whose length and final are both v.
  const Case cases[] = {{0, 0, 3, 11}, {0, 1, 3, 7}, {9, 0, 9, 9}, {3, 0, 3, 3}};
  for (const Case& c : cases) {
    for (uint32_t seed : {1u, 99u, 4242u}) {
      RandSeed = seed;
      THitLight g(c.v, c.m);
      EXPECT_EQ(g.Length, c.length) << c.v;
      EXPECT_EQ(g.Final, c.final) << c.v;
      EXPECT_EQ(g.Single, c.v);
      ASSERT_EQ(g.Sequence.size(), static_cast<size_t>(c.length));
      // One mark per point: the sequence is a draw without repetition, so a second hit on the same
      // mark fails.
      std::vector<bool> seen(20, false);
      for (int32_t p : g.Sequence) {
        // The range is asserted first because p is used as an index into seen right after.
        ASSERT_GE(p, 0);
        ASSERT_LT(p, 20);
        EXPECT_FALSE(seen[static_cast<size_t>(p)]) << "point " << p << " twice";
        seen[static_cast<size_t>(p)] = true;
      }
    }
  }
}

TEST_F(MiniGameCasesTest, LightFailureTextsByStage) {
  struct Case {
    int32_t single, length;
    const char* text;
  };
  // In the climbing game the length tells how many stages were passed: (length - 3) / 2, so 5 is
  // one and 11 is four. At length 3 none was passed and the text is empty. A single stage has one
  // failure text for both lengths tried.
  const Case cases[] = {{0, 3, ""},           {0, 5, "只过第一关"}, {0, 7, "只过第二关"},
                        {0, 9, "只过第三关"}, {0, 11, "只过第四关"}, {9, 9, "闯关失败"},
                        {3, 3, "闯关失败"}};
  for (const Case& c : cases) EXPECT_EQ(THitLight::FailureText(c.single, c.length), c.text) << c.single << " " << c.length;
}

TEST_F(MiniGameCasesTest, LightWrongClickMarksTheMissAndScoresTheStagesPassed) {
  struct Case {
    int32_t v, m;
    int32_t result;
  };
  // A wrong click in the first stage: number 2 and 46 score L - 2 = 1, the
  // single stage 0.
  const Case cases[] = {{0, 0, 1}, {0, 1, 1}, {5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    ActivityScore = -1;
    THitLight g(c.v, c.m);
    // Clicks count once input is enabled, so the frames before that have to run first.
    ASSERT_GE(FramesUntil(g, [&] { return g.InputEnabled; }), 0);
    // Ends on 0, or on 1 when the sequence begins with point 0: the lowest point that is wrong as
    // the first click.
    int32_t wrong = 0;
    while (wrong == g.Sequence[0]) ++wrong;
    const auto& p = g.Points[static_cast<size_t>(wrong)];
    g.MouseDown(0, p.X + 20, p.Y + 20);  // the last pixel inside its box
    Frame(g);
    EXPECT_TRUE(g.Lost);
    EXPECT_FALSE(g.Won);
    // A lost stage is marked complete as well, so StageComplete alone does not tell success from
    // failure; Lost and Won do.
    EXPECT_TRUE(g.StageComplete);
    EXPECT_EQ(g.MissX, p.X);
    EXPECT_EQ(g.MissY, p.Y);
    EXPECT_EQ(ActivityScore, c.result);
    EXPECT_TRUE(g.Hits.empty());
  }
}

TEST_F(MiniGameCasesTest, LightNumberTwoPlayedThroughScoresEleven) {
  THitLight g(0, 0);
  ActivityScore = -1;
  // The lengths 3, 5, 7, 9 and 11 need five passes. The sixth is spare, and the bound ends the
  // loop if the game never finishes.
  for (int guard = 0; guard < 6 && !g.Won && !g.Lost; ++guard) {
    ASSERT_GE(FramesUntil(g, [&] { return g.InputEnabled; }, 30000), 0);
    const int32_t length = g.Length;
    // Copied because the game replaces its own sequence when the next stage begins, possibly while
    // the clicks are still being played.
    const std::vector<int32_t> sequence = g.Sequence;
    for (int32_t p : sequence) {
      g.MouseDown(0, g.Points[static_cast<size_t>(p)].X + 5, g.Points[static_cast<size_t>(p)].Y + 5);
      Frame(g);
    }
    if (!g.Won) {
      // Waits for the next stage to be set up. Otherwise the next pass could find input still
      // enabled and replay the sequence just finished.
      ASSERT_GE(FramesUntil(g, [&] { return g.Length == length + 2; }, 30000), 0) << length;
    }
  }
  EXPECT_TRUE(g.Won);
  EXPECT_EQ(g.Length, 11);
  EXPECT_EQ(ActivityScore, 11);
}

// ---- dodge ------------------------------------------------------------------

TEST_F(MiniGameCasesTest, DodgeFigureRunsAThirdOfAPixelAMillisecondAndStopsOnTheTarget) {
  struct Case {
    int32_t x, y;          // the figure's top-left
    int32_t mx, my;        // the mouse (already inside the lower area)
    int32_t gotX, gotY;    // after 100 ms: 35 pixels at most
  };
  // The target of the top-left corner is the mouse less (54, 72): mouse 264 aims at 210. In the
  // diagonal row (434, 412) aims at (380, 340), which is 180 and 240 away, so the 35 pixels split
  // 3 : 4 into 21 and 28.
  const Case cases[] = {
      {200, 300, 500, 372, 235, 300},  // straight right
      {200, 100, 434, 412, 221, 128},  // 3 : 4 diagonal, 21 and 28 of 35
      {400, 300, 300, 372, 365, 300},  // straight left
      {200, 300, 264, 372, 210, 300},  // 10 pixels short: onto the target, no overshoot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mx << "," << c.my);
    TEnemyFight g;
    TPlayer& p = *g.Player;
    p.X = c.x;
    p.Y = c.y;
    // Movement is measured from this stamp, so setting it to now and adding 100 ms gives exactly
    // 100 ms of running.
    p.LastDraw = FrameNow;
    FrameNow += 100;
    p.Update(c.mx, c.my);
    EXPECT_EQ(p.X, c.gotX);
    EXPECT_EQ(p.Y, c.gotY);
    // The position before the step is kept, also when the figure then stops on its target.
    EXPECT_EQ(p.PrevX, c.x);
    EXPECT_EQ(p.PrevY, c.y);
  }
}

TEST_F(MiniGameCasesTest, DodgeFigureStandsStillWhenHitOrWhenTheTimeIsUp) {
  // Tries the two reasons apart: first a hit with time left, then no hit with the time at zero.
  for (const bool hit : {true, false}) {
    TEnemyFight g;
    TPlayer& p = *g.Player;
    p.X = 200;
    p.Y = 300;
    p.Hit = hit;
    if (!hit) g.TimeLeft = 0;
    p.LastDraw = FrameNow;
    FrameNow += 100;
    p.Update(500, 372);
    EXPECT_EQ(p.X, 200) << hit;
    EXPECT_EQ(p.Y, 300) << hit;
  }
}

TEST_F(MiniGameCasesTest, DodgeFigureStartsInsideTheLowerTriangle) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    RandSeed = seed * 104729u;
    TEnemyFight g;
    const TPlayer& p = *g.Player;
    EXPECT_GE(p.X, 1) << seed;
    EXPECT_LE(p.X, 639) << seed;
    EXPECT_GE(p.Y, 1) << seed;
    EXPECT_LE(p.Y, 399) << seed;
    // The edge falls to the right in whole pixels: at x 400 the row must be below 560 - 300 = 260.
    // With y at most 399 this also means that x is at least 216, although the bound above allows
    // 1.
    EXPECT_GT(p.Y, 560 - 3 * p.X / 4) << seed;
  }
}

TEST_F(MiniGameCasesTest, DodgeHitFigureShowsTheAttackersByAscendingY) {
  TEnemyFight g;
  // Rows 50 and 10 occur twice. The expected order keeps such attackers by ascending index, 1
  // before 5 and 0 before 2, so the sort has to be stable or break ties by index.
  const int32_t ys[7] = {50, 10, 50, -20, 300, 10, 0};
  for (size_t i = 0; i < 7; ++i) g.Attackers[i].Y = ys[i];
  g.Player->Hit = true;
  g.Player->EndStamp = FrameNow;
  FrameNow += 20;
  // The order is made by the draw of a hit figure; no update runs in this test.
  g.Draw(frame);
  EXPECT_TRUE(g.EndOrdered);
  EXPECT_EQ(g.EndOrder, (std::array<int32_t, 7>{3, 6, 1, 5, 0, 2, 4}));
}

TEST_F(MiniGameCasesTest, DodgePointTableOfTheThreeGroups) {
  struct Case {
    size_t index;
    int32_t x, y;
  };
  const Case cases[] = {{0, 316, 90}, {5, 589, -68}, {19, 179, 143}, {20, 285, 112},
                        {40, -72, 360}, {41, 49, 143}, {54, 127, 137}};
  // The table and the grouping are static, so no game has to be built.
  for (const Case& c : cases) {
    EXPECT_EQ(TEnemyFight::Points[c.index][0], c.x) << c.index;
    EXPECT_EQ(TEnemyFight::Points[c.index][1], c.y) << c.index;
  }
  const struct {
    size_t attacker;
    int32_t first, last;
  } groups[] = {{0, 0, 19}, {2, 0, 19}, {3, 20, 40}, {5, 20, 40}, {6, 41, 54}};
  // Both bounds are inclusive: 0 to 19, 20 to 40 and 41 to 54 are 20, 21 and 14 points, 55 in all,
  // without gap or overlap.
  for (const auto& gr : groups) {
    // Starts at -1, which is no valid point, so a call that left an output untouched would fail.
    int32_t first = -1, last = -1;
    TEnemyFight::GroupPoints(gr.attacker, first, last);
    EXPECT_EQ(first, gr.first) << gr.attacker;
    EXPECT_EQ(last, gr.last) << gr.attacker;
  }
}

// ---- stone stepping ---------------------------------------------------------

TEST_F(MiniGameCasesTest, StonesStartWithTheFigureOnALogAndSixStonesBelow) {
  for (uint32_t seed : {3u, 71u, 9001u}) {
    SCOPED_TRACE(seed);
    RandSeed = seed;
    TFlyStone g;
    EXPECT_EQ(g.ActiveCount, 1);
    EXPECT_EQ(g.TimeLeft, 60);
    EXPECT_EQ(g.Stones[0].Kind, 1);
    // The first stone starts higher than the others, at 463 against 500, because the figure needs
    // something to stand on from the first frame.
    EXPECT_EQ(g.Stones[0].StartY, 463);
    for (size_t i = 0; i < g.Stones.size(); ++i) {
      const FlyStoneRecord& st = g.Stones[i];
      EXPECT_GE(st.LeftLimit, -149) << i;
      EXPECT_LE(st.LeftLimit, 365) << i;
      EXPECT_EQ(st.RightLimit, st.LeftLimit + 250) << i;
      // A stone drifts between two limits 250 pixels apart and always heads for one of them; a
      // heading in between would be no turning point.
      EXPECT_TRUE(st.Heading == st.LeftLimit || st.Heading == st.RightLimit) << i;
      EXPECT_GE(st.Kind, 1);
      EXPECT_LE(st.Kind, 4);
      if (i > 0) { EXPECT_EQ(st.StartY, 500) << i; }
    }
    const TPlayerJump& j = *g.Jumper;
    // 84 is the offset right after construction. Once updates run, the figure is held at an offset
    // of 42, as the next test checks.
    EXPECT_EQ(j.X, g.Stones[0].X + 84);
    EXPECT_EQ(j.Y, 388);
    EXPECT_EQ(j.Life, 37);
    EXPECT_EQ(j.FallStep, 7);
    EXPECT_EQ(j.WalkSpeed, 45);
    EXPECT_FALSE(j.Lost);
  }
}

TEST_F(MiniGameCasesTest, StonesHoldTheFigureOnTheFirstLogForTwoSeconds) {
  TFlyStone g;
  // Twenty frames are 400 ms, well inside the hold; the check on TimeLeft makes sure the clock has
  // not left it.
  for (int i = 0; i < 20; ++i) {
    FrameNow += 20;
    g.Update(600, 0);  // the mouse far right: no walking yet
    if (!g.EndAsked) g.Draw(frame);
    ASSERT_GT(g.TimeLeft, 58);
    // Compared with the stone's present X, not with a remembered one, so a drifting log has to
    // carry the figure along.
    EXPECT_EQ(g.Jumper->X, g.Stones[0].X + 42) << i;
    EXPECT_FALSE(g.Jumper->Lost);
  }
}

TEST_F(MiniGameCasesTest, StonesButtonsRequestJumps) {
  struct Case {
    uint8_t button;
    bool left, right;
  };
  for (const Case c : {Case{0, true, false}, Case{1, false, true}}) {
    // A new game per row, so a jump asked for by the other button cannot be mistaken for this one.
    TFlyStone g;
    g.MouseDown(c.button, 100, 100);
    EXPECT_EQ(g.Jumper->JumpLeft, c.left) << int(c.button);
    EXPECT_EQ(g.Jumper->JumpRight, c.right) << int(c.button);
  }
}

TEST_F(MiniGameCasesTest, StonesAFigureAboveTheTopLoses) {
  TFlyStone g;
  // Past the opening hold, in which the figure would be kept on the first log.
  g.TimeLeft = 50;
  // Neither a second nor a new stone is due during the two updates, so nothing but the figure's
  // height can decide them.
  g.SecondStamp = g.SpawnStamp = FrameNow;
  FlyStoneRecord& st = g.Stones[0];
  // The log's range of 400 to 650 is far from the figure at 50, so it cannot be caught or carried
  // upwards.
  st.X = st.StartX = st.LeftLimit = 400;
  st.RightLimit = 650;
  st.Heading = st.RightLimit;
  st.Y = st.StartY = 400;
  st.HStamp = st.VStamp = FrameNow;
  TPlayerJump& j = *g.Jumper;
  j.X = j.StartX = 50;
  j.Y = j.StartY = -20;  // y -19 after its step: above -5
  j.Airborne = false;
  FrameNow += 20;
  // The mouse at 92 is 42 to the right of the figure's X, the same offset at which it stands on a
  // log.
  g.Update(92, 0);
  EXPECT_TRUE(j.Lost);
  // Losing and its evaluation are checked an update apart: the first sets Lost, and after the
  // second the result is no longer pending and the score is 0.
  FrameNow += 20;
  g.Update(92, 0);
  EXPECT_FALSE(j.ResultPending);
  EXPECT_EQ(ActivityScore, 0);
}

TEST_F(MiniGameCasesTest, StonesANewStoneRisesBetweenTwoAndAHalfAndThreeSeconds) {
  TFlyStone g;
  g.TimeLeft = 50;
  g.SecondStamp = FrameNow;
  const uint32_t start = g.SpawnStamp = FrameNow;
  int32_t spawnedAfter = -1;
  // The limit lies just past the latest time allowed, so a stone that never comes ends the loop
  // and fails the assertion below.
  while (FrameNow - start < 3100 && spawnedAfter < 0) {
    FrameNow += 20;
    // Put back to 50 in each pass so that the running clock cannot affect when the stone appears.
    g.TimeLeft = 50;
    g.Update(0, 0);
    if (g.ActiveCount == 2) spawnedAfter = static_cast<int32_t>(FrameNow - start);
  }
  ASSERT_GE(spawnedAfter, 0);
  // Time is seen in steps of 20 ms, so the earliest value that passes is 2520 and the latest is
  // 3000.
  EXPECT_GT(spawnedAfter, 2501);
  EXPECT_LE(spawnedAfter, 3000);
  // Its vertical stamp was 0: it is put back below the water at once.
  EXPECT_GE(g.Stones[1].Y, 531);
  EXPECT_LE(g.Stones[1].Y, 599);
}

// ---- bird catching ------------------------------------------------------------

TEST_F(MiniGameCasesTest, BirdSpeedAndCallIntervalByLevel) {
  struct Case {
    int32_t level, count, speed, interval;
  };
  // For levels 1 to 4 the speed is the level plus 7 and the interval 8 minus the level. Level 5
  // leaves this rule: it has the speed of level 3 and the interval of level 4.
  const Case cases[] = {{1, 9, 8, 7}, {2, 18, 9, 6}, {3, 27, 10, 5}, {4, 36, 11, 4}, {5, 15, 10, 4}};
  for (const Case& c : cases) {
    TBird g(c.level, c.count, c.level == 5 ? 25 : 5);
    EXPECT_EQ(g.SpeedFactor, c.speed) << c.level;
    EXPECT_EQ(g.CallInterval, c.interval) << c.level;
    EXPECT_EQ(g.Birds.size(), static_cast<size_t>(c.count));
    // A third of the birds are out at a time: 9 gives 3 and 15 gives 5.
    EXPECT_EQ(g.VisibleCount, c.count / 3);
    EXPECT_EQ(g.Remaining, c.count);
    EXPECT_EQ(g.TimeLeft, 63);
    EXPECT_GE(g.OpenBasket, 1);
    EXPECT_LE(g.OpenBasket, 4);
  }
}

TEST_F(MiniGameCasesTest, BirdStartPlacesAboveRightAndLeftOfTheField) {
  for (uint32_t seed : {5u, 555u, 55555u}) {
    RandSeed = seed;
    // A third of nine is 3, and the first comparison includes it, so the sides are not even: birds
    // 0 to 3 start above, 4 to 6 on the right, 7 and 8 on the left.
    TBird g(1, 9, 5);  // c = 3
    for (size_t f = 0; f < 9; ++f) {
      const TBird::Bird& b = g.Birds[f];
      SCOPED_TRACE(testing::Message() << seed << " bird " << f);
      if (f <= 3) {  // above
        EXPECT_GE(b.X, 0);
        EXPECT_LE(b.X, 639);
        EXPECT_GE(b.Y, -150);
        EXPECT_LE(b.Y, -101);
      } else if (f <= 6) {  // right
        EXPECT_GE(b.X, 641);
        EXPECT_LE(b.X, 799);
        EXPECT_GE(b.Y, 0);
        EXPECT_LE(b.Y, 479);
      } else {  // left
        EXPECT_GE(b.X, -200);
        EXPECT_LE(b.X, -101);
        EXPECT_GE(b.Y, 0);
        EXPECT_LE(b.Y, 479);
      }
      // Direction follows the sign of the horizontal distance: 1 to the right, 2 to the left, 3
      // straight up or down.
      EXPECT_EQ(b.Direction, b.Dx > 0 ? 1 : (b.Dx < 0 ? 2 : 3));
      EXPECT_EQ(b.Dx, b.TargetX - b.X);
      EXPECT_EQ(b.Dy, b.TargetY - b.Y);
    }
  }
}

TEST_F(MiniGameCasesTest, BirdIntroductionCountsThreeSecondsWithTheBirdsStill) {
  TBird g(1, 9, 5);
  // A copy, not a reference, since it has to keep the starting place while the frames run.
  const TBird::Bird first = g.Birds[0];
  for (int i = 0; i < 105; ++i) Frame(g);  // 2100 ms
  EXPECT_EQ(g.TimeLeft, 61);
  EXPECT_EQ(g.Birds[0].X, first.X);
  EXPECT_EQ(g.Birds[0].Y, first.Y);
  // 160 frames make 3200 ms, three whole seconds, so the clock goes from 63 to 60. The tests below
  // set TimeLeft to 60 to start with the birds in flight.
  for (int i = 0; i < 55; ++i) Frame(g);  // 3200 ms
  EXPECT_EQ(g.TimeLeft, 60);
}

TEST_F(MiniGameCasesTest, BirdFliesTheSameStepOnBothAxes) {
  TBird g(1, 9, 5);  // speed 8: 0.16 pixels a millisecond
  g.TimeLeft = 60;
  // Parks all birds far outside with no distance left to fly, so that just the one set up below
  // takes part.
  for (TBird::Bird& b : g.Birds) {
    b.X = b.StartX = b.TargetX = -5000;
    b.Y = b.StartY = b.TargetY = -5000;
    b.Dx = b.Dy = 0;
  }
  TBird::Bird& b = g.Birds[0];
  b.X = b.StartX = 100;
  b.Y = b.StartY = 300;
  b.TargetX = 600;
  b.TargetY = 0;
  b.Dx = 500;
  b.Dy = -300;
  // The flight is computed from its start and this stamp, so start, target, distances and stamp
  // have to be set together.
  b.MoveStamp = FrameNow;
  FrameNow += 1000;
  g.Update(0, 0);
  // 1000 ms x 0.16 = 160 pixels on each axis: 100 + 160 and 300 - 160. The step is not scaled to
  // the distances of 500 and 300, so the shorter axis arrives first.
  EXPECT_EQ(b.X, 260);
  EXPECT_EQ(b.Y, 140);
  EXPECT_EQ(b.TargetX, 600) << "not there yet: the same flight";
}

TEST_F(MiniGameCasesTest, BirdLetGoOutsideTheBasketsFliesOnFromThere) {
  TBird g(1, 9, 5);
  g.TimeLeft = 60;
  for (TBird::Bird& bird : g.Birds) {
    bird.X = bird.StartX = bird.TargetX = -5000;
    bird.Y = bird.StartY = bird.TargetY = -5000;
    bird.Dx = bird.Dy = 0;
  }
  TBird::Bird& b = g.Birds[0];
  // Marks the bird as picked up directly, without a press that would have to hit it.
  b.Held = true;
  g.Update(300, 250);  // carried: the mouse at the bird's (23, 23)
  EXPECT_EQ(b.X, 277);
  EXPECT_EQ(b.Y, 227);
  const int32_t before = g.Remaining;
  g.MouseUp(0, 300, 250);  // between the baskets
  g.Update(300, 250);
  EXPECT_FALSE(b.Held);
  EXPECT_FALSE(b.Caught);
  EXPECT_EQ(g.Remaining, before);
  // The release place becomes the start of the next flight. With the old start the bird would jump
  // back to -5000.
  EXPECT_EQ(b.StartX, 277);
  EXPECT_EQ(b.StartY, 227);
}

TEST_F(MiniGameCasesTest, BirdLastCatchAsTheClockShowsZeroStillWins) {
  TBird g(1, 9, 5);
  ActivityScore = 9;
  // Both end conditions hold at once: no time left and no bird left. The catch has to win, and the
  // score of 9 must not be overwritten by a loss.
  g.TimeLeft = 0;
  g.Remaining = 0;
  g.Draw(frame);
  EXPECT_FALSE(g.ResultPending);
  EXPECT_EQ(ActivityScore, 9);
}

// ---- digit board ---------------------------------------------------------------

TEST_F(MiniGameCasesTest, DigitBoardStandsWhereEachGamePutsIt) {
  struct Case {
    const char* game;
    std::function<std::unique_ptr<TMiniGame>()> make;
    // Each function casts to the class its own row builds, so make and board have to be changed
    // together. Paper holds its board by pointer, the others as a member.
    std::function<const TMir_Number*(const TMiniGame&)> board;
    int32_t left, top;
  };
  const Case cases[] = {
      {"dodge", [] { return std::make_unique<TEnemyFight>(); },
       [](const TMiniGame& g) { return &static_cast<const TEnemyFight&>(g).Digits; }, 86, 16},
      {"stones", [] { return std::make_unique<TFlyStone>(); },
       [](const TMiniGame& g) { return &static_cast<const TFlyStone&>(g).Digits; }, 86, 14},
      {"birds", [] { return std::make_unique<TBird>(1, 9, 5); },
       [](const TMiniGame& g) { return &static_cast<const TBird&>(g).Digits; }, 364, 24},
      {"paper", [] { return std::make_unique<TMir_Paper>(1); },
       [](const TMiniGame& g) { return static_cast<const TMir_Paper&>(g).Digits.get(); }, 364, 24},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TMiniGame> g = c.make();
    const TMir_Number* board = c.board(*g);
    // Asserted because the paper game's board could be null and is dereferenced next.
    ASSERT_NE(board, nullptr) << c.game;
    EXPECT_EQ(board->BoardLeft, c.left) << c.game;
    EXPECT_EQ(board->BoardTop, c.top) << c.game;
  }
  // A board that no game has moved stands at its own default place.
  TMir_Number plain;
  EXPECT_EQ(plain.BoardLeft, 90);
  EXPECT_EQ(plain.BoardTop, 60);
}

// ---- paper cutting -------------------------------------------------------------

// A game in play: started, 50 seconds left, the second just counted.
void Playing(TMir_Paper& g) {
  g.Started = true;
  // LastCut doubles as a state: 1 means no sweep was made yet, 0 that one waits to be judged, and
  // after a good cut it holds the cut's row. With 0 here, an update with the button up would judge
  // a cut nobody made.
  g.LastCut = 1;
  g.Seconds = 50;
  g.SecondTick = FrameNow;
}

TEST_F(MiniGameCasesTest, PaperGetsReadyForTwoSecondsThenPlays) {
  TMir_Paper g(1);
  EXPECT_EQ(g.Seconds, 62);
  EXPECT_FALSE(g.Started);
  // 55 frames are 1100 ms, enough for one counted second and not for two. The extra 100 ms keep
  // the check off the exact boundary.
  for (int i = 0; i < 55; ++i) Frame(g);  // 1100 ms
  EXPECT_EQ(g.Seconds, 61);
  EXPECT_FALSE(g.Started) << "61 is not below 61";
  EXPECT_EQ(g.LastCut, 0);
  for (int i = 0; i < 55; ++i) Frame(g);  // 2200 ms
  EXPECT_EQ(g.Seconds, 60);
  EXPECT_TRUE(g.Started);
  // The button is up when play starts; the 1 keeps that from counting as a released sweep.
  EXPECT_EQ(g.LastCut, 1) << "no cut before the first press";
}

TEST_F(MiniGameCasesTest, PaperMarkerSweepsDownAndTurnsAtTheGaugeEnd) {
  TMir_Paper g(1);
  Playing(g);
  g.MouseDown(0, 0, 0);
  EXPECT_TRUE(g.ButtonHeld);
  EXPECT_EQ(g.SweepStart, FrameNow);
  FrameNow += 100;  // 8 x 0.07 = 0.56 pixels a millisecond
  g.Update(0, 0);
  EXPECT_EQ(g.MarkerY, 118 + 56);
  EXPECT_EQ(g.LastCut, 0);
  // 400 ms after the press the marker would be at 118 + 224 = 342. It stops on the end row 339,
  // and the sweep turns.
  FrameNow += 300;  // 224 on: past 339
  g.Update(0, 0);
  EXPECT_EQ(g.MarkerY, 339);
  EXPECT_FALSE(g.SweepDown);
  // The turning row becomes the new base, and the way up is timed from the turn: 100 ms later the
  // marker is 56 above it.
  EXPECT_EQ(g.BaseY, 339);
  FrameNow += 100;
  g.Update(0, 0);
  EXPECT_EQ(g.MarkerY, 339 - 56);
  FrameNow += 500;  // 280 up from 339: past 118
  g.Update(0, 0);
  EXPECT_EQ(g.MarkerY, 118);
  EXPECT_TRUE(g.SweepDown);
}

TEST_F(MiniGameCasesTest, PaperCutIsJudgedOnTheZoneRowsInclusive) {
  // d = 1: zone 180 high from row (221 - 180) / 2 + 127 = 147 to 327,
  // shrinking by 16 from its top.
  struct Case {
    int32_t markerY;  // the cut lies 7 below it
    int32_t sheetsBefore;
    bool good;
    int32_t markerAfter;
    int32_t result;  // of a failed cut: the sheets cut so far
  };
  // Both edges count: 140 + 7 = 147 is the top row and 320 + 7 = 327 the bottom row, while 146 and
  // 328 miss. A marker above the shrunk top is moved down to it: 143 becomes 163, 200 stays.
  const Case cases[] = {
      {140, 10, true, 147 + 16, -1},  // the zone's top row; the marker follows the shrunk top
      {143, 10, true, 163, -1},
      {200, 10, true, 200, -1},       // below the new top: the marker stays
      {320, 10, true, 320, -1},       // the zone's bottom row
      {139, 7, false, 139, 3},
      {321, 10, false, 321, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markerY);
    ActivityScore = -1;
    TMir_Paper g(1);
    // The rows above are worked out for this zone, so a different one stops the test here instead
    // of failing each expectation.
    ASSERT_EQ(g.ZoneTop, 147);
    ASSERT_EQ(g.ZoneBottom, 327);
    Playing(g);
    g.SheetsLeft = c.sheetsBefore;
    g.MarkerY = c.markerY;
    g.LastCut = 0;  // a sweep was made
    // A cut is judged once the button is up after a sweep.
    g.ButtonHeld = false;
    FrameNow += 20;
    g.Update(0, 0);
    EXPECT_EQ(g.FailedCut, !c.good);
    EXPECT_EQ(g.MarkerY, c.markerAfter);
    // The next sweep starts where the marker now lies, so base and start time are renewed
    // together.
    EXPECT_EQ(g.BaseY, c.markerAfter);
    EXPECT_EQ(g.SweepStart, FrameNow);
    if (c.good) {
      EXPECT_EQ(g.SheetsLeft, c.sheetsBefore - 1);
      EXPECT_EQ(g.ZoneTop, 147 + 16);
      EXPECT_EQ(g.ZoneBottom, 327);
      EXPECT_EQ(g.LastCut, c.markerY + 7);
      EXPECT_TRUE(g.Cutting);
      EXPECT_EQ(ActivityScore, -1);
    } else {
      EXPECT_EQ(g.SheetsLeft, c.sheetsBefore);
      // A failed cut takes no sheet and reports the sheets done: 10 - 7 = 3.
      EXPECT_EQ(ActivityScore, c.result);
      EXPECT_EQ(g.EndTime, FrameNow);
    }
  }
}

// ---- poison creatures ------------------------------------------------------------

// Only creature i runs, in a wave of one.
void PoisonAlone(TPoison& g, size_t i) {
  // The set is a string with one digit per creature, so index 3 is written as "3". i must be 0 to
  // 4, the creatures there are.
  g.ActiveSet = std::string(1, static_cast<char>('0' + i));
  g.WaveSize = 1;
  g.Finished = 0;
  // Marks all as done first and then brings back the chosen one, so flags, ActiveSet and WaveSize
  // agree.
  for (auto& c : g.Creatures) c.Done = true;
  auto& c = g.Creatures[i];
  c.Done = c.InJar = c.Held = false;
  c.LegTime = FrameNow;
}

TEST_F(MiniGameCasesTest, PoisonCreatureTable) {
  struct Row {
    int32_t points, speed, boxX, boxY, boxW, boxH, left, right, board;
  };
  const Row rows[5] = {{1, 40, 6, 6, 55, 35, 120, 180, 120},
                       {2, 38, 17, 16, 54, 31, 0, 60, 0},
                       {3, 40, 24, 19, 34, 29, 360, 420, 360},
                       {4, 42, 17, 21, 57, 24, 240, 300, 240},
                       {5, 44, 13, 24, 58, 19, 480, 540, 480}};
  // In these rows the right edge is 60 past the left one, and the board row equals the left edge.
  for (size_t i = 0; i < 5; ++i) {
    const TPoison::Kind& k = TPoison::Kinds[i];
    EXPECT_EQ(k.Points, rows[i].points) << i;
    EXPECT_EQ(k.Speed, rows[i].speed) << i;
    EXPECT_EQ(k.BoxX, rows[i].boxX) << i;
    EXPECT_EQ(k.BoxY, rows[i].boxY) << i;
    EXPECT_EQ(k.BoxW, rows[i].boxW) << i;
    EXPECT_EQ(k.BoxH, rows[i].boxH) << i;
    EXPECT_EQ(k.RowLeft, rows[i].left) << i;
    EXPECT_EQ(k.RowRight, rows[i].right) << i;
    EXPECT_EQ(k.BoardRow, rows[i].board) << i;
  }
}

TEST_F(MiniGameCasesTest, PoisonNextPlaceAndFacingFollowTheLeg) {
  struct Case {
    int32_t from;
    std::vector<int32_t> allowed;
  };
  // Place 3 is the hub: it leads to all four others, while each corner place leads to 3 and to one
  // neighbour. There is no direct way from 1 to 4 or from 2 to 5.
  const Case cases[] = {{1, {2, 3}}, {2, {1, 3}}, {3, {1, 2, 4, 5}}, {4, {3, 5}}, {5, {3, 4}}};
  TPoison g;
  for (const Case& c : cases) {
    std::vector<bool> seen(6, false);
    // Sixty seeds for each start, enough here for all the allowed places to be drawn at least
    // once.
    for (uint32_t k = 0; k < 60; ++k) {
      RandSeed = 1000 + k * 31 + static_cast<uint32_t>(c.from);
      TPoison::PoisonCreature& cr = g.Creatures[3];
      // The same creature is used throughout, so its place is set again before each draw.
      cr.CurrentPlace = c.from;
      g.ChooseNextPlace(cr);
      const int32_t to = cr.NextPlace;
      ASSERT_TRUE(std::find(c.allowed.begin(), c.allowed.end(), to) != c.allowed.end())
          << c.from << " -> " << to;
      seen[static_cast<size_t>(to)] = true;
      EXPECT_EQ(cr.TargetX, TPoison::Places[static_cast<size_t>(to)].X);
      EXPECT_EQ(cr.TargetY, TPoison::Places[static_cast<size_t>(to)].Y);
      // From 1 and 4 the ways lead right, from 2 and 5 left, and from 3 it depends on the goal.
      // Exactly one of the two flags may be set.
      bool right = c.from == 1 || c.from == 4 || (c.from == 3 && (to == 2 || to == 5));
      EXPECT_EQ(cr.FacesRight, right) << c.from << " -> " << to;
      EXPECT_EQ(cr.FacesLeft, !right) << c.from << " -> " << to;
    }
    // Without this check a place that is never chosen would go unnoticed, because the loop above
    // just rejects forbidden ones.
    for (int32_t to : c.allowed) { EXPECT_TRUE(seen[static_cast<size_t>(to)]) << c.from << " never to " << to; }
  }
}

TEST_F(MiniGameCasesTest, PoisonPausePointsByLeg) {
  struct Case {
    int32_t from, to;
    int32_t c, d;  // the centre: top-left + (46, 30)
    bool pause;
  };
  // The rows come in pairs on either side of a leg's line. The comparison is strict and turns with
  // the direction: from 1 to 2 the pause lies past 300, from 2 to 1 before it, and 300 itself
  // pauses neither way.
  const Case cases[] = {
      {1, 2, 301, 100, true},  {1, 2, 300, 100, false}, {2, 1, 299, 100, true},  {2, 1, 300, 100, false},
      {1, 3, 208, 185, false}, {1, 3, 208, 186, true},  {3, 1, 208, 185, false}, {3, 1, 207, 185, true},
      {3, 2, 387, 161, false}, {3, 2, 387, 160, true},  {2, 3, 387, 161, false}, {2, 3, 387, 162, true},
      {3, 4, 208, 328, false}, {3, 4, 207, 328, true},  {4, 3, 208, 328, false}, {4, 3, 208, 327, true},
      {3, 5, 448, 298, false}, {3, 5, 449, 298, true},  {5, 3, 448, 298, false}, {5, 3, 448, 297, true},
      {4, 5, 351, 400, true},  {4, 5, 350, 400, false}, {5, 4, 349, 400, true},  {5, 4, 350, 400, false},
  };
  for (const Case& c : cases) {
    TPoison::PoisonCreature cr;
    cr.CurrentPlace = c.from;
    cr.NextPlace = c.to;
    // Turns the centre of the row back into the top-left corner: 301 becomes 255.
    cr.X = c.c - 46;
    cr.Y = cr.DrawnY = c.d - 30;
    EXPECT_EQ(TPoison::IsPausePoint(cr), c.pause) << c.from << "->" << c.to << " at " << c.c << "," << c.d;
  }
}

TEST_F(MiniGameCasesTest, PoisonCreatureLetGoLandsCentredAndWalksAShortWayUp) {
  // (A target straight above the landing point, dx 0, ends the leg at once:
  // these seeds draw none.)
  for (uint32_t seed : {12u, 222u, 3333u}) {
    SCOPED_TRACE(seed);
    RandSeed = seed;
    TPoison g;
    PoisonAlone(g, 3);
    g.Wanted = 3;  // wanted, but dropped outside the jar
    TPoison::PoisonCreature& c = g.Creatures[3];
    const TPoison::Kind& k = TPoison::Kinds[3];
    const int32_t top = c.Y + k.BoxY;
    // Five pixels inside the creature's own box, which is smaller than its picture and shifted by
    // BoxX and BoxY.
    g.MouseDown(0, c.X + k.BoxX + 5, top + 5);
    FrameNow += 20;
    // Press and release are acted on by the next update, hence an update after each.
    g.Update(0, 0);
    ASSERT_TRUE(c.Held);
    g.MouseUp(0, 400, 200);
    FrameNow += 20;
    g.Update(0, 0);
    EXPECT_FALSE(c.Held);
    EXPECT_FALSE(c.InJar);
    EXPECT_EQ(g.Score, 0);
    // 7 stands for no creature; the real indexes run from 0 to 4.
    EXPECT_EQ(g.HeldCreature, 7);
    EXPECT_EQ(g.CursorMode, 1);
    // The box, not the picture, is centred on the mouse, in whole pixels: 400 - 28 = 372 and 200 -
    // 12 = 188.
    EXPECT_EQ(c.X, 400 - 57 / 2);
    EXPECT_EQ(c.Y, 200 - 24 / 2);
    // The new leg starts at the landing point. Left at the old values, the creature would walk on
    // from where it was picked up.
    EXPECT_EQ(c.LegX, c.X);
    EXPECT_EQ(c.LegY, c.Y);
    // The new aim is one of 50 columns around the release and 20 to 119 rows above it, so the
    // creature always walks upwards.
    EXPECT_GE(c.TargetX, 400 - 25);
    EXPECT_LE(c.TargetX, 400 + 24);
    EXPECT_GE(c.TargetY, 200 - 119);
    EXPECT_LE(c.TargetY, 200 - 20);
  }
}

TEST_F(MiniGameCasesTest, PoisonWavesHoldOneToFourDifferentCreatures) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    // The product runs past 32 bits and wraps, which is well defined for unsigned values and
    // spreads the seeds.
    RandSeed = seed * 2654435761u;
    TPoison g;
    EXPECT_GE(g.WaveSize, 1) << seed;
    EXPECT_LE(g.WaveSize, 4) << seed;
    ASSERT_EQ(g.ActiveSet.size(), static_cast<size_t>(g.WaveSize)) << seed;
    std::vector<bool> in(5, false);
    for (char ch : g.ActiveSet) {
      const int32_t i = ch - '0';
      ASSERT_GE(i, 0);
      ASSERT_LT(i, 5);
      EXPECT_FALSE(in[static_cast<size_t>(i)]) << "twice in one wave";
      in[static_cast<size_t>(i)] = true;
    }
    for (size_t i = 0; i < 5; ++i) {
      // Done is the mirror of ActiveSet: a creature outside the wave counts as finished from the
      // start.
      EXPECT_EQ(g.Creatures[i].Done, !in[i]) << seed << " creature " << i;
      const int32_t home = g.Creatures[i].CurrentPlace;
      ASSERT_GE(home, 1);
      ASSERT_LE(home, 5);
      // Places are centres and creatures are stored by their top-left corner, (46, 30) away.
      EXPECT_EQ(g.Creatures[i].X + 46, TPoison::Places[static_cast<size_t>(home)].X);
      EXPECT_EQ(g.Creatures[i].Y + 30, TPoison::Places[static_cast<size_t>(home)].Y);
      EXPECT_EQ(g.Creatures[i].Speed, TPoison::Kinds[i].Speed);
    }
    EXPECT_EQ(g.Seconds, 60);
    EXPECT_EQ(g.Score, 0);
    EXPECT_EQ(g.CursorMode, 1);
  }
}

// ---- the host's evaluation of a finished game -------------------------------------

class HostedGameEndTest : public SceneTest {
 protected:
  HostedGameEndTest() {
    ActivityScore = 0;
    // Setting up the scene queues messages of its own; they are dropped so that a test reads just
    // what its game sends.
    Drain();
  }
  ~HostedGameEndTest() override {
    // GameScene and GameMasterMode outlive the fixture, so a game, an effect or the master flag
    // left behind would reach the next test.
    GameScene->ActivityGame.reset();
    GameScene->ClearEffectQueue();
    GameMasterMode = 0;
  }
  // Starts game n from a map effect of the kind, as the map event does.
  void StartFrom(uint8_t kind, int32_t n) {
    GameScene->ClearEffectQueue();
    TTev_Context trigger;
    trigger.Slot = 1;
    trigger.Number = 1;
    // The queued effect gives the ending game its origin: the kind and the game number are entered
    // here as a map event would enter them.
    TTev_Effect* e = GameScene->AddEffect(trigger);
    e->Type = kind;
    e->Code = n;
    e->TableIndex = 0;
    GameScene->StartActivity(n);
  }
  // The kind and value bytes of the activity results queued, and empties
  // the queues.
  std::vector<std::string> Reports() {
    std::vector<std::string> out;
    for (const std::string& m : Drain())
      if (m.size() >= 7 && static_cast<uint8_t>(m[0]) == 110) out.push_back(m.substr(5, 2));
    // The two bytes sit at offsets 5 and 6, which is why a message shorter than seven bytes is
    // passed over before substr is called.
    return out;
  }
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const NoticeEntry& n : log.Notices) texts.push_back(n.Text);
    // Emptied after reading, so each call returns the notices since the one before.
    log.Notices.clear();
    return texts;
  }
  static std::string Bytes(int k, int v) {
    // The brace form keeps a zero byte as a character. Built from a C string, a result of 0 would
    // end the text after the first byte.
    return std::string{static_cast<char>(static_cast<uint8_t>(k)), static_cast<char>(static_cast<uint8_t>(v))};
  }
};

TEST_F(HostedGameEndTest, ReportedResultsAndTheirNotices) {
  struct Case {
    int32_t game;
    uint16_t faction;
    int32_t result;
    int k, v;  // the report; k -1: none
    std::vector<std::string> notices;
  };
  // Game 2 turns the length reached into stages: 3, 5, 7, 9 and 11 become 1 to 5, and a length of
  // 4 becomes 0. Game 1 accepts 1 alone, so 5 is reported as 0, and game 8 reports 12 as 9. For
  // games 2 and 4 the faction picks the skill named; faction 40 gets a report but no notice.
  const std::vector<Case> cases = {
      {1, 0, 1, 4, 1, {"基本内功熟练度加10，酒醉度加最大的一半"}},
      {1, 0, 0, 4, 0, {"酒量尚需练习"}},
      {1, 0, 5, 4, 0, {"酒量尚需练习"}},
      {2, 25, 11, 1, 5, {"基本暗器熟练度加25"}},
      {2, 25, 9, 1, 4, {"基本暗器熟练度加17"}},
      {2, 36, 3, 1, 1, {"搏击格斗熟练度加3"}},
      {2, 36, 5, 1, 2, {"搏击格斗熟练度加8"}},
      {2, 40, 7, 1, 3, {}},
      {2, 25, 4, 1, 0, {"能力太差尚待加强"}},
      {4, 19, 1, 3, 1, {"基本轻功熟练度加12"}},
      {4, 33, 1, 3, 1, {"基本身法熟练度加10"}},
      {4, 19, 0, 3, 0, {"基本轻功熟练度加3"}},
      {4, 33, 0, 3, 0, {"基本身法熟练度加2"}},
      {4, 40, 1, 3, 1, {}},
      {7, 0, 1, 5, 1, {"毒术熟练度加5"}},
      {7, 0, 9, 5, 9, {"毒术熟练度加5"}},
      {7, 0, 10, 5, 10, {"毒术熟练度加10"}},
      {7, 0, 126, 5, 126, {"毒术熟练度加126"}},
      {8, 0, 12, 7, 9, {}},
      {8, 0, 3, 7, 3, {}},
      {12, 0, 5, 11, 5, {"基本身法熟练度加5", "门派技能熟练度加50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "game " << c.game << " faction " << c.faction << " result " << c.result);
    OwnRole->SetFactionId(c.faction);
    FrameNow += 10000;
    StartFrom(18, c.game);
    // What the start sent and showed is discarded here, so the checks see the ending alone.
    Drain();
    Notices();
    // Stands in for playing: EndActivity reads the result from this global.
    ActivityScore = c.result;
    GameScene->EndActivity();
    const std::vector<std::string> want =
        c.k < 0 ? std::vector<std::string>{} : std::vector<std::string>{Bytes(c.k, c.v)};
    EXPECT_EQ(Reports(), want);
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(GameScene->ActivityGame, nullptr);
  }
}

TEST_F(HostedGameEndTest, AFailedGameShamesTheFactionByName) {
  // The faction's name comes from the school table (entry = faction id -
  // 10); the rest of the notice is the game's own.
  const std::string names = "name\t1\t0\t青城\n";
  // One entry is loaded, with number 1, which is faction 11 after subtracting 10.
  ASSERT_EQ(school_texts::LoadFromBytes(std::vector<uint8_t>(names.begin(), names.end())), 1);
  struct Case {
    int32_t game, result;
    std::vector<std::string> reports;
    std::string notice;
  };
  // Game 7 shows its notice without sending a report, while 5 and 6 also report 0. Game 5 does so
  // even for a result of 3.
  const std::vector<Case> cases = {
      {7, 0, {}, "青城弟子全部倒下被你打败，齐喊有够逊"},
      {5, 3, {Bytes(6, 0)}, "青城弟子为你感到惭愧"},
      {6, 0, {Bytes(2, 0)}, "青城弟子为你感到惭愧"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    OwnRole->SetFactionId(11);
    FrameNow += 10000;
    StartFrom(18, c.game);
    Drain();
    Notices();
    ActivityScore = c.result;
    GameScene->EndActivity();
    EXPECT_EQ(Reports(), c.reports);
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
  }
  // The table is global; left loaded, it would give later tests a faction name.
  school_texts::Clear();
}

TEST_F(HostedGameEndTest, TheGameMasterFlagForcesSomeResults) {
  struct Case {
    int32_t game;
    bool master;
    int32_t result;
    int k, v;
  };
  // 9: the needle game unfinished reads 0, the master's 1; 7 keeps its value.
  const Case cases[] = {{9, false, 0, 8, 0}, {9, true, 0, 8, 1}, {7, true, 3, 5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.game << " " << c.master);
    // Written in each row, since the flag keeps its value from one row to the next.
    GameMasterMode = c.master ? 1 : 0;
    FrameNow += 10000;
    StartFrom(18, c.game);
    Drain();
    ActivityScore = c.result;
    GameScene->EndActivity();
    EXPECT_EQ(Reports(), std::vector<std::string>{Bytes(c.k, c.v)});
  }
}

TEST_F(HostedGameEndTest, TheStartedMessageIsLeftOutForTableAndContestGames) {
  struct Case {
    int32_t game;
    bool started;
  };
  const Case cases[] = {{2, true}, {12, true}, {49, false}, {51, false}, {63, false}, {64, false}};
  for (const Case& c : cases) {
    FrameNow += 10000;
    // Started without a map effect, because this test looks at the start message and not at the
    // evaluation.
    GameScene->StartActivity(c.game);
    bool sent = false;
    // The message is exactly two bytes, 138 and 15. The casts matter: where char is signed, a byte
    // of 138 reads as a negative number and would never compare equal.
    for (const std::string& m : Drain())
      sent = sent || (m.size() == 2 && static_cast<uint8_t>(m[0]) == 138 && static_cast<uint8_t>(m[1]) == 15);
    EXPECT_EQ(sent, c.started) << c.game;
    EXPECT_EQ(GameScene->ActivityNumber, c.game);
    EXPECT_EQ(GameScene->SceneKind, 3) << c.game;
    // Ends the game without evaluating it, so the next row starts from a scene with no game
    // running.
    GameScene->AbortActivity();
    Drain();
  }
}

TEST_F(HostedGameEndTest, NoResultIsReportedWhileABattleRuns) {
  // Kind 2 is the battle. It is set before the start, and the last check shows that neither start
  // nor end replaces it with the 3 of a game scene.
  GameScene->SceneKind = 2;
  FrameNow += 10000;
  StartFrom(18, 12);
  Drain();
  ActivityScore = 5;
  GameScene->EndActivity();
  // Result 5 of game 12 is reported outside a battle, as the first table shows, so the silence
  // here comes from the battle.
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(GameScene->ActivityGame, nullptr) << "the game still ends";
  EXPECT_EQ(GameScene->SceneKind, 2);
}

// ---- eagle flight ------------------------------------------------------------------

TEST_F(MiniGameCasesTest, EagleTypesTurnAtTheirBounds) {
  struct Row {
    int32_t speed, left, right;
  };
  // Row 0 is a filler that keeps the types at their own numbers; the loop starts at 1. Type 1 has
  // speed 0 and so never reaches its bounds, and types 7 to 9 fly in a narrower range.
  const Row rows[10] = {{0, 0, 0},      {0, -10, 480},  {5, -10, 480},  {10, -10, 480}, {15, -10, 480},
                        {20, -10, 480}, {25, -10, 480}, {15, 350, 480}, {25, 150, 400}, {15, -10, 250}};
  for (size_t t = 1; t <= 9; ++t) {
    EXPECT_EQ(TBigEagle::Types[t].Speed, rows[t].speed) << t;
    EXPECT_EQ(TBigEagle::Types[t].Left, rows[t].left) << t;
    EXPECT_EQ(TBigEagle::Types[t].Right, rows[t].right) << t;
  }
}

TEST_F(MiniGameCasesTest, EagleFirstLevelStartsOnTheStillBottomEagle) {
  TBigEagle g;
  // The eagles are 170 rows apart and eagle 0 is the lowest, the one that carries the man.
  const int32_t ys[3] = {340, 170, 0};
  const int32_t types[3] = {1, 4, 6};  // digits 1..3 of the level sequence
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(g.Eagles[k].X, 250) << k;
    EXPECT_EQ(g.Eagles[k].Y, ys[k]) << k;
    EXPECT_EQ(g.Eagles[k].Type, types[k]) << k;
    EXPECT_EQ(g.Eagles[k].Carries, k == 0) << k;
    EXPECT_TRUE(g.Eagles[k].MovingRight) << k;
  }
  // The man's place follows from his eagle: 250 + 45 across and 340 + 10 down.
  EXPECT_EQ(g.ManX, 295);
  EXPECT_EQ(g.ManY, 350);
  EXPECT_EQ(g.Level, 1);
  EXPECT_EQ(g.Lives, 10);
  EXPECT_EQ(g.Seconds, 121);
  EXPECT_EQ(g.State, TBigEagle::Standing);
  for (int i = 0; i < 100; ++i) Frame(g);  // 2 s
  EXPECT_EQ(g.Eagles[0].X, 250) << "type 1 has no speed";
  EXPECT_EQ(g.ManX, 295);
  // The middle eagle has type 4 with speed 15, so after two seconds it must have left its starting
  // column.
  EXPECT_NE(g.Eagles[1].X, 250) << "the middle eagle flies";
}

// ---- hospital ------------------------------------------------------------------------

TEST_F(MiniGameCasesTest, HospitalStartsWithFourPatientsAndWaitingAngels) {
  const int32_t xs[4] = {44, 212, 352, 506}, ys[4] = {231, 228, 227, 229}, kinds[4] = {0, 1, 1, 2};
  for (uint32_t seed : {8u, 88u, 888u}) {
    RandSeed = seed;
    TTev_Hos g;
    EXPECT_EQ(g.Tool, TTev_Hos::Jar);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(g.Patients[i].X, xs[i]) << i;
      EXPECT_EQ(g.Patients[i].Y, ys[i]) << i;
      EXPECT_EQ(g.Patients[i].Kind, kinds[i]) << i;
      EXPECT_GE(g.Patients[i].Health, 181) << i;
      EXPECT_LE(g.Patients[i].Health, 200) << i;
    }
    for (const TTev_Hos::Angel& a : g.Angels) {
      EXPECT_EQ(a.State, TTev_Hos::Waiting);
      // Asserted, because the column is an index into xs two lines on.
      ASSERT_GE(a.Column, 0);
      ASSERT_LE(a.Column, 3);
      EXPECT_EQ(a.X, xs[a.Column]);
      // All angels wait above the picture, spread over twenty rows, and straight over a patient.
      EXPECT_LE(a.Y, -200);
      EXPECT_GE(a.Y, -219);
    }
  }
}

TEST_F(MiniGameCasesTest, HospitalPatientsWeakenAndTheLevelRisesEveryTenSeconds) {
  TTev_Hos g;
  g.Update(0, 0);
  // Puts the start back by 25 s. With the 350 ms below, 25.35 s have passed: two full tens, so the
  // level is 2 + 1 = 3.
  g.StartTime = FrameNow - 25000;
  TTev_Hos::Patient& p = g.Patients[2];
  p.Health = 150;
  p.Timer = FrameNow;
  FrameNow += 350;
  g.Update(0, 0);
  // 350 ms at this level cost three points, and the timer moves up to now, so the same time is not
  // charged again.
  EXPECT_EQ(p.Health, 147);
  EXPECT_EQ(p.Timer, FrameNow);
  EXPECT_EQ(g.Level, 3);
}

TEST_F(MiniGameCasesTest, HospitalNeedleSendsADescendingAngelBack) {
  for (const bool needle : {true, false}) {
    TTev_Hos g;
    g.Tool = needle ? TTev_Hos::Needle : TTev_Hos::Jar;
    TTev_Hos::Angel& a = g.Angels[5];
    a.State = TTev_Hos::Descending;
    a.X = 212;
    a.Y = 50;
    // The angel's state is set by hand, so the count of descending angels has to be raised with
    // it; sending the angel back lowers it again.
    g.DescendingCount = 1;
    // The press falls inside the angel's picture, 70 across and 10 down from its corner. With the
    // jar in hand the same press must leave it alone.
    g.MouseDown(0, 212 + 70, 50 + 10);
    EXPECT_EQ(a.State, needle ? TTev_Hos::Waiting : TTev_Hos::Descending) << needle;
    EXPECT_EQ(g.DescendingCount, needle ? 0 : 1) << needle;
    EXPECT_GT(g.Patients[1].Health, 0) << "no patient under the press";
  }
}

TEST_F(MiniGameCasesTest, HospitalKeepingAPatientAliveForAMinuteWins) {
  TTev_Hos g;
  ActivityScore = -1;
  // 3100 frames are 62 s, two more than the game needs, so a game that never ends fails at the
  // assertion below.
  for (int i = 0; i < 3100 && !g.Over; ++i) {
    FrameNow += 20;
    // One patient is kept at full health and the others are left to their fate: a single survivor
    // is enough to win.
    g.Patients[0].Health = 200;
    g.Update(0, 0);
  }
  ASSERT_TRUE(g.Over);
  EXPECT_FALSE(g.Lost);
  EXPECT_GT(FrameNow - g.StartTime, 60000u);
  EXPECT_EQ(ActivityScore, 1);
}

// ---- bee catching ------------------------------------------------------------------------

TEST_F(MiniGameCasesTest, BeeEntersAtAnEdgeAndAimsIntoTheMeadow) {
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    RandSeed = seed * 48271u;
    CBee g;
    g.SpawnBee();
    // The first bee to enter takes slot 0 of a new game.
    const CBee::Bee& b = g.Bees[0];
    ASSERT_EQ(b.State, 1) << seed;
    EXPECT_TRUE(b.X == 110 || b.X == 680) << b.X;
    // A bee enters at one of two columns and heads inwards: 1 is to the right from 110, -1 to the
    // left from 680.
    EXPECT_EQ(b.Direction, b.X == 110 ? 1 : -1);
    EXPECT_EQ(b.Wing, 0);
    EXPECT_GE(b.Y, 200);
    EXPECT_LE(b.Y, 459);
    EXPECT_GE(b.TargetX, 80);
    EXPECT_LE(b.TargetX, 679);
    EXPECT_GE(b.TargetY, 200);
    EXPECT_LE(b.TargetY, 459);
    EXPECT_GE(g.MarkedHive, 0);
    EXPECT_LE(g.MarkedHive, 2);
  }
}

TEST_F(MiniGameCasesTest, BeeLeavesTheMeadowOrTurnsAtItsEdges) {
  struct Case {
    int32_t x, y, tx, ty;
    bool free;          // flew off
    bool newTarget;
  };
  // The side and lower limits themselves are still inside: 70 stays and 69 leaves. An aim counts
  // as reached when both distances are under 15, so 14 and 14 bring a new one while 15 does not.
  const Case cases[] = {
      {69, 300, 400, 300, true, false},   // left of 70
      {70, 300, 400, 300, false, false},
      {681, 300, 400, 300, true, false},  // right of 680
      {300, 441, 400, 300, true, false},  // below 440
      {300, 199, 400, 300, false, true},  // above the meadow: a new aim
      {300, 300, 314, 286, false, true},  // within 15 of its aim
      {300, 300, 315, 300, false, false},
  };
  for (const Case& c : cases) {
    CBee g;
    CBee::Bee& b = g.Bees[0];
    b.State = 1;
    b.X = c.x;
    b.Y = c.y;
    b.TargetX = c.tx;
    b.TargetY = c.ty;
    // Called directly, so the bee is judged exactly where the row puts it, with no flight in
    // between.
    g.CheckBee(b);
    EXPECT_EQ(b.State, c.free ? -1 : 1) << c.x << "," << c.y;
    // The aim of a bee that flew off is not looked at; just a bee still in the meadow has to keep
    // or change it.
    if (!c.free) {
      EXPECT_EQ(b.TargetX != c.tx || b.TargetY != c.ty, c.newTarget) << c.x << "," << c.y;
    }
  }
}

}  // namespace
