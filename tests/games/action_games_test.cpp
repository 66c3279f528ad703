// The hosted action games played frame by frame on the game tick (and the
// bee game on the injected clock): the light-hitting game's stages and
// judging, the bee game's catches, the digit board and the play area's
// clipping. Without archives the games run with empty pictures.
#include <gtest/gtest.h>

#include <functional>

#include "games/cbee.h"
#include "games/hitlight.h"
#include "games/mini_game.h"
#include "games/mir_number.h"
#include "games/tev_drinkwine.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"

namespace {

class ActionGameTest : public ::testing::Test {
 protected:
  ActionGameTest() {
    FrameNow = 100000;
    RandSeed = 12345;
    ActivityScore = -1;
    frame.SetSize(800, 600);
  }
  // Frames of 20 ms until the condition holds or the time runs out;
  // answers whether it held.
  bool RunUntil(TMiniGame& g, const std::function<bool()>& done, uint32_t limitMs = 30000) {
    for (uint32_t t = 0; t < limitMs; t += 20) {
      if (done()) return true;
      FrameNow += 20;
      g.Update(0, 0);
      if (g.EndAsked) return done();
      g.Draw(frame);
    }
    return done();
  }
  void Run(TMiniGame& g, uint32_t ms) {
    RunUntil(g, [] { return false; }, ms);
  }
  // A press on the point, then one frame.
  void Click(THitLight& g, int32_t point, int32_t dx = 5, int32_t dy = 5) {
    g.MouseDown(0, g.Points[static_cast<size_t>(point)].X + dx, g.Points[static_cast<size_t>(point)].Y + dy);
    Run(g, 20);
  }
  // Plays the current stage without a fault.
  void PlayStage(THitLight& g) {
    ASSERT_TRUE(RunUntil(g, [&] { return g.InputEnabled; }));
    const std::vector<int32_t> sequence = g.Sequence;
    for (int32_t p : sequence) Click(g, p);
  }
  static int32_t WrongPoint(const THitLight& g) {
    for (int32_t p = 0; p < 20; ++p)
      if (p != g.Sequence[static_cast<size_t>(g.Next)]) return p;
    return -1;
  }

  Tgk_PlainPic frame;
};

TEST_F(ActionGameTest, LightHittingStagesResultsAndTexts) {
  struct Case {
    int32_t single, shortRun;
    int32_t failAtLength;  // 0: played to the end
    int32_t result;
    bool won;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, 7, 5, false, "只过第二关"},  // game 2 failing in the third stage
      {0, 0, 3, 1, false, ""},            // the first stage writes nothing
      {5, 0, 0, 1, true, ""},             // game 18 won: 1, no text
      {7, 0, 7, 0, false, "闯关失败"},    // game 18 failed
      {0, 1, 0, 7, true, ""},             // game 46 played through: 7
  };
  for (const Case& c : cases) {
    THitLight g(c.single, c.shortRun);
    ActivityScore = -1;
    for (int guard = 0; guard < 6 && !g.Won && !g.Lost; ++guard) {
      if (g.Length == c.failAtLength) {
        ASSERT_TRUE(RunUntil(g, [&] { return g.InputEnabled; }));
        Click(g, WrongPoint(g));
        break;
      }
      const int32_t length = g.Length;
      PlayStage(g);
      if (!g.Won) {
        ASSERT_TRUE(RunUntil(g, [&] { return g.Length == length + 2; })) << c.single;
      }
    }
    EXPECT_EQ(g.Won, c.won) << c.single << " " << c.failAtLength;
    EXPECT_EQ(g.Lost, !c.won);
    EXPECT_EQ(ActivityScore, c.result) << c.single << " " << c.failAtLength;
    EXPECT_EQ(c.won ? std::string() : THitLight::FailureText(g.Single, g.Length), c.text);
    // The end comes 4 s after the result, from the update.
    Run(g, 3980);
    EXPECT_FALSE(g.EndAsked);
    Run(g, 60);
    EXPECT_TRUE(g.EndAsked);
  }
}

