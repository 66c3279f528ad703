// The bee-needle, falling-ball, fast-blade and fly-swatting games frame by
// frame on the game tick, with empty pictures: the needle's points,
// failures and put-backs; groups, bursts, stones and the outcome of the
// boards; the duel's keys and bouts; strikes and the fly clock.
#include <gtest/gtest.h>

#include "games/hob_fastblade.h"
#include "games/tz_flapfly.h"
#include "games/vy_carvebee.h"
#include "games/vy_magicball.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "ui/gk_cursor.h"

namespace {

// Shared set-up for the games in these tests. FrameNow, RandSeed and ActivityScore are globals
// that outlive a game, so the constructor gives them fixed values before each test. ActivityScore
// starts at -1, which differs from both a loss (0) and a win (1), so a test can tell that a game
// reported something.
class SkillGameTest : public ::testing::Test {
 protected:
  SkillGameTest() {
    FrameNow = 300000;
    RandSeed = 777;
    ActivityScore = -1;
    frame.SetSize(800, 600);
  }
  // One host frame: 20 ms pass, the game updates, then it draws unless that update asked to end.
  // Fifty calls make a second, and the frame counts in the tests below are turned into times on
  // that basis.
  void Frame(TMiniGame& g, int32_t mx = 0, int32_t my = 0) {
    FrameNow += 20;
    g.Update(mx, my);
    if (!g.EndAsked) g.Draw(frame);
  }
  Tgk_PlainPic frame;
};

// ---- bee-needle ----------------------------------------------------------------

class NeedleTest : public SkillGameTest {
 protected:
  // The needle moved by hand (not held): one update.
  void Place(Tvy_CarveBee& g, int32_t x, int32_t y) {
    // The position is written straight into the needle. Nothing holds the needle, so the mouse at
    // (0, 0) does not pull it away and Update judges exactly the place given. There is no draw
    // here, unlike in Frame().
    g.Needle->X = x;
    g.Needle->Y = y;
    FrameNow += 20;
    g.Update(0, 0);
  }
};

// Positions in the table are the needle's own X and Y. X = 116 counts for point 0 while 109 and
// 122 do not, though all three still read as on the path, so a point is a narrower test inside the
// path test.
TEST_F(NeedleTest, APointCountsOnlyWithTheNeedlePointInIt) {
  struct Case {
    int32_t x, y;
    uint8_t state;
    int reached;  // the point reached, -1 none
  };
  const Case cases[] = {
      {116, 196, Tvy_CarveBee::OnPoint, 0},  // point 0's rectangle, on the path
      {125, 196, Tvy_CarveBee::OnPath, -1},  // beside it, still on the path
      {109, 196, Tvy_CarveBee::OnPath, -1},  // left of its left edge
      {122, 196, Tvy_CarveBee::OnPath, -1},  // its right edge is outside
      {0, 0, Tvy_CarveBee::OffPath, -1},
      {647, 205, Tvy_CarveBee::OnPoint, 5},
  };
  // Each case gets its own game, because a reached point stays marked and would spoil the check of
  // all six flags in the next case.
  for (const Case& c : cases) {
    Tvy_CarveBee g;
    Place(g, c.x, c.y);
    EXPECT_EQ(g.State, c.state) << c.x << "," << c.y;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(g.Reached[static_cast<size_t>(i)], i == c.reached) << c.x << " " << i;
  }
}

// The needle starts at (0, 250). The grab remembers the mouse at grip + (2, 3), and every later
// position is the start plus the mouse's movement since then.
TEST_F(NeedleTest, TheHeldNeedleFollowsTheMouseOnlyOnThePath) {
  Tvy_CarveBee g;
  const Rect grip = g.Needle->Grip();
  g.MouseDown(0, grip.left + 2, grip.top + 3);
  ASSERT_TRUE(g.Grabbed);
  // The grab offset keeps the needle's point where it was relative to the
  // mouse: moving the mouse 10 right moves the needle 10 right.
  FrameNow += 20;
  g.Update(grip.left + 12, grip.top + 3);
  EXPECT_EQ(g.Needle->X, 10);
  EXPECT_EQ(g.Needle->Y, 250);
  // Off the path it stops.
  FrameNow += 20;
  // The mouse is now 97 below the grab height (100 - 3), so the needle goes to 250 + 97 = 347. The
  // move is carried out first and the path judged afterwards, which is why the needle ends up off
  // the path instead of stopping at its edge.
  g.Update(grip.left + 2, grip.top + 100);
  EXPECT_EQ(g.Needle->Y, 347);
  EXPECT_EQ(g.State, Tvy_CarveBee::OffPath);
  FrameNow += 20;
  // The mouse is back exactly where it grabbed, which would put the needle at 250 again if it
  // still followed. It stays at 347, because off the path the mouse no longer moves it even though
  // it is still held.
  g.Update(grip.left + 2, grip.top + 3);
  EXPECT_EQ(g.Needle->Y, 347) << "stays where it left the path";
  g.MouseUp(0, 0, 0);
  EXPECT_FALSE(g.Grabbed);
}

// The game sets its pointer through the global GameCursor, so the test lends it a local cursor to
// read the mode from. Mode 5 is the grip pointer and 0 the normal one.
TEST_F(NeedleTest, TheGripPointerComesOverTheGripAndStaysUntilTheEnd) {
  Tgk_Cursor cursor;
  Tgk_Cursor* saved = GameCursor;
  GameCursor = &cursor;
  {
    // The game lives in an inner block, so it is destroyed while GameCursor still points to the
    // local cursor. The old pointer goes back afterwards, before that cursor itself disappears.
    Tvy_CarveBee g;
    const Rect grip = g.Needle->Grip();
    FrameNow += 20;
    g.Update(grip.left + 1, grip.top + 1);
    EXPECT_EQ(cursor.Mode, 5);
    FrameNow += 20;
    // The right edge is the first column outside the grip, so this is the nearest position that
    // counts as leaving it.
    g.Update(grip.right, grip.top + 1);
    EXPECT_EQ(cursor.Mode, 5) << "leaving the grip keeps the pointer";
    g.Update(grip.left, grip.top);
    EXPECT_EQ(cursor.Mode, 5);
    g.ReleaseScreen();
    EXPECT_EQ(cursor.Mode, 0) << "the game's end gives the pointer back";
  }
  GameCursor = saved;
}

// A game starts with five lives. The first four failures each show for 51 frames, about a second,
// and the 52nd frame takes the life and puts the needle back at (0, 250). The fifth failure has no
// such delay: its very first frame sets Failed, zero lives and EndFlag.
TEST_F(NeedleTest, FourFailuresCostALifeAfter51FramesTheFifthEndsAtOnce) {
  Tvy_CarveBee g;
  for (int failure = 1; failure <= 4; ++failure) {
    g.Needle->X = 0;
    g.Needle->Y = 0;
    int frames = 0;
    const uint8_t lives = g.Lives;
    // The limit of 100 frames ends the loop if the life is never taken, and the frame count below
    // then reports the failure.
    while (g.Lives == lives && frames < 100) {
      Frame(g);
      ++frames;
    }
    EXPECT_EQ(frames, 52) << failure << ": 51 frames shown, then the life";
    EXPECT_EQ(g.Lives, 5 - failure);
    EXPECT_EQ(g.Needle->X, 0) << "back at the start";
    EXPECT_EQ(g.Needle->Y, 250);
    // The state is judged in Update, so one more frame is run before it is read for the put-back
    // position.
    Frame(g);
    EXPECT_EQ(g.State, Tvy_CarveBee::OnPath);
    EXPECT_FALSE(g.EndFlag);
  }
  g.Needle->X = 0;
  g.Needle->Y = 0;
  Frame(g);
  EXPECT_EQ(g.State, Tvy_CarveBee::Failed);
  EXPECT_EQ(g.Lives, 0);
  EXPECT_TRUE(g.EndFlag);
  // 3 s later the game ends.
  for (int i = 0; i < 149; ++i) Frame(g);
  EXPECT_FALSE(g.EndAsked);
  for (int i = 0; i < 2 && !g.EndAsked; ++i) Frame(g);
  EXPECT_TRUE(g.EndAsked);
}

// Points 1 and 5 are both marked as reached, and the put-back chooses 5. Its place (647, 205) is
// the one that the point test above finds inside point 5, so the next update reads OnPoint and not
// just OnPath.
TEST_F(NeedleTest, AFailureAfterPoint5GoesBackToPoint5) {
  Tvy_CarveBee g;
  g.Reached[1] = true;
  g.Reached[5] = true;
  g.Needle->X = 0;
  g.Needle->Y = 0;
  for (int i = 0; i < 52; ++i) Frame(g);
  EXPECT_EQ(g.Lives, 4);
  EXPECT_EQ(g.Needle->X, 647);
  EXPECT_EQ(g.Needle->Y, 205);
  FrameNow += 20;
  g.Update(0, 0);
  EXPECT_EQ(g.State, Tvy_CarveBee::OnPoint) << "on the path at point 5";
}

// The deadline is 10 ms ahead and Place() moves the clock by 20, so time is over while the needle
// is also off the path at (0, 0). Filling Reached then adds a third condition to the other two,
// and the state shows which one is tested first.
TEST_F(NeedleTest, TimeOverBeatsOffPathAndAllPointsBeatEverything) {
  Tvy_CarveBee g;
  g.Deadline = FrameNow + 10;
  Place(g, 0, 0);
  EXPECT_EQ(g.State, Tvy_CarveBee::TimeOver);
  g.Reached.fill(true);
  Place(g, 0, 0);
  EXPECT_EQ(g.State, Tvy_CarveBee::AllReached);
}

// The first half lets the needle touch a bee in the default mode, the second a spider in mode 1.
// Both check the state and the text naming what was touched.
TEST_F(NeedleTest, BeesAndCreaturesNameWhatTheNeedleTouched) {
  Tvy_CarveBee bees;
  bees.Bees.Width = 480;  // the sizes the hit rectangles are cut from
  bees.Bees.Height = 140;
  bees.MoverX[0] = 300;
  bees.MoverY[0] = 100;
  // The rectangle is set off from the mover's position (300, 100): it begins 72 to the left and 18
  // below, and is 30 wide and 36 high. With the empty pictures it could not be worked out, hence
  // the sizes given by hand above.
  const Rect r = bees.BeeHitRect(0);
  EXPECT_EQ(r, (Rect{228, 118, 258, 154}));
  Place(bees, 230, 120);
  EXPECT_EQ(bees.State, Tvy_CarveBee::Touched);
  EXPECT_EQ(bees.HitText, "刺到蜜蜂");
  // Touched is reported by one update only. The same position gives OffPath on the next one, so
  // code that wants to react to the touch or show its text must do so from that single update.
  Place(bees, 230, 120);
  EXPECT_EQ(bees.State, Tvy_CarveBee::OffPath) << "touched stays a failure until put back";

  // In mode 1 the insects are the danger. The movers are sent far above the screen to Y = -5000,
  // so a touch here can come from the spider alone.
  Tvy_CarveBee creatures;
  creatures.Mode = 1;
  Tvy_Insect& spider = *creatures.Insects[2];
  spider.Width = 640;
  spider.Height = 640;
  spider.SetPos(200, 200);  // slot 4: (260, 260) - (300, 280)
  creatures.MoverY = {-5000, -5000, -5000};
  // The needle's X is 173, well left of the slot's left edge at 260, and still it touches. The
  // part that is tested therefore lies to the right of the needle's own position.
  Place(creatures, 260 - 87, 265);
  EXPECT_EQ(creatures.State, Tvy_CarveBee::Touched);
  EXPECT_EQ(creatures.HitText, "刺到蜘蛛");
}

// ---- falling ball --------------------------------------------------------------

class BallTest : public SkillGameTest {
 protected:
  // Fills a cell as if a ball had already landed there, without any falling. Row 0 is the top row
  // and row 14 the bottom one, and the columns run from 0 to 7.
  static void Put(Tvy_MagicBall& g, size_t b, int32_t r, int32_t c, uint8_t colour) {
    Tvy_Ball& cell = g.Boards[b].Cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
    cell.Colour = colour;
    cell.Occupied = cell.Visible = true;
    cell.State = 1;
  }
  static bool Shown(const Tvy_MagicBall& g, size_t b, int32_t r, int32_t c) {
    return g.Boards[b].Cells[static_cast<size_t>(r)][static_cast<size_t>(c)].Shown();
  }
  static uint8_t ColourAt(const Tvy_MagicBall& g, size_t b, int32_t r, int32_t c) {
    return g.Boards[b].Cells[static_cast<size_t>(r)][static_cast<size_t>(c)].Colour;
  }
};

// Three joined balls stay and blink, four or more burst. Four score 300 and five 500. From six on
// the score is small (9 for six, 15 for ten) and the other board receives one stone for each burst
// ball: ten balls put a stone in all eight columns and a second one in columns 0 and 1.
TEST_F(BallTest, GroupsBurstFromFourAndSendStonesFromSix) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> cells;  // the group; the last one lands
    bool burst;
    int32_t score;
    std::vector<int32_t> stonesPerColumn;  // on the other board
  };
  const Case cases[] = {
      {"three", {{14, 0}, {14, 1}, {14, 2}}, false, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"square", {{13, 0}, {13, 1}, {14, 1}, {14, 0}}, true, 300, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"five", {{14, 0}, {14, 1}, {14, 2}, {14, 3}, {14, 4}}, true, 500, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"six", {{14, 0}, {14, 1}, {14, 2}, {14, 3}, {14, 4}, {14, 5}}, true, 9, {1, 1, 1, 1, 1, 1, 0, 0}},
      {"ten",
       {{14, 0}, {14, 1}, {14, 2}, {14, 3}, {14, 4}, {14, 5}, {14, 6}, {14, 7}, {13, 0}, {13, 1}},
       true,
       15,
       {2, 2, 1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    Tvy_MagicBall g(0);
    for (const auto& [r, col] : c.cells) Put(g, 0, r, col, 3);
    // The last cell of the list plays the ball that has just landed, and the search for the group
    // starts from it.
    const auto [lr, lc] = c.cells.back();
    EXPECT_EQ(g.Resolve(0, lr, lc), c.burst) << c.name;
    // The square is the telling case. Its cells can be reached from one another by two ways round,
    // so a search that did not mark visited cells would count more than four.
    EXPECT_EQ(g.Boards[0].GroupSize, static_cast<int32_t>(c.cells.size())) << c.name << ": each cell once";
    EXPECT_EQ(g.Boards[0].Score, c.score) << c.name;
    for (int32_t col = 0; col < 8; ++col) {
      int32_t stones = 0;
      for (int32_t r = 0; r < 15; ++r)
        stones += Shown(g, 1, r, col) && ColourAt(g, 1, r, col) == Tvy_MagicBall::StoneColour;
      EXPECT_EQ(stones, c.stonesPerColumn[static_cast<size_t>(col)]) << c.name << " column " << col;
    }
    const auto& first = g.Boards[0].Cells[static_cast<size_t>(c.cells[0].first)][static_cast<size_t>(c.cells[0].second)];
    if (c.burst) {
      EXPECT_FALSE(first.Shown()) << c.name;
    } else {
      EXPECT_TRUE(first.Shown());
      EXPECT_EQ(first.State, 3) << "the joined balls blink";
    }
  }
}

// When the greens in rows 11 to 14 burst, the red ball drops four rows, from 10 to 14, and leaves
// the rest of the column empty.
TEST_F(BallTest, ABurstLetsTheBallsAboveFallAndStonesNeverJoin) {
  Tvy_MagicBall g(0);
  // Column 0: a red ball on top of four greens in rows 11..14.
  for (int32_t r = 11; r <= 14; ++r) Put(g, 0, r, 0, 2);
  Put(g, 0, 10, 0, 5);
  EXPECT_TRUE(g.Resolve(0, 14, 0));
  EXPECT_TRUE(Shown(g, 0, 14, 0));
  EXPECT_EQ(ColourAt(g, 0, 14, 0), 5) << "the red ball fell to the bottom";
  for (int32_t r = 0; r < 14; ++r) EXPECT_FALSE(Shown(g, 0, r, 0)) << r;
  // Stones: a row of them is no group, and the recheck passes them by.
  Tvy_MagicBall s(0);
  for (int32_t c = 0; c < 8; ++c) Put(s, 0, 14, c, Tvy_MagicBall::StoneColour);
  // Eight stones lie side by side, yet the group found from the middle one is just that stone.
  // Without this rule a row of stones would burst like a row of any colour.
  EXPECT_FALSE(s.Resolve(0, 14, 3));
  EXPECT_EQ(s.Boards[0].GroupSize, 1);
  EXPECT_EQ(s.Boards[0].Score, 0);
}

// The codes are the arrow keys: 37 left, 39 right, 40 down. One left and two rights take the
// column from 3 to 2 and then to 4. A press of the down arrow lowers the ball by 10 pixels and
// earns one point.
TEST_F(BallTest, KeysSteerAndTheDownArrowScores) {
  Tvy_MagicBall g(0);
  Tvy_MagicBall::Board& b = g.Boards[0];
  b.Column = 3;
  g.KeyDown(37, 0);
  EXPECT_EQ(b.Column, 2);
  g.KeyDown(39, 0);
  g.KeyDown(39, 0);
  EXPECT_EQ(b.Column, 4);
  const int32_t drop = b.DropOffset;
  g.KeyDown(40, 0);
  EXPECT_EQ(b.DropOffset, drop + 10);
  EXPECT_EQ(b.Score, 1);
  // A column whose stack is above the falling ball blocks it.
  Put(g, 0, 5, 3, 1);
  // At 150 the ball is already lower than 100, so the stack in column 3 stops the move to the
  // left. At 90 it is still above that height and the same key works.
  b.DropOffset = 150;  // the cell above row 5 is at 100
  g.KeyDown(37, 0);
  EXPECT_EQ(b.Column, 4);
  b.DropOffset = 90;
  g.KeyDown(37, 0);
  EXPECT_EQ(b.Column, 3);
}

// GetResult gives -1 while the game is open, 0 for a win and 1 for a loss. A single full column
// loses for its owner. If both sides are full the scores decide, and an equal score goes to the
// player.
TEST_F(BallTest, TheTopRowDecidesAndTheGameEndsOnThe32ndUpdate) {
  struct Case {
    bool player, computer;
    int32_t playerScore, computerScore;
    int32_t result;  // GetResult
  };
  const Case cases[] = {
      {true, false, 0, 0, 1},      // the player topped out
      {false, true, 0, 5, 0},      // the computer did
      {true, true, 40, 40, 0},     // both, equal: counts as a win (不分胜负)
      {true, true, 39, 40, 1},     // both, the computer ahead
      {true, true, 41, 40, 0},
  };
  for (const Case& c : cases) {
    Tvy_MagicBall g(0);
    EXPECT_EQ(g.GetResult(), -1);
    if (c.player) Put(g, 0, 0, 2, 1);
    // Both boards are topped out when the same column of both is full.
    if (c.computer) Put(g, 1, 0, c.player ? 2 : 6, 1);
    g.Boards[0].Score = c.playerScore;
    g.Boards[1].Score = c.computerScore;
    FrameNow += 20;
    g.Update(0, 0);
    EXPECT_EQ(g.Phase, 5);
    EXPECT_EQ(g.GetResult(), c.result) << c.player << c.computer << c.playerScore;
    // The update that decided the game counts as the first, so 31 more follow it, 620 ms at this
    // pace, before the end is asked.
    int updates = 1;
    while (!g.EndAsked && updates < 100) {
      FrameNow += 20;
      g.Update(0, 0);
      g.Draw(frame);
      ++updates;
    }
    EXPECT_EQ(updates, 32);
  }
}

// The one ball of colour 4 lies at the bottom of column 0, so the place beside it is column 1. The
// computer starts from column 3.
TEST_F(BallTest, TheComputerMovesBesideItsColourAndDropsThere) {
  Tvy_MagicBall g(0);
  Tvy_MagicBall::Board& b = g.Boards[1];
  b.Falling.Colour = 4;
  b.Column = 3;
  Put(g, 1, 14, 0, 4);
  g.Running = false;
  FrameNow += 600;
  g.Update(0, 0);
  EXPECT_EQ(b.Column, 3) << "not before the host starts it";
  g.Running = true;
  // The computer steps sideways when more than 500 ms have passed. Three updates of 501 ms are one
  // more than the two columns from 3 to 1 need, so the check also shows that it does not run past
  // its target.
  for (int i = 0; i < 3; ++i) {
    FrameNow += 501;
    g.Update(0, 0);
  }
  EXPECT_EQ(g.TargetColumn, 1);
  EXPECT_EQ(b.Column, 1);
  const int32_t score = b.Score;
  FrameNow += 101;
  g.Update(0, 0);
  EXPECT_GT(b.Score, score) << "a 9-pixel push scores 1";
}

// ---- fast blade ----------------------------------------------------------------

class BladeTest : public SkillGameTest {
 protected:
  // Turns a target arrow (0 up, 1 down, 2 left, 3 right) into its key code. The kind must be below
  // 4, so the tests build a wrong key by adding to the target and taking the remainder by 4.
  static uint16_t KeyOf(uint8_t kind) {
    static constexpr uint16_t kKeys[4] = {38, 40, 37, 39};
    return kKeys[kind];
  }
  // Frames until the input bar shows (the spin's 4 s).
  bool WaitForInput(THob_FastBlade& g) {
    for (int i = 0; i < 600 && !g.Accepting; ++i) Frame(g);
    return g.Accepting;
  }
};

// A right and a wrong key are both tried, because the two would leave different traces: the right
// one a typed arrow, the wrong one a lost life. During the spin neither may appear.
TEST_F(BladeTest, KeysDuringTheSpinDoNothing) {
  THob_FastBlade g;
  Frame(g);
  ASSERT_TRUE(g.Spinning);
  g.KeyDown(KeyOf(g.Targets[0]), 0);
  EXPECT_EQ(g.TypedCount, 0);
  EXPECT_EQ(g.Lives, 5);
  g.KeyDown(KeyOf(static_cast<uint8_t>((g.Targets[0] + 1) % 4)), 0);
  EXPECT_EQ(g.Lives, 5) << "no failure either";
}

TEST_F(BladeTest, EightRightKeysStrikeAWrongFifthCostsALifeAtOnce) {
  THob_FastBlade g;
  ASSERT_TRUE(WaitForInput(g));
  EXPECT_FALSE(g.Spinning);
  // One key a frame.
  g.KeyDown(KeyOf(g.Targets[0]), 0);
  // This second key falls in the same frame as the first and is dropped, leaving one typed arrow.
  // That is why the loop starts again at the second target and runs a frame before every key.
  g.KeyDown(KeyOf(g.Targets[1]), 0);
  EXPECT_EQ(g.TypedCount, 1);
  for (int k = 1; k < 8; ++k) {
    Frame(g);
    g.KeyDown(KeyOf(g.Targets[static_cast<size_t>(k)]), 0);
  }
  EXPECT_EQ(g.TypedCount, 8);
  EXPECT_EQ(g.StrikesGiven, 1);
  EXPECT_TRUE(g.PlayerStrikes);
  EXPECT_EQ(g.Lives, 5);
  // The next bout: a wrong fifth key.
  for (int i = 0; i < 300 && g.TypedCount != 0; ++i) Frame(g);
  ASSERT_TRUE(WaitForInput(g));
  for (int k = 0; k < 4; ++k) {
    g.KeyDown(KeyOf(g.Targets[static_cast<size_t>(k)]), 0);
    Frame(g);
  }
  EXPECT_EQ(g.TypedCount, 4);
  // Two places on from the right arrow is a different one for every target. The life goes inside
  // KeyDown itself, with no frame run between the key and the checks.
  g.KeyDown(KeyOf(static_cast<uint8_t>((g.Targets[4] + 2) % 4)), 0);
  EXPECT_EQ(g.Lives, 4);
  EXPECT_FALSE(g.KeysTyped) << "the typed arrows vanish";
  EXPECT_TRUE(g.OpponentStrikes);
  EXPECT_FALSE(g.Accepting);
}

// The first bout is lost by pressing nothing, and the five after it are typed correctly. The lost
// life does not stop the game from being won.
TEST_F(BladeTest, NoKeyFor3sCostsALifeAndFiveStrikesWin) {
  THob_FastBlade g;
  ASSERT_TRUE(WaitForInput(g));
  const uint32_t shown = FrameNow;
  while (g.Lives == 5 && FrameNow - shown < 5000) Frame(g);
  EXPECT_EQ(g.Lives, 4);
  // The bar may have appeared up to a frame before it was noticed, and the loss is seen on whole
  // frames, so a range around 3,000 ms is accepted.
  EXPECT_GE(FrameNow - shown, 2980u);
  EXPECT_LE(FrameNow - shown, 3100u);
  // Five complete rows win; the game ends 3 s after.
  for (int bout = 0; bout < 5; ++bout) {
    // Waits until the previous row is cleared and the opponent's strike is over, so that the keys
    // typed next go to the new bout.
    for (int i = 0; i < 400 && (g.TypedCount != 0 || g.OpponentStrikes); ++i) Frame(g);
    ASSERT_TRUE(WaitForInput(g)) << bout;
    for (int k = 0; k < 8; ++k) {
      g.KeyDown(KeyOf(g.Targets[static_cast<size_t>(k)]), 0);
      Frame(g);
    }
  }
  EXPECT_EQ(g.StrikesGiven, 5);
  for (int i = 0; i < 400 && !g.EndAsked; ++i) Frame(g);
  EXPECT_TRUE(g.EndAsked);
  EXPECT_EQ(g.Outcome, 1);
  EXPECT_EQ(ActivityScore, 1);
}

// ---- flies ---------------------------------------------------------------------

class FlyTest : public SkillGameTest {
 protected:
  // Gathers the flies at (300, 120), outside the left area of (75, 40) to (113, 76), so a strike
  // there can kill just the ones that a test moves in. The tests that use it run no Update, so the
  // flies are not steered away in between.
  static void Park(Ttz_FlapFly& g) {
    for (Ttz_Fly& f : g.Flies) {
      f.X = 300;
      f.Y = 120;
    }
  }
};

// The five points sit on the borders of the area. (75, 40) and (112, 75) are its first and last
// pixels and die; x = 113, y = 76 and x = 74 are each one pixel outside and live. Two deaths from
// one strike bring 15 flies down to 13.
TEST_F(FlyTest, AFlyDiesOnlyWithItsPointInTheStruckAreaSeveralAtOnce) {
  Ttz_FlapFly g;
  Park(g);
  // The left area is (75, 40) - (113, 76).
  const std::pair<int32_t, int32_t> at[] = {{75, 40}, {112, 75}, {113, 50}, {90, 76}, {74, 50}};
  for (size_t i = 0; i < 5; ++i) {
    g.Flies[i].X = at[i].first;
    g.Flies[i].Y = at[i].second;
  }
  FrameNow += 501;
  g.KeyDown(37, 0);
  EXPECT_TRUE(g.Flies[0].Dead);
  EXPECT_TRUE(g.Flies[1].Dead);
  for (size_t i = 2; i < 5; ++i) EXPECT_FALSE(g.Flies[i].Dead) << i;
  EXPECT_EQ(g.Remaining, 13);
  EXPECT_EQ(g.HitArea, 1);
  EXPECT_EQ(g.Pose, 1);
}

// Two separate conditions hold back a strike: the key has to be released after the last one, and
// more than 500 ms have to pass. The test meets one at a time to show that neither is enough
// alone.
TEST_F(FlyTest, AHeldKeyStrikesOnceTheNextNeedsItsRelease) {
  Ttz_FlapFly g;
  Park(g);
  FrameNow += 501;
  g.KeyDown(38, 0);
  EXPECT_FALSE(g.Ready);
  g.Flies[0].X = 250;
  g.Flies[0].Y = 10;  // in the upper area
  FrameNow += 600;
  g.KeyDown(38, 0);  // the key repeats while held
  EXPECT_FALSE(g.Flies[0].Dead);
  // Releasing the left arrow does not make the up arrow ready again. The release has to be that of
  // the key that struck.
  g.KeyUp(37, 0);  // another key's release
  g.KeyDown(38, 0);
  EXPECT_FALSE(g.Flies[0].Dead);
  g.KeyUp(38, 0);
  EXPECT_TRUE(g.Ready);
  g.KeyDown(38, 0);
  EXPECT_TRUE(g.Flies[0].Dead);
  // Strikes are 500 ms apart at least.
  g.KeyUp(38, 0);
  g.Flies[1].X = 250;
  g.Flies[1].Y = 10;
  FrameNow += 500;
  g.KeyDown(38, 0);
  EXPECT_FALSE(g.Flies[1].Dead);
  // At exactly 500 ms the press was refused, and one millisecond later it strikes without a
  // release in between. A press that comes too soon therefore does not use up the readiness.
  FrameNow += 1;
  g.KeyDown(38, 0);
  EXPECT_TRUE(g.Flies[1].Dead);
}

// The seconds shown are 50 less the whole seconds gone: 999 ms still show 50, 1,000 ms show 49,
// and 49,999 ms show 1.
TEST_F(FlyTest, TheTimeLineCounts50DownTo1ThenTheFailureShows) {
  Ttz_FlapFly g;
  const uint32_t start = g.Start;
  struct Case {
    uint32_t at;
    int32_t seconds;
  };
  for (const Case c : {Case{0, 50}, Case{999, 50}, Case{1000, 49}, Case{49999, 1}, Case{50000, 0}}) {
    FrameNow = start + c.at;
    EXPECT_EQ(g.SecondsLeft(), c.seconds) << c.at;
  }
  // No strike after the 50 s; the failure shows 5 s, then the end.
  Park(g);
  g.Flies[0].X = 80;
  g.Flies[0].Y = 50;
  FrameNow = start + 50000;
  g.KeyDown(37, 0);
  EXPECT_FALSE(g.Flies[0].Dead);
  // Drawing is what notices that time is up and records the loss, for no Update runs in this test.
  // The end follows at exactly 5,000 ms after that, not at 4,999.
  g.Draw(frame);
  EXPECT_EQ(ActivityScore, 0);
  EXPECT_FALSE(g.EndAsked);
  FrameNow = start + 54999;
  g.Draw(frame);
  EXPECT_FALSE(g.EndAsked);
  FrameNow = start + 55000;
  g.Draw(frame);
  EXPECT_TRUE(g.EndAsked);
}

// All flies are put in the left area, so one strike empties the game. The win is shown for 6 s,
// with one frame of 20 ms allowed on top.
TEST_F(FlyTest, AllFliesKilledWinEscGivesUp) {
  Ttz_FlapFly g;
  for (Ttz_Fly& f : g.Flies) {
    f.X = 90;
    f.Y = 50;
    f.Resting = true;
  }
  FrameNow += 501;
  g.KeyDown(37, 0);
  EXPECT_EQ(g.Remaining, 0);
  const uint32_t done = FrameNow;
  while (!g.EndAsked && FrameNow - done < 8000) Frame(g);
  EXPECT_TRUE(g.EndAsked);
  EXPECT_EQ(ActivityScore, 1);
  EXPECT_GE(FrameNow - done, 6000u);
  EXPECT_LE(FrameNow - done, 6020u);

  Ttz_FlapFly quit;
  // 7 is neither a win nor a loss, so an Esc that recorded either result would be seen.
  ActivityScore = 7;
  FrameNow += 501;
  quit.KeyDown(27, 0);
  EXPECT_TRUE(quit.EndAsked);
  EXPECT_EQ(ActivityScore, 7) << "Esc leaves the result alone";
}

}  // namespace

