// The rectangular and diamond path finders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/ground/gk_finddiamondpath.h"
#include "world/ground/gk_findpath.h"

namespace {

using P = Tgk_FindPath::Point;

// A finder over rows of text: '#' blocked, anything else free.
Tgk_FindPath Grid(const std::vector<std::string>& rows, int32_t pool = 360) {
  Tgk_FindPath f;
  f.SetSize(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
  f.SetNodePool(pool);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      f.SetCell(static_cast<int32_t>(x), static_cast<int32_t>(y), rows[y][x] == '#' ? -1 : 0);
  return f;
}

std::vector<P> Nodes(const Tgk_FindPath& f) { return {f.Nodes.begin(), f.Nodes.begin() + f.NodeCount}; }
std::vector<uint16_t> Turns(const Tgk_FindPath& f) {
  return {f.TurnPoints.begin(), f.TurnPoints.begin() + f.TurnPointCount};
}

TEST(FindPath, SearchesFromTheGoalPreferringStraightSteps) {
  const struct {
    std::vector<std::string> grid;
    P start, goal;
    std::vector<P> path;
    std::vector<uint16_t> turns;
  } cases[] = {
      {{"...", "...", "..."}, {0, 2}, {2, 0}, {{0, 2}, {1, 1}, {2, 0}}, {0}},
      {{"...", "...", "..."}, {1, 1}, {1, 1}, {{1, 1}}, {}},
      // A blocked start still yields a path.
      {{"#..", "...", "..."}, {0, 0}, {2, 0}, {{0, 0}, {1, 0}, {2, 0}}, {0}},
      // Around a wall: down the open column, then right.
      {{".#...", ".#.#.", "...#."}, {0, 0}, {4, 0}, {{0, 0}, {0, 1}, {1, 2}, {2, 1}, {3, 0}, {4, 0}}, {0, 1, 2, 4}},
  };
  for (const auto& c : cases) {
    Tgk_FindPath f = Grid(c.grid);
    ASSERT_TRUE(f.FindPath(c.start.X, c.start.Y, c.goal.X, c.goal.Y));
    EXPECT_EQ(Nodes(f), c.path);
    f.MakeTurnPoints();
    EXPECT_EQ(Turns(f), c.turns);
  }
}

TEST(FindPath, FailsOnABlockedGoalAWalledStartAndAShortPool) {
  Tgk_FindPath blockedGoal = Grid({"..#"});
  EXPECT_FALSE(blockedGoal.FindPath(0, 0, 2, 0));
  EXPECT_EQ(blockedGoal.NodeCount, 0);
  EXPECT_EQ(blockedGoal.GetCell(0, 0), 0);  // failed at once: nothing flooded
  Tgk_FindPath walled = Grid({".#.", "##.", "..."});
  EXPECT_FALSE(walled.FindPath(0, 0, 2, 2));
  // Five cells need a pool of five.
  EXPECT_FALSE(Grid({"....."}, 4).FindPath(0, 0, 4, 0));
  EXPECT_TRUE(Grid({"....."}, 5).FindPath(0, 0, 4, 0));
  // Ends outside the window fail; a cell outside reads blocked.
  Tgk_FindPath f = Grid({"..."});
  EXPECT_FALSE(f.FindPath(-1, 0, 2, 0));
  EXPECT_FALSE(f.FindPath(0, 0, 3, 0));
  EXPECT_EQ(f.GetCell(3, 0), -1);
}

TEST(FindPath, LongPathsKeepTurningPointsAbove255AndFrontiersInBounds) {
  // A serpentine through a 51 x 39 window: far more than 255 nodes.
  std::vector<std::string> rows(39, std::string(51, '.'));
  for (int y = 1; y < 39; y += 2) {
    rows[y] = std::string(51, '#');
    rows[y][(y / 2) % 2 == 0 ? 50 : 0] = '.';
  }
  Tgk_FindPath f = Grid(rows, 1500);
  ASSERT_TRUE(f.FindPath(0, 0, 0, 38));
  EXPECT_GT(f.NodeCount, 900);
  f.MakeTurnPoints();
  EXPECT_GT(f.TurnPoints[static_cast<size_t>(f.TurnPointCount - 1)], 255);
  // An open window floods wide frontiers; the search still ends right.
  Tgk_FindPath open = Grid(std::vector<std::string>(39, std::string(51, '.')));
  ASSERT_TRUE(open.FindPath(0, 0, 50, 38));
  EXPECT_EQ(open.NodeCount, 51);
}

TEST(FindPath, StraightLinesStopBeforeTheFirstBlockedCell) {
  const struct {
    std::vector<std::string> grid;
    P from, to;
    std::vector<P> cells;
  } cases[] = {
      {{".....", ".....", "....."}, {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {{".....", "..#..", "....."}, {0, 0}, {4, 2}, {{0, 0}, {1, 0}}},
      {{"...", "...", "..."}, {2, 2}, {2, 0}, {{2, 2}, {2, 1}, {2, 0}}},
      {{"...", "...", "..."}, {1, 1}, {1, 1}, {{1, 1}}},
      {{"#.."}, {0, 0}, {2, 0}, {}},
      {{"..."}, {1, 0}, {5, 0}, {{1, 0}, {2, 0}}},  // the edge ends it
  };
  for (const auto& c : cases) {
    Tgk_FindPath f = Grid(c.grid);
    f.StraightLine(c.from.X, c.from.Y, c.to.X, c.to.Y);
    EXPECT_EQ(Nodes(f), c.cells);
  }
}

// A diamond finder over rows of text ('#' blocked), reset for a search.
Tgk_FindDiamondPath Diamond(const std::vector<std::string>& rows) {
  Tgk_FindDiamondPath f;
  f.SetSize(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
  f.SetNodePool(224);
  f.Reset();
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      f.SetCell(static_cast<int32_t>(r), static_cast<int32_t>(c), rows[r][c] == '#' ? 1 : 0);
  return f;
}

TEST(FindDiamondPath, BestFirstWithATurnPenalty) {
  using RC = Tgk_FindDiamondPath::RowColumn;
  const struct {
    std::vector<std::string> grid;
    RC start, goal;
    bool found;
    int32_t steps;
    std::vector<RC> turns;
  } cases[] = {
      {{"...", "...", "..."}, {1, 1}, {1, 1}, true, 0, {}},
      {{".....", ".....", "....."}, {0, 0}, {0, 4}, true, 4, {{0, 4}}},
      {{"..#..", "..#..", "..#.."}, {0, 0}, {0, 4}, false, 0, {}},
      {{"...", "...", "..#"}, {0, 0}, {2, 2}, false, 0, {}},
  };
  for (const auto& c : cases) {
    Tgk_FindDiamondPath f = Diamond(c.grid);
    EXPECT_EQ(f.FindPath(c.start.Row, c.start.Column, c.goal.Row, c.goal.Column), c.found);
    EXPECT_EQ(f.StepCount, c.steps);
    EXPECT_EQ(std::vector<RC>(f.TurnPoints.begin(), f.TurnPoints.begin() + f.TurnPointCount), c.turns);
  }
  // Of the three-step paths, one with a single turn costs least and is found.
  Tgk_FindDiamondPath two = Diamond({"....", "...."});
  ASSERT_TRUE(two.FindPath(0, 0, 1, 3));
  EXPECT_EQ(two.StepCount, 3);
  EXPECT_EQ(two.TurnPointCount, 2);
  EXPECT_EQ(two.TurnPoints[0], (RC{1, 3}));
  // Reset opens every cell again and keeps the blocked flags.
  Tgk_FindDiamondPath f = Diamond({"...", ".#.", "..."});
  ASSERT_TRUE(f.FindPath(0, 0, 2, 2));
  f.Reset();
  EXPECT_EQ(f.GetCell(1, 1).Blocked, 1);
  EXPECT_EQ(f.GetCell(2, 2).ParentRow, -1);
  EXPECT_EQ(f.GetCell(2, 2).Open, 1);
  EXPECT_TRUE(f.FindPath(0, 0, 2, 2));
}

}  // namespace