TEST_F(ActionGameTest, LightHittingIgnoresClicksOutsideAndDuringTheShow) {
  THitLight g(0, 0);
  // A click during the show on the first point: dropped when input opens.
  ASSERT_TRUE(RunUntil(g, [&] { return g.ShownCount == 1; }));
  Click(g, g.Sequence[0]);
  ASSERT_TRUE(RunUntil(g, [&] { return g.InputEnabled; }));
  EXPECT_EQ(g.ClickX, 0);
  EXPECT_TRUE(g.Hits.empty());
  const int32_t first = g.Sequence[0];
  const auto& p = g.Points[static_cast<size_t>(first)];
  struct Press {
    int32_t x, y;
    bool judged;
  };
  // The hit box is x - 3 .. x + 20 (right and bottom outside); x or y 0 is
  // never judged.
  const Press presses[] = {
      {p.X + 21, p.Y + 5, false}, {p.X + 5, p.Y + 21, false}, {0, p.Y + 5, false},
      {p.X + 5, 0, false},        {p.X - 3, p.Y - 3, true},
  };
  for (const Press& press : presses) {
    g.MouseDown(0, press.x, press.y);
    Run(g, 20);
    EXPECT_EQ(g.Hits.size(), press.judged ? 1u : 0u) << press.x << "," << press.y;
    EXPECT_FALSE(g.Lost);
    if (!press.judged) g.ClickX = g.ClickY = 0;
  }
  // The hit point again: ignored, also when it lies in no other box.
  Click(g, first);
  EXPECT_EQ(g.Hits.size(), 1u);
  EXPECT_FALSE(g.Lost);
  EXPECT_EQ(g.ClickX, 0);
}

TEST_F(ActionGameTest, BeesAreCaughtAndDeliveredToTheMarkedHive) {
  FakeClock clock(0);
  ScopedClock use(clock);
  CBee g;
  g.Update(0, 0);  // the first update spawns a bee and counts a second
  EXPECT_EQ(g.Seconds, 59);
  int flying = 0;
  for (const auto& b : g.Bees) flying += b.State == 1;
  EXPECT_EQ(flying, 1);

  struct Case {
    int32_t releaseDx;  // from the marked hive
    bool counted;
  };
  for (const Case c : {Case{29, true}, Case{30, false}, Case{-29, true}}) {
    auto& bee = g.Bees[0];
    bee.State = 1;
    bee.X = 300;
    bee.Y = 300;
    const int32_t before = g.Count;
    g.MouseDown(0, 312, 288);  // within 12 pixels
    EXPECT_EQ(g.Shape, CBee::FullNet);
    EXPECT_EQ(bee.State, -1);
    const auto hive = CBee::Hives[static_cast<size_t>(g.MarkedHive)];
    g.MouseUp(0, hive[0] + c.releaseDx, hive[1]);
    EXPECT_EQ(g.Count, before + (c.counted ? 1 : 0)) << c.releaseDx;
    EXPECT_EQ(g.Shape, CBee::EmptyNet);
  }
  // A miss swings the net; a press while the net is not empty does nothing.
  g.Bees[0].State = 1;
  g.Bees[0].X = 300;
  g.Bees[0].Y = 300;
  g.MouseDown(0, 100, 100);
  EXPECT_EQ(g.Shape, CBee::MissedNet);
  g.MouseDown(0, 300, 300);
  EXPECT_EQ(g.Shape, CBee::MissedNet);
  EXPECT_EQ(g.Bees[0].State, 1);
  g.MouseUp(0, 300, 300);
  EXPECT_EQ(g.Shape, CBee::EmptyNet);

  // Five flying: the spawn of a second does nothing.
  for (auto& b : g.Bees) b.State = 1;
  g.SpawnBee();
  for (const auto& b : g.Bees) EXPECT_EQ(b.State, 1);

  // Sixty seconds in all; the count is the result.
  const int32_t count = g.Count;
  for (int s = 0; s < 58; ++s) {
    clock.Advance(1001);
    g.Update(0, 0);
  }
  EXPECT_FALSE(g.EndAsked);
  EXPECT_EQ(g.Seconds, 1);
  clock.Advance(1001);
  g.Update(0, 0);
  EXPECT_TRUE(g.EndAsked);
  EXPECT_EQ(ActivityScore, count);
}

TEST_F(ActionGameTest, BeesTurnAtTheirTargetAndLeaveTheMeadow) {
  FakeClock clock(0);
  ScopedClock use(clock);
  CBee g;
  auto& b = g.Bees[0];
  b.State = 1;
  b.X = 675;
  b.Y = 300;
  b.TargetX = 700;  // beyond the edge: the bee flies off
  b.TargetY = 300;
  g.MoveBees();
  EXPECT_EQ(b.State, -1);
  b.State = 1;
  b.X = 300;
  b.Y = 300;
  b.TargetX = 100;
  b.TargetY = 400;
  g.MoveBees();
  EXPECT_EQ(b.X, 292);
  EXPECT_EQ(b.Y, 305);
  EXPECT_EQ(b.Direction, -1);
}