#include "demo_action_games.h"
#include "demo_games.h"
#include "games/bird.h"
#include "games/enemyfight.h"
#include "games/flystone.h"
#include "games/hitlight.h"
#include "res/gk_file.h"
#include "sound_commands.h"
#include "support/temp_dir.h"

namespace {

// The demo's pictures are what the games cut from: every background and
// sheet is there with the size the games use, and the light-hitting
// game's pictures are still in the archives both write.
TEST(DemoActionGameDataTest, TheGamesLoadTheDemoPictures) {
  // The temporary directory is declared first and so outlives every game and archive opened below.
  // DataDir is a global, which is why the old value is kept and put back at the end.
  TempDir dir;
  databuilder::WriteSoundArchives(dir.path());
  databuilder::WriteDemoGames(dir.path());
  // This writer runs after WriteDemoGames on archives they share. If it replaced their contents
  // instead of adding to them, the light-hitting game's checks below would fail.
  databuilder::WriteDemoActionGames(dir.path(), "");
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  {
    // Backgrounds must match their size exactly. Sheets are checked against the least width or
    // height that holds all the cells a game cuts from them, so a larger sheet also passes.
    THitLight light(0, 0);
    EXPECT_EQ(light.Background.Width, 640);
    EXPECT_GE(light.LightSheet.Width, 132);
    TEnemyFight dodge;
    EXPECT_EQ(dodge.Background.Width, 640);
    EXPECT_GE(dodge.Sheet.Width, 383);
    EXPECT_GE(dodge.Sheet.Height, 216);
    EXPECT_GE(dodge.Player->Sheet.Height, 360);
    TFlyStone stones;
    EXPECT_EQ(stones.Background.Height, 480);
    EXPECT_GE(stones.SpikedRock.Height, 282);
    EXPECT_GE(stones.SinkingRock.Width, 617);
    EXPECT_GE(stones.SinkingRock.Height, 172);
    EXPECT_GE(stones.Jumper->Sheet.Width, 432);
    TBird birds(1, 9, 5);
    EXPECT_GE(birds.BirdSheet.Height, 174);
    EXPECT_GE(birds.BasketSheet.Height, 464);
    Tvy_CarveBee needle;
    EXPECT_EQ(needle.Background.Width, 800);
    EXPECT_GT(needle.Word.Width, 0);
    EXPECT_GT(needle.Needle->Picture.Width, 59);
    EXPECT_GT(needle.HitPicture.Width, 0);
    EXPECT_EQ(needle.Insects[0]->Width, 320);
    Tvy_MagicBall ball(0);
    EXPECT_EQ(ball.Background.Width, 640);
    for (int32_t c : {1, 2, 3, 4, 5, 6, 7, 10}) EXPECT_EQ(ball.BallPictures[static_cast<size_t>(c)].Height, 50) << c;
    for (int32_t k = 1; k <= 4; ++k) EXPECT_GT(ball.BurstPictures[static_cast<size_t>(k)].Height, 0) << k;
    THob_FastBlade blade;
    EXPECT_EQ(blade.Background.Width, 640);
    EXPECT_GE(blade.TargetArrows.Width, 200);
    EXPECT_GE(blade.Blood.Width, 564);
    Ttz_FlapFly flies;
    EXPECT_EQ(flies.Background.Width, 800);
    EXPECT_GE(flies.FlySheet.Width, 180);
  }
  // The needle's path is painted where the game tests it (the picture
  // stands 10 pixels right of the screen's left edge).
  {
    Tvy_CarveBee needle;
    const Rect& r = Tvy_CarveBee::Path[30];
    // Pixels lie row by row, 800 to a row. The sample is two pixels inside the path rectangle's
    // corner, and 10 is taken off because the picture begins 10 pixels to the right on the screen.
    const uint16_t on = needle.Background.Pixels[static_cast<size_t>(r.top + 2) * 800 + (r.left + 2 - 10)];
    const uint16_t off = needle.Background.Pixels[static_cast<size_t>(20) * 800 + 20];
    // Shifting by 11 keeps the top five bits of the 16-bit pixel, a value from 0 to 31. Above 20
    // counts as light and below 12 as dark, with a gap between them so that similar shades cannot
    // pass.
    EXPECT_GT(on >> 11, 20) << "the path is light";
    EXPECT_LT(off >> 11, 12) << "the field is dark";
  }
  // The sounds and the music join the game sounds.
  {
    Tgk_MrgFile sounds("Sound\\Sound2.mrg");
    for (const char* name : {"sg01", "sg19", "800901", "390903b", "102216b", "Fight"})
      EXPECT_GE(sounds.IndexOf(name), 0) << name;
  }
  DataDir = saved;
}

}  // namespace
