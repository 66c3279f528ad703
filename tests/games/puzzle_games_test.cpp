// The puzzle and skill games played frame by frame on the game tick: the
// jigsaw's drags and pictures, the paper cuts and their zone, the
// differences with their lives and hints, the poison creatures, the eagle
// flight and the hospital. Without archives the games run with empty
// pictures; the difference game reads the demo's pictures and table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <numeric>

#include "games/bigeagle.h"
#include "games/mini_game.h"
#include "games/mir_jigsaw.h"
#include "games/mir_paper.h"
#include "games/poison.h"
#include "games/ranto_finderror.h"
#include "games/tev_hos.h"
#include "net/gk_commute.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "demo_puzzle_games.h"
#include "mrg_writer.h"
#include "support/glyph_fixture.h"
#include "support/temp_dir.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"

namespace {

// Clock, random seed and score are globals shared with the games, so each test resets them before
// it builds a game. Tests move FrameNow by hand, which makes a whole five-minute round run without
// waiting.
class PuzzleGameTest : public ::testing::Test {
 protected:
  PuzzleGameTest() {
    FrameNow = 100000;
    RandSeed = 4321;
    // No result expected in these tests is below zero, so -1 lets an expectation of 0 tell a loss
    // the game wrote from a score it never wrote.
    ActivityScore = -1;
    frame.SetSize(800, 600);
  }
  // Frames of 20 ms (update, then draw) until the condition holds or the
  // time runs out; answers whether it held.
  bool RunUntil(TMiniGame& g, const std::function<bool()>& done, uint32_t limitMs = 130000, int32_t mx = 0,
                int32_t my = 0) {
    // The condition is asked before each frame, so one that already holds costs no time. The limit
    // is rounded up to whole frames: 100 gives five frames, 20 gives one.
    for (uint32_t t = 0; t < limitMs; t += 20) {
      if (done()) return true;
      FrameNow += 20;
      g.Update(mx, my);
      // A game that asks to end gets no further frame. A wait for some other condition then fails
      // here instead of using up the limit.
      if (g.EndAsked) return done();
      g.Draw(frame);
    }
    return done();
  }
  // The condition never holds, so the time alone decides, unless the game asks to end first.
  void Run(TMiniGame& g, uint32_t ms) {
    RunUntil(g, [] { return false; }, ms);
  }
  static int32_t Cx(const Rect& r) { return (r.left + r.right) / 2; }
  static int32_t Cy(const Rect& r) { return (r.top + r.bottom) / 2; }