TEST(DigitBoardTest, DrawsOneLargeDigitOrTwoNarrowOnes) {
  TMir_Number board;
  // Strips of known colours: narrow digit d has colour 0x100 + d, large
  // digit d colour 0x200 + d, the board 0x300.
  auto fill = [](Tgk_Mem8bit& pic, int32_t w, int32_t h, int32_t cell, uint16_t base, int32_t first) {
    pic.Width = w;
    pic.Height = h;
    pic.AllocPixels();
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) pic.Pixels[y * w + x] = static_cast<uint16_t>(base + first + x / cell);
  };
  fill(board.NumberStrip, 240, 48, 24, 0x100, 0);
  fill(board.DigitStrip, 432, 48, 48, 0x200, 1);
  fill(board.Board, 60, 60, 60, 0x300, 0);
  board.BoardLeft = 364;
  board.BoardTop = 24;
  struct Case {
    int32_t value;
    uint16_t at6, at29, at54;  // pixels at +6, +29 and +53 across, row +10
  };
  const Case cases[] = {
      {7, 0x207, 0x207, 0x207},   // one 48-pixel digit
      {10, 0x101, 0x100, 0x300},  // 1 and 0 side by side
      {125, 0x101, 0x102, 0x300}, // the first two digits
      {0, 0x100, 0x100, 0x300},   // the narrow 0, never left of the strip
      {-3, 0x100, 0x100, 0x300},  // like 0
  };
  for (const Case& c : cases) {
    Tgk_PlainPic frame;
    frame.SetSize(800, 600);
    std::fill_n(frame.Pixels, 800 * 600, uint16_t{0});
    board.Draw(frame, c.value);
    const int32_t y = 24 + 10;
    EXPECT_EQ(frame.Pixels[y * 800 + 364 + 6], c.at6) << c.value;
    EXPECT_EQ(frame.Pixels[y * 800 + 364 + 29], c.at29) << c.value;
    EXPECT_EQ(frame.Pixels[y * 800 + 364 + 53], c.at54) << c.value;
    EXPECT_EQ(frame.Pixels[y * 800 + 364 + 2], 0x300) << "the board";
  }
}

TEST(PlayAreaTest, ClipsSpritesToThePlayArea) {
  struct Case {
    int32_t x, y;
    Rect source;
    int32_t outX, outY;
    Rect out;
  };
  const Case cases[] = {
      {60, 0, {0, 0, 30, 30}, 74, 4, {14, 4, 30, 30}},
      {800, 0, {0, 0, 30, 30}, 800, 0, {0, 0, 0, 0}},
      {100, 100, {10, 20, 40, 50}, 100, 100, {10, 20, 40, 50}},  // inside: unchanged
      {700, 470, {0, 0, 30, 30}, 700, 470, {0, 0, 14, 14}},      // right and bottom cut
      {44, 4, {0, 0, 30, 30}, 44, 4, {0, 0, 0, 0}},              // ends at the left edge
  };
  for (const Case& c : cases) {
    int32_t x = c.x, y = c.y;
    const Rect r = ClipToPlayArea(x, y, c.source);
    EXPECT_EQ(r, c.out) << c.x << "," << c.y;
    EXPECT_EQ(x, c.outX);
    EXPECT_EQ(y, c.outY);
  }
}

}  // namespace

#include "demo_games.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"

namespace {

// The demo's game pictures are what the games load: every background and
// sheet is there with the size the games cut from it.
TEST(DemoGameDataTest, TheGamesLoadTheDemoPictures) {
  TempDir dir;
  databuilder::WriteDemoGames(dir.path());
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  {
    THitLight light(0, 0);
    EXPECT_EQ(light.Background.Width, 640);
    EXPECT_EQ(light.Background.Height, 480);
    EXPECT_GE(light.LightSheet.Width, 132);
    EXPECT_GE(light.LightSheet.Height, 66);
    EXPECT_GE(light.NumberSheet.Width, 198);
    CBee bee;
    EXPECT_EQ(bee.Background.Width, 640);
    EXPECT_GE(bee.Sheet.Width, 320);
    EXPECT_GE(bee.Sheet.Height, 200);
    TTev_DrinkWine drink(1);
    EXPECT_EQ(drink.Background.Width, 640);
    EXPECT_EQ(drink.OpponentSheet.Width, 557);
    EXPECT_EQ(drink.PlayerSheet.Width, 1012);
    EXPECT_EQ(drink.GaugeSheet.Width, 69);
    TMir_Number board;
    EXPECT_EQ(board.NumberStrip.Width, 240);
    EXPECT_EQ(board.DigitStrip.Width, 432);
    EXPECT_EQ(board.Board.Width, 60);
  }
  DataDir = saved;
}

}  // namespace