  Tgk_PlainPic frame;
};

// ---- jigsaw ----

void Drag(TMir_Jigsaw& g, const Rect& from, const Rect& to) {
  // Press and release follow each other with no Update between. The jigsaw tests read the board
  // straight afterwards, so the handlers themselves must pick up and place the piece.
  g.MouseDown(0, (from.left + from.right) / 2, (from.top + from.bottom) / 2);
  g.MouseUp(0, (to.left + to.right) / 2, (to.top + to.bottom) / 2);
}

// Drops every tray piece on its own cell.
void Solve(TMir_Jigsaw& g) {
  const std::vector<int32_t> order = g.TrayOrder;
  // The count must be a copy: dropping the last piece of the first picture raises PieceCount from
  // 50 to 75 inside the loop, and a live count would carry on into the second picture.
  const int32_t count = g.PieceCount;
  // Slot s holds piece order[s], and a piece's number is also the number of its own cell. With
  // order[0] at 17, the piece from slot 0 goes to cell 17.
  for (int32_t s = 0; s < count; ++s) Drag(g, g.TrayRect(s), g.CellRect(order[static_cast<size_t>(s)]));
}

TEST_F(PuzzleGameTest, JigsawFirstPictureDoneLeadsToTheSecond) {
  TMir_Jigsaw g(0);
  g.BuildLayout();
  EXPECT_EQ(g.PieceCount, 50);
  EXPECT_EQ(g.SecondsLeft, 300);
  EXPECT_NE(g.PictureNames[1], g.PictureNames[2]);
  EXPECT_NE(g.PictureNames[2], g.PictureNames[3]);
  // The preview's name is the picture's three-character name with the middle character replaced by
  // 'S'.
  EXPECT_EQ(g.PreviewNames[1], (std::string{g.PictureNames[1][0], 'S', g.PictureNames[1][2]}));
  // 2100 ms is 105 frames, enough for two whole seconds to leave the clock but not a third: 300
  // becomes 298.
  Run(g, 2100);
  EXPECT_EQ(g.SecondsLeft, 298);
  const std::vector<int32_t> first = g.TrayOrder;
  Solve(g);
  // The last drop itself switches to the second picture. No frame runs between Solve and these
  // checks, so clock, board and tray must already be set anew.
  EXPECT_FALSE(g.Won);
  EXPECT_EQ(g.PictureNumber, 2);
  EXPECT_EQ(g.PieceCount, 75);
  EXPECT_EQ(g.SecondsLeft, 300);
  ASSERT_EQ(g.Board.size(), 75u);
  for (const auto& cell : g.Board) EXPECT_EQ(cell.Present, 0);
  for (const auto& piece : g.Tray) EXPECT_EQ(piece.Present, 1);
  // The earlier order stays and is extended to a permutation of 0..74.
  EXPECT_TRUE(std::equal(first.begin(), first.end(), g.TrayOrder.begin()));
  // Sorted in a copy, because the next Solve still needs TrayOrder as the game laid it out.
  std::vector<int32_t> sorted = g.TrayOrder;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int32_t> all(75);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(sorted, all);
  // The third picture (100 pieces) done wins.
  Solve(g);
  EXPECT_EQ(g.PictureNumber, 3);
  EXPECT_EQ(g.PieceCount, 100);
  Solve(g);
  EXPECT_TRUE(g.Won);
}

TEST_F(PuzzleGameTest, JigsawDropsOnlyOnEmptyCellsAndSwapsOnTheBoard) {
  TMir_Jigsaw g(1);
  g.BuildLayout();
  ASSERT_EQ(g.PieceCount, 32);
  // TrayRect takes a slot while Tray is indexed by piece number, so the pieces lying in slots 0
  // and 1 are noted before anything moves.
  const int32_t p0 = g.TrayOrder[0], p1 = g.TrayOrder[1];
  Drag(g, g.TrayRect(0), g.CellRect(0));
  EXPECT_EQ(g.Board[0].Present, 1);
  EXPECT_EQ(g.Board[0].Piece, p0);
  EXPECT_EQ(g.Tray[static_cast<size_t>(p0)].Present, 0);
  // On an occupied cell the piece goes back to its slot.
  Drag(g, g.TrayRect(1), g.CellRect(0));
  EXPECT_EQ(g.Board[0].Piece, p0);
  EXPECT_EQ(g.Tray[static_cast<size_t>(p1)].Present, 1);
  EXPECT_EQ(g.DraggedSlot, -1);
  // A press on the emptied slot starts nothing.
  g.MouseDown(0, Cx(g.TrayRect(0)), Cy(g.TrayRect(0)));
  EXPECT_EQ(g.DraggedSlot, -1);
  EXPECT_EQ(g.DraggedCell, -1);
  // With nothing in hand the release must not place a piece, even though cell 3 is empty and could
  // take one.
  g.MouseUp(0, Cx(g.CellRect(3)), Cy(g.CellRect(3)));
  EXPECT_EQ(g.Board[3].Present, 0);
  // Board pieces swap with another piece and move to an empty cell.
  Drag(g, g.TrayRect(1), g.CellRect(5));
  // Cell 0 holds p0 and cell 5 holds p1; the drop exchanges them. The next drag takes p1 from cell
  // 0 to the empty cell 7 and leaves cell 0 empty.
  Drag(g, g.CellRect(0), g.CellRect(5));
  EXPECT_EQ(g.Board[0].Piece, p1);
  EXPECT_EQ(g.Board[5].Piece, p0);
  Drag(g, g.CellRect(0), g.CellRect(7));
  EXPECT_EQ(g.Board[0].Present, 0);
  EXPECT_EQ(g.Board[7].Piece, p1);
  // Source and target are the same cell here, so the move must not clear the cell after filling
  // it.
  Drag(g, g.CellRect(7), g.CellRect(7));
  EXPECT_EQ(g.Board[7].Piece, p1);
  // A board piece dropped outside the board stays.
  Drag(g, g.CellRect(7), Rect{700, 500, 702, 502});
  EXPECT_EQ(g.Board[7].Piece, p1);
  EXPECT_EQ(g.DraggedCell, -1);
}

TEST_F(PuzzleGameTest, JigsawTimeOutLosesAndEndsThreeSecondsLater) {
  TMir_Jigsaw g(1);
  g.BuildLayout();
  // The wait is longer than the default limit of 130 s, to leave room for the whole countdown.
  ASSERT_TRUE(RunUntil(g, [&] { return g.Lost; }, 200000));
  EXPECT_LE(g.SecondsLeft, 0);
  const uint32_t lostAt = FrameNow;
  // Once the game is lost a press on a tray slot must pick up nothing, although the game goes on
  // running until it asks to end.
  g.MouseDown(0, Cx(g.TrayRect(0)), Cy(g.TrayRect(0)));
  EXPECT_EQ(g.DraggedSlot, -1);
  ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 5000));
  EXPECT_GE(FrameNow - lostAt, 3000u);
  // The 200 ms above the three seconds leave ten frames of slack for the frame in which the end is
  // noticed.
  EXPECT_LE(FrameNow - lostAt, 3200u);
  EXPECT_EQ(ActivityScore, 0);
}

TEST_F(PuzzleGameTest, JigsawItemGameWonWithoutTheItemStillScoresOne) {
  TMir_Jigsaw g(1);
  g.GameNumber = 50;
  g.BuildLayout();
  Solve(g);
  ASSERT_TRUE(g.Won);
  ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 6000));
  EXPECT_EQ(ActivityScore, 1);
}

TEST_F(PuzzleGameTest, JigsawGridLinesGoOnTheBackSurface) {
  TMir_Jigsaw g(1);  // 80 x 60 pieces
  g.BuildLayout();
  Surface back(800, 600);
  g.DrawOverlay(back);
  // Lines follow the piece size from the corner at (34, 4): the next horizontal one is at 4 + 60 =
  // 64, and the vertical one at 354 is 34 + 4 * 80. The last two checks take points off the lines,
  // which stay 0.
  EXPECT_EQ(back.Pixel(100, 4), TMir_Jigsaw::GreenLine);
  EXPECT_EQ(back.Pixel(100, 64), TMir_Jigsaw::GreenLine);
  EXPECT_EQ(back.Pixel(400, 124), TMir_Jigsaw::RedLine);
  EXPECT_EQ(back.Pixel(34, 300), TMir_Jigsaw::GreenLine);
  EXPECT_EQ(back.Pixel(434, 300), TMir_Jigsaw::RedLine);
  EXPECT_EQ(back.Pixel(354, 300), TMir_Jigsaw::GreenLine);  // the board's last line comes after
  EXPECT_EQ(back.Pixel(100, 30), 0);
  EXPECT_EQ(back.Pixel(700, 300), 0);
}

// ---- paper ----

int32_t Cut(const TMir_Paper& g) { return g.MarkerY + 7; }
// The cut falls 7 pixels below MarkerY, and both edges of the zone count as inside.
bool InZone(const TMir_Paper& g) { return Cut(g) >= g.ZoneTop && Cut(g) <= g.ZoneBottom; }

class PaperTest : public PuzzleGameTest {
 protected:
  // An ASSERT in a helper leaves the helper alone and not the test, so after a failed start the
  // test body still runs on and may report further failures.
  void Start(TMir_Paper& g) { ASSERT_TRUE(RunUntil(g, [&] { return g.Started; }, 4000)); }
  // Holds the button until the marker is (or is not) in the zone, releases,
  // and lets one frame judge.
  void CutSheet(TMir_Paper& g, bool good) {
    // One frame runs after the press before the marker is looked at, so the wait does not judge a
    // position from before the button went down.
    g.MouseDown(0, 0, 0);
    FrameNow += 20;
    g.Update(0, 0);
    ASSERT_TRUE(RunUntil(g, [&] { return InZone(g) == good; }, 10000));
    // The release is judged by the Update that follows, so callers can read SheetsLeft, the zone
    // and FailedCut as soon as this returns.
    g.MouseUp(0, 0, 0);
    FrameNow += 20;
    g.Update(0, 0);
  }
};

TEST_F(PaperTest, ZoneFollowsTheDifficulty) {
  // The rows fit a height of 190 - 10 * d and a step of 17 - d: difficulty 4 gives 150 and 13.
  const struct {
    int32_t d, height, step;
  } cases[] = {{1, 180, 16}, {10, 90, 7}, {4, 150, 13}};
  for (const auto& c : cases) {
    TMir_Paper g(c.d);
    EXPECT_EQ(g.ZoneBottom - g.ZoneTop, c.height) << c.d;
    EXPECT_EQ(g.ShrinkStep, c.step) << c.d;
    Start(g);
    // The edges are noted before the cut because a good cut moves the top down by the step while
    // the bottom stays. At difficulty 1 the height goes from 180 to 164.
    const int16_t top = g.ZoneTop, bottom = g.ZoneBottom;
    CutSheet(g, true);
    EXPECT_EQ(g.SheetsLeft, 9) << c.d;
    EXPECT_EQ(g.ZoneTop, top + c.step) << c.d;
    EXPECT_EQ(g.ZoneBottom, bottom) << c.d;
    EXPECT_EQ(g.ZoneRect.Height(), c.height - c.step) << c.d;
  }
}

TEST_F(PaperTest, ADifficultyOfTwentyFailsTheFirstCut) {
  TMir_Paper g(20);
  Start(g);
  g.MouseDown(0, 0, 0);
  Run(g, 100);
  g.MouseUp(0, 0, 0);
  Run(g, 20);
  EXPECT_TRUE(g.FailedCut);
  EXPECT_EQ(ActivityScore, 0);
}

TEST_F(PaperTest, EndsWithTheSheetsCutAndTheItemGamesResult) {
  Tgk_Commute link;
  GameLink = &link;
  // The score is the number of good cuts. The last byte sent is 1 when all ten sheets are cut and
  // 2 when a cut fails before that, even after two good ones.
  const struct {
    int32_t goodCuts;
    bool failAfter;
    int32_t result;
    char sent;
  } cases[] = {{2, true, 2, '\x02'}, {10, false, 10, '\x01'}, {0, true, 0, '\x02'}};
  for (const auto& c : cases) {
    // One link serves all the cases, so its queues are emptied, or the previous case's message
    // would be joined to this one's.
    link.NormalQueue.clear();
    link.UrgentQueue.clear();
    ActivityScore = -1;
    TMir_Paper g(1);
    g.GameNumber = 51;
    Start(g);
    for (int32_t k = 0; k < c.goodCuts; ++k) CutSheet(g, true);
    if (c.failAfter) CutSheet(g, false);
    EXPECT_EQ(ActivityScore, c.result) << c.goodCuts;
    const uint32_t endAt = g.EndTime;
    ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 5000));
    EXPECT_GT(FrameNow - endAt, 3000u);
    // The two queues are joined, so the check does not depend on which one the game used. It
    // compares the whole content, so a second message would fail it as well.
    std::string all;
    for (const auto& m : link.NormalQueue) all += m;
    for (const auto& m : link.UrgentQueue) all += m;
    EXPECT_EQ(all, std::string({'\x9b', '\x37', c.sent})) << c.goodCuts;
  }
  // The link is a local of this test, so the global pointer must not outlive it.
  GameLink = nullptr;
}

TEST_F(PaperTest, AReleaseWithoutAPressJudgesNothing) {
  TMir_Paper g(1);
  // A release before the start must not be remembered and judged once the game is running.
  g.MouseUp(0, 0, 0);
  Start(g);
  g.MouseUp(0, 0, 0);
  Run(g, 200);
  EXPECT_EQ(g.SheetsLeft, 10);
  EXPECT_FALSE(g.FailedCut);
  CutSheet(g, true);
  // The cut has been judged already, so a second release without a new press must not use up
  // another sheet or fail.
  g.MouseUp(0, 0, 0);
  Run(g, 200);
  EXPECT_EQ(g.SheetsLeft, 9);
  EXPECT_EQ(g.SheetText(), "第 9 片");
  EXPECT_FALSE(g.FailedCut);
}

TEST_F(PaperTest, TimeRunningOutFailsWithTheSheetsCut) {
  TMir_Paper g(1);
  Start(g);
  for (int32_t k = 0; k < 3; ++k) CutSheet(g, true);
  ASSERT_TRUE(RunUntil(g, [&] { return g.FailedCut; }, 70000));
  // Zero is still a playable second; the failure comes when the count drops below it. The next
  // test relies on the same boundary.
  EXPECT_LT(g.Seconds, 0);
  EXPECT_EQ(ActivityScore, 3);
  ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 5000));
}

TEST_F(PaperTest, ALastSheetCutAtZeroSecondsCounts) {
  TMir_Paper g(1);
  Start(g);
  for (int32_t k = 0; k < 9; ++k) CutSheet(g, true);
  // Nine cuts leave one sheet. Setting SecondTick to now starts the second afresh, so the count
  // cannot fall below 0 before the last cut is judged.
  g.Seconds = 0;
  g.SecondTick = FrameNow;  // the cut comes before the next second
  CutSheet(g, true);
  EXPECT_EQ(g.SheetsLeft, 0);
  EXPECT_EQ(ActivityScore, 10);
}

// ---- spot the difference ----

class DifferenceTest : public PuzzleGameTest {
 protected:
  DifferenceTest() {
    // The demo files are written and DataDir is set in the constructor, before a test body builds
    // its game. The old DataDir is kept so later tests find it unchanged.
    databuilder::WritePuzzleGames(dir.path());
    saved = DataDir;
    DataDir = dir.path().string() + "/";
  }
  ~DifferenceTest() override { DataDir = saved; }
  // A point on the right copy that no patch holds.
  static std::pair<int32_t, int32_t> Blank(const TRanto_FindError& g) {
    // Scans in steps of 3 pixels and gives {0, 0} when no point is free, which is why callers
    // check that x is not 0. The patches are those of the current stage, so the point holds until
    // the next stage loads.
    for (int32_t y = 60; y < 450; y += 3)
      for (int32_t x = 420; x < 690; x += 3) {
        bool free = true;
        for (const auto& c : g.Choices) free = free && !g.PatchRect(c).Contains(x, y);
        if (free) return {x, y};
      }
    return {0, 0};
  }
  void Press(TRanto_FindError& g, const TRanto_FindError::Chosen& c) {
    // The rectangle is worked out before the press, so the handler may change the chosen entry
    // without moving the click.
    const Rect r = g.PatchRect(c);
    g.MouseDown(0, Cx(r), Cy(r));
  }
  TempDir dir;
  std::string saved;
};

TEST_F(DifferenceTest, FirstPressStartsTheClockAndFoundPatchesAreNeitherHitNorMiss) {
  TRanto_FindError g;
  // The first Update loads the stage; before it there are no choices or pictures to press on.
  Run(g, 20);
  ASSERT_EQ(g.Choices.size(), 3u);
  ASSERT_EQ(g.PuzzlePic.Width, 280);
  // The same press is made three times with three outcomes: it starts the clock and finds nothing,
  // then finds the patch (3 to 2), then is ignored with the five lives intact.
  Press(g, g.Choices[0]);
  EXPECT_EQ(g.GameState, TRanto_FindError::Playing);
  EXPECT_EQ(g.Remaining, 3);
  Press(g, g.Choices[0]);
  EXPECT_EQ(g.Remaining, 2);
  EXPECT_EQ(g.Found, std::vector<int32_t>{g.Choices[0].Difference});
  Press(g, g.Choices[0]);
  EXPECT_EQ(g.Remaining, 2);
  EXPECT_EQ(g.Lives, 5);
}

TEST_F(DifferenceTest, APressOnOverlappingPatchesFindsEveryOne) {
  TRanto_FindError g;
  Run(g, 20);
  g.MouseDown(0, 10, 10);  // starts
  auto& points = g.Table[static_cast<size_t>(g.Puzzle)];
  // Gives both differences the same point in the game's own table, so their patches coincide and a
  // single press has to take Remaining from 3 to 1.
  points[static_cast<size_t>(g.Choices[1].Difference)] = points[static_cast<size_t>(g.Choices[0].Difference)];
  Press(g, g.Choices[0]);
  EXPECT_EQ(g.Remaining, 1);
  EXPECT_FALSE(g.Choices[0].NotFound);
  EXPECT_FALSE(g.Choices[1].NotFound);
}

TEST_F(DifferenceTest, TheFifthMissLosesAtOnce) {
  TRanto_FindError g;
  Run(g, 20);
  g.MouseDown(0, 10, 10);
  const auto [x, y] = Blank(g);
  ASSERT_NE(x, 0);
  // The starting press cost no life, so four misses take the five lives down to 1.
  for (int32_t k = 0; k < 4; ++k) g.MouseDown(0, x, y);
  EXPECT_EQ(g.Lives, 1);
  EXPECT_EQ(g.GameState, TRanto_FindError::Playing);
  g.MouseDown(0, x, y);
  EXPECT_EQ(g.GameState, TRanto_FindError::LostLives);
  // After the loss even a press on a real patch must not count, so Remaining keeps its 3.
  Press(g, g.Choices[0]);
  EXPECT_EQ(g.Remaining, 3);
  ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 5000));
  EXPECT_EQ(ActivityScore, 0);
}

TEST_F(DifferenceTest, APressBeforeTheNextStageLoadsIsJudgedOnTheStageStillShown) {
  TRanto_FindError g;
  Run(g, 20);
  g.MouseDown(0, 10, 10);
  const auto [x, y] = Blank(g);
  ASSERT_NE(x, 0);
  // Finding the last patch lowers StagesLeft at once but leaves Choices in place until the next
  // Update. The blank point from above is therefore still blank for the press below.
  for (size_t i = 0; i < g.Choices.size(); ++i) Press(g, g.Choices[i]);
  ASSERT_EQ(g.StagesLeft, 3);
  ASSERT_EQ(g.Choices.size(), 3u) << "the next stage loads with the next update";
  g.MouseDown(0, x, y);
  EXPECT_EQ(g.Lives, 4) << "a miss on the picture still shown";
  Run(g, 20);
  EXPECT_EQ(g.Choices.size(), 5u);
}

TEST_F(DifferenceTest, TheHintColumnShrinksWithEveryHint) {
  TRanto_FindError g;
  Run(g, 20);
  g.MouseDown(0, 10, 10);
  const int32_t h = g.HintToken.Height;
  // A height of zero would put all the tokens at the same place, and the presses below would no
  // longer tell them apart.
  ASSERT_GT(h, 0);
  // Tokens are stacked downwards from y 319, so the third begins at 319 + 2 * h. Once it is used
  // the column ends there, and the same press hits neither a hint nor the picture.
  g.MouseDown(0, 93, 319 + 2 * h + 5);  // the third token
  EXPECT_EQ(g.HintsLeft, 2);
  EXPECT_NE(g.HintTick, 0u);
  g.MouseDown(0, 93, 319 + 2 * h + 5);  // no longer in the column
  EXPECT_EQ(g.HintsLeft, 2);
  // Five pixels into the top token, which stays in the column as long as a hint is left.
  g.MouseDown(0, 93, 324);
  g.MouseDown(0, 93, 324);
  EXPECT_EQ(g.HintsLeft, 0);
  // With no hints left the press must neither take the count below zero nor cost a life.
  g.MouseDown(0, 93, 324);
  EXPECT_EQ(g.HintsLeft, 0);
  EXPECT_EQ(g.Lives, 5);
}

TEST_F(DifferenceTest, NinetyNineSecondsLoseAndFiveStagesWin) {
  {
    TRanto_FindError g;
    Run(g, 20);
    g.MouseDown(0, 10, 10);
    // The limit leaves two seconds beyond the 99 on the clock.
    ASSERT_TRUE(RunUntil(g, [&] { return g.GameState == TRanto_FindError::LostTime; }, 101000));
    EXPECT_EQ(g.SecondsLeft, 0);
    ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 5000));
    EXPECT_EQ(ActivityScore, 0);
  }
  TRanto_FindError g;
  Run(g, 20);
  g.MouseDown(0, 10, 10);
  std::vector<int32_t> sizes;
  while (g.GameState == TRanto_FindError::Playing) {
    sizes.push_back(static_cast<int32_t>(g.Choices.size()));
    // Walking Choices while pressing is possible because the list is replaced in Update and not in
    // MouseDown; the Run after the loop brings in the next stage.
    for (const auto& c : g.Choices) Press(g, c);
    Run(g, 20);
    // Stops the loop if the game never leaves Playing.
    ASSERT_LE(sizes.size(), 5u);
  }
  EXPECT_EQ(sizes, (std::vector<int32_t>{3, 5, 7, 9, 11}));
  EXPECT_EQ(g.GameState, TRanto_FindError::WonAll);
  ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 5000));
  EXPECT_EQ(ActivityScore, 1);
}

// The points lie on the right copy, the given ones where the game has them,
// and the placed ones leave every patch apart so each can be found alone.
TEST(DifferenceTableTest, ThePointsLieOnTheRightCopyApart) {
  const DifferenceTable& t = GameDifferenceTable();
  EXPECT_EQ(t[0][0].X, 467);
  EXPECT_EQ(t[1][3].X, 464);
  EXPECT_EQ(t[14][3].Y, 183);
  for (size_t p = 0; p < t.size(); ++p)
    for (size_t d = 0; d < 20; ++d) {
      const DifferencePoint& a = t[p][d];
      EXPECT_TRUE(a.X >= 346 && a.X <= 560 && a.Y >= 60 && a.Y <= 401) << p << " " << d;
      if (p == 0) continue;  // the first puzzle's points are the game's own
      // Starting at d + 1 compares each pair once.
      for (size_t e = d + 1; e < 20; ++e) {
        const DifferencePoint& b = t[p][e];
        // Two patches overlap when both distances are below the patch size. If either distance
        // reaches it, they touch at most and each can be pressed alone.
        EXPECT_FALSE(std::abs(a.X - b.X) < databuilder::kDemoPatchSize &&
                     std::abs(a.Y - b.Y) < databuilder::kDemoPatchSize)
            << p << " " << d << " " << e;
      }
    }
}

// ---- poison ----

// Makes creature i the only one running, at rest where it stands.
void OnlyRunning(TPoison& g, size_t i) {
  // The set is a string of digits, one for each running creature: creature 3 gives "3". The index
  // must therefore be a single digit.
  g.ActiveSet = std::string(1, static_cast<char>('0' + i));
  g.WaveSize = 1;
  g.Finished = 0;
  // All creatures are marked done first and the chosen one is then woken, so no other can take the
  // press or the drop.
  for (auto& c : g.Creatures) c.Done = true;
  auto& c = g.Creatures[i];
  c.Done = c.InJar = c.Held = false;
  c.LegTime = FrameNow;
}

Rect HitBox(const TPoison& g, size_t i) {
  const auto& c = g.Creatures[i];
  const auto& k = TPoison::Kinds[i];
  // Creature 0 hops, so its box follows the drawn height; the others are hit at their plain Y. The
  // box has to be taken again after an Update that moves the creature.
  const int32_t top = (i == 0 ? c.DrawnY : c.Y) + k.BoxY;
  return Rect{c.X + k.BoxX, top, c.X + k.BoxX + k.BoxW, top + k.BoxH};
}

TEST_F(PuzzleGameTest, PoisonWantedCreatureNeverRepeatsAndNeverStartsAtZero) {
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    RandSeed = seed;
    TPoison g;
    EXPECT_NE(g.Wanted, 0) << seed;
    for (int32_t k = 0; k < 10; ++k) {
      // Each new choice must differ from the one just before; an older one may come back.
      const int32_t before = g.Wanted;
      g.ChooseWanted();
      EXPECT_NE(g.Wanted, before);
    }
  }
}

TEST_F(PuzzleGameTest, PoisonDeliveriesScoreTheCreaturesWorth) {
  for (size_t i = 0; i < 5; ++i) {
    TPoison g;
    OnlyRunning(g, i);
    g.Wanted = static_cast<int32_t>(i);
    const Rect box = HitBox(g, i);
    g.MouseDown(0, Cx(box), Cy(box));
    // The point lies in the jar. Press and release both come before the Update, so that single
    // frame has to handle the catch and the delivery together.
    g.MouseUp(0, 287, 417);
    FrameNow += 20;
    g.Update(0, 0);
    EXPECT_EQ(g.Score, static_cast<int32_t>(i) + 1) << i;
    EXPECT_TRUE(g.Creatures[i].InJar);
    EXPECT_NE(g.Wanted, static_cast<int32_t>(i));
    // 7 stands for an empty hand; creature numbers start at 0, so zero could not serve.
    EXPECT_EQ(g.HeldCreature, 7);
  }
  // Another creature dropped in the jar lands there and counts nothing.
  TPoison g;
  OnlyRunning(g, 3);
  g.Wanted = 1;
  const Rect box = HitBox(g, 3);
  g.MouseDown(0, Cx(box), Cy(box));
  // Here a frame runs between press and release, so the creature is seen as held before it is
  // dropped.
  FrameNow += 20;
  g.Update(0, 0);
  EXPECT_TRUE(g.Creatures[3].Held);
  g.MouseUp(0, 287, 417);
  FrameNow += 20;
  g.Update(0, 0);
  EXPECT_EQ(g.Score, 0);
  EXPECT_FALSE(g.Creatures[3].Held);
  EXPECT_FALSE(g.Creatures[3].InJar);
}

// The hopping creature lands when its drawn y passes below its y, and rests
// drawn where the fall took it.
TEST_F(PuzzleGameTest, PoisonHopLandsWhereItsFallPassedItsY) {
  TPoison g;
  OnlyRunning(g, 0);
  auto& c = g.Creatures[0];
  ASSERT_NE(c.TargetY - c.Y - 30, 0);
  c.Rising = false;
  c.Falling = true;
  // One pixel above its resting height, since y grows downwards: a single frame of falling carries
  // it past.
  c.DrawnY = c.Y - 1;
  FrameNow += 20;
  g.Update(0, 0);
  EXPECT_TRUE(c.Resting);
  EXPECT_TRUE(c.Rising);
  // The drawn height is not set back to Y on landing, so it stays a little below.
  EXPECT_GT(c.DrawnY, c.Y);
}

TEST_F(PuzzleGameTest, PoisonAPressCatchesOneCreature) {
  TPoison g;
  OnlyRunning(g, 1);
  // OnlyRunning left creature 1 alone in the set, so creature 2 has to be added here as well as
  // having its Done cleared.
  g.ActiveSet = "12";
  auto& c2 = g.Creatures[2];
  c2.Done = false;
  c2.X = g.Creatures[1].X;
  c2.Y = g.Creatures[1].Y;
  const Rect a = HitBox(g, 1), b = HitBox(g, 2);
  const Rect both = a.Intersect(b);
  // The boxes differ from kind to kind, so standing on the same spot does not by itself prove that
  // they overlap.
  ASSERT_FALSE(both.Empty());
  g.MouseDown(0, Cx(both), Cy(both));
  FrameNow += 20;
  g.Update(0, 0);
  EXPECT_TRUE(g.Creatures[1].Held);
  EXPECT_FALSE(g.Creatures[2].Held);
  // Of two creatures under the pointer the one with the lower number is taken.
  EXPECT_EQ(g.HeldCreature, 1);
}

TEST_F(PuzzleGameTest, PoisonTimeIsUpWithTheScore) {
  TPoison g;
  g.Score = 17;
  ASSERT_TRUE(RunUntil(g, [&] { return g.Seconds == 0; }, 62000));
  g.Draw(frame);
  EXPECT_EQ(ActivityScore, 17);
  ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 4000));
  EXPECT_EQ(ActivityScore, 17);
}

// ---- eagle ----

TEST_F(PuzzleGameTest, EagleResultCountsTheLevelsCleared) {
  // Each row fits (level - 1) / 2 in whole numbers: level 3 gives 1 and level 19 gives 9.
  const struct {
    int32_t level, result;
  } cases[] = {{1, 0}, {3, 1}, {19, 9}};
  for (const auto& c : cases) {
    TBigEagle g;
    g.Level = c.level;
    // Below the last level the game is lost; at the last the eagle flies
    // off with the man and the game is won.
    g.Lost = c.level < 19;
    g.EndTime = FrameNow;
    ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 20000)) << c.level;
    EXPECT_EQ(g.Won, c.level == 19);
    EXPECT_EQ(ActivityScore, c.result) << c.level;
  }
}

TEST_F(PuzzleGameTest, EagleClicksDuringAJumpOrAfterAFallDoNothing) {
  TBigEagle g;
  Run(g, 1000);
  EXPECT_EQ(g.Eagles[0].X, 250);  // the first bottom eagle does not move
  g.MouseDown(0, 0, 0);
  ASSERT_TRUE(g.Jumping);
  // An unchanged JumpStart shows that the second click did not begin the jump again.
  const uint32_t start = g.JumpStart;
  Run(g, 40);
  g.MouseDown(0, 0, 0);
  EXPECT_EQ(g.JumpStart, start);
  // A fall: the man is put back, hidden, then recovering until 1.5 s.
  ASSERT_TRUE(RunUntil(g, [&] { return g.State == TBigEagle::Hidden; }, 5000));
  EXPECT_EQ(g.Lives, 9);
  // After a fall JumpStart holds the time the recovery is counted from. The clicks at 500 and 1200
  // ms both lie within the 1.5 s and must be ignored.
  const uint32_t fall = g.JumpStart;
  for (uint32_t at : {500u, 1200u}) {
    RunUntil(g, [&] { return FrameNow - fall >= at; });
    g.MouseDown(0, 0, 0);
    EXPECT_FALSE(g.Jumping) << at;
  }
  // One frame beyond 1.5 s, so the change back to Standing has been made.
  RunUntil(g, [&] { return FrameNow - fall > 1520; });
  EXPECT_EQ(g.State, TBigEagle::Standing);
  g.MouseDown(0, 0, 0);
  EXPECT_TRUE(g.Jumping);
}

TEST_F(PuzzleGameTest, EagleFallOnTheLastLifeEndsThreeSecondsLater) {
  TBigEagle g;
  // With one life left a single fall has to lose the game rather than start a recovery.
  g.Lives = 1;
  Run(g, 100);
  g.MouseDown(0, 0, 0);
  ASSERT_TRUE(RunUntil(g, [&] { return g.Lost; }, 5000));
  EXPECT_EQ(g.Lives, 0);
  const uint32_t at = FrameNow;
  ASSERT_TRUE(RunUntil(g, [&] { return g.EndAsked; }, 5000));
  EXPECT_GE(FrameNow - at, 3000u);
  EXPECT_EQ(ActivityScore, 0);
}

// ---- hospital ----

TEST_F(PuzzleGameTest, HospitalJarHealsAndTheNeedleKills) {
  TTev_Hos g;
  auto& p = g.Patients[1];
  const int32_t x = p.X + 72, y = p.Y + 10;
  // A jar adds 30, but not where that would pass 200: 170 becomes 200, while 180 stays at 180
  // instead of being filled up. A dead patient at 0 is not revived.
  const struct {
    int32_t before, after;
  } heals[] = {{170, 200}, {100, 130}, {180, 180}, {190, 190}, {0, 0}};
  for (const auto& h : heals) {
    p.Health = h.before;
    g.MouseDown(0, x, y);
    EXPECT_EQ(p.Health, h.after) << h.before;
  }
  p.Health = 150;
  // The right button changes the tool and the left one uses it, so the same point that healed now
  // kills.
  g.MouseDown(1, x, y);
  EXPECT_EQ(g.Tool, TTev_Hos::Needle);
  g.MouseDown(0, x, y);
  EXPECT_EQ(p.Health, 0);
  EXPECT_GT(g.Patients[0].Health, 0);
}

TEST_F(PuzzleGameTest, HospitalAngelsOnlyStartOnLivingColumnsAndAllDeadLoses) {
  TTev_Hos g;
  for (size_t i = 0; i < 3; ++i) g.Patients[i].Health = 0;
  g.Patients[3].Health = 200;
  for (int32_t k = 0; k < 1000; ++k) {
    FrameNow += 20;
    // Health is put back to full each frame so that column 3 stays alive through all 1000 frames,
    // which are 20 s of play.
    g.Patients[3].Health = 200;
    g.Update(0, 0);
    for (const auto& a : g.Angels) {
      if (a.State == TTev_Hos::Descending) { ASSERT_EQ(a.Column, 3); }
    }
  }
  EXPECT_FALSE(g.Over);
  // Everyone dead at 30 s: lost with 0, ended 3 s later.
  TTev_Hos h;
  // The first game has drawn an unknown count of random numbers, so the seed is set again to give
  // these 30 s a fixed course.
  RandSeed = 99;
  Run(h, 30000);
  for (auto& p : h.Patients) p.Health = 0;
  ASSERT_TRUE(RunUntil(h, [&] { return h.Over; }, 100));
  EXPECT_TRUE(h.Lost);
  EXPECT_EQ(ActivityScore, 0);
  ASSERT_TRUE(RunUntil(h, [&] { return h.EndAsked; }, 4000));
  EXPECT_EQ(ActivityScore, 0);
}

// These games write their counters and closing words plain: the text's own
// colour and no outline around it (the outline colour would follow the text
// colour).
TEST_F(PuzzleGameTest, TheirTextsArePlainWithoutAnOutline) {
  GlyphFolders folders;
  GlyphChineseType = 0;
  LoadGlyphFiles();
  CreateGameFont(0);
  struct Case {
    const char* game;
    // The games are made through functions, so that each one is built inside the loop, after the
    // font exists.
    std::function<std::unique_ptr<TMiniGame>()> make;
    uint16_t colour;
  };
  const Case cases[] = {
      {"paper", [] { return std::make_unique<TMir_Paper>(1); }, 0xFFFF},
      {"poison", [] { return std::make_unique<TPoison>(); }, 0xFFFF},
      {"eagle", [] { return std::make_unique<TBigEagle>(); }, 0x07FF},
      {"hospital", [] { return std::make_unique<TTev_Hos>(); }, 0xFFE0},
      {"jigsaw",
       [] {
         auto g = std::make_unique<TMir_Jigsaw>(1);
         g->BuildLayout();
         return g;
       },
       0xFFE0},
      {"differences",
       [] {
         auto g = std::make_unique<TRanto_FindError>();
         // Set directly so that Draw writes the closing words without a stage having been loaded
         // or played.
         g->GameState = TRanto_FindError::WonAll;
         return g;
       },
       0xF800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    std::unique_ptr<TMiniGame> g = c.make();
    // The frame is shared by the cases, and pixels left by the game before would be counted for
    // this one.
    std::fill_n(frame.Pixels, static_cast<size_t>(800) * 600, uint16_t{0});
    g->Draw(frame);
    const uint16_t* begin = frame.Pixels;
    const uint16_t* end = begin + static_cast<size_t>(800) * 600;
    EXPECT_GT(std::count(begin, end, c.colour), 0) << "the text is drawn";
    // The frame was cleared to 0, so this count has meaning as long as the outline colour is not 0
    // itself.
    EXPECT_EQ(std::count(begin, end, OutlineColorOf(c.colour)), 0) << "no outline";
  }
  FreeGameFont();
}

}  // namespace
