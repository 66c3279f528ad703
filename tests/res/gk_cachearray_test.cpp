/*
 * Exercises Tgk_CacheArray, a grid of object pointers and flags with a movable origin, through
 * sizing, bounds checks, scrolling and resetting. The scrolling tests start from a Grid fixture
 * whose objects and flags are numbered by cell, so the content of a cell tells where it came from.
 * ExpectScrolled turns a move of the origin into the expected object and flag of each cell. The
 * deep variants are also checked for what they do to the frame state of the objects.
 */
#include "res/gk_cachearray.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/errors.h"

namespace {

constexpr int kRows = 4, kCols = 5;

// A 4 x 5 grid at origin (10, 10); cell (r, c) holds object r * 5 + c with
// flag 1 + that number.
struct Grid {
  std::array<Tgk_CahPic, kRows * kCols> objects;
  Tgk_CacheArray cache;

  Grid() {
    cache.SetSize(kRows, kCols);
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) cache.SetObject(r, c, &objects[r * kCols + c]);
    }
    // Flags and frame state are written after this call, so each cell starts with a nonzero flag
    // and each object with Frame 2, whatever the reset touches.
    cache.Reset(10, 10);
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        cache.SetFlag(r, c, static_cast<uint8_t>(1 + r * kCols + c));
        objects[r * kCols + c].Frame = 2;
        objects[r * kCols + c].SetAllReady(1);
      }
    }
  }
  // The object number is the distance of the cell's pointer from the start of the array, so the
  // cell must hold one of the fixture's own objects.
  int ObjectAt(int r, int c) const {
    return static_cast<int>(static_cast<Tgk_CahPic*>(cache.GetCell(r, c).object) - objects.data());
  }
  int FlagAt(int r, int c) const { return cache.GetCell(r, c).flag; }
};

// Every cell that should have been kept holds its old object and flag; every
// other cell has flag 0; every object is still somewhere exactly once.
void ExpectScrolled(const Grid& g, int dr, int dc, const std::string& name) {
  std::array<int, kRows * kCols> seen{};
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const int obj = g.ObjectAt(r, c);
      ASSERT_GE(obj, 0);
      ASSERT_LT(obj, kRows * kCols);
      ++seen[obj];
      // After a move by (dr, dc), cell (r, c) shows what was at (r + dr, c + dc). With dc = 1,
      // cell (0, 0) now holds object 1 with flag 2, while (0, 4) would need column 5 and so counts
      // as new.
      const int fr = r + dr, fc = c + dc;
      if (fr >= 0 && fr < kRows && fc >= 0 && fc < kCols) {
        EXPECT_EQ(obj, fr * kCols + fc) << name << " at " << r << "," << c;
        EXPECT_EQ(g.FlagAt(r, c), 1 + fr * kCols + fc) << name << " at " << r << "," << c;
      } else {
        EXPECT_EQ(g.FlagAt(r, c), 0) << name << " at " << r << "," << c;
      }
    }
  }
  for (int n : seen) EXPECT_EQ(n, 1) << name;
}

TEST(CacheArrayTest, SizesBelowThreeAreRefused) {
  struct Case {
    int rows, cols;
    bool ok;
  } cases[] = {{2, 5, false}, {5, 2, false}, {3, 3, true}, {-1, 4, false}};
  for (const auto& c : cases) {
    Tgk_CacheArray cache;
    if (c.ok) {
      EXPECT_NO_THROW(cache.SetSize(c.rows, c.cols));
    } else {
      try {
        cache.SetSize(c.rows, c.cols);
        // Reached only when nothing was thrown. The try block is used instead of EXPECT_THROW
        // because the message is compared as well.
        ADD_FAILURE() << c.rows << "x" << c.cols << " accepted";
      } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "invalid row, col");
      }
    }
  }
}

TEST(CacheArrayTest, CellPositionsOutsideTheGridAreRefused) {
  Grid g;
  struct Case {
    int r, c;
  } cases[] = {{-1, 0}, {0, kCols}, {kRows, 0}, {0, -1}};
  for (const auto& c : cases) {
    try {
      g.cache.GetCell(c.r, c.c);
      ADD_FAILURE() << c.r << "," << c.c;
    } catch (const GameError& e) {
      EXPECT_STREQ(e.what(), "invalid index");
    }
    EXPECT_THROW(g.cache.SetFlag(c.r, c.c, 1), GameError);
    EXPECT_THROW(g.cache.SetObject(c.r, c.c, &g.objects[0]), GameError);
  }
}

TEST(CacheArrayTest, ScrollKeepsWhatStaysAndRecyclesWhatLeft) {
  struct Case {
    std::string name;
    // These are absolute origins; the move is the difference from 10. Row 13 moves by 3 of 4 rows,
    // so a single row is kept.
    int row, col;
  } cases[] = {
      {"one column right", 10, 11}, {"one column left", 10, 9},  {"diagonal", 12, 12},
      {"three rows down", 13, 10},  {"up and left", 9, 7},       {"no move", 10, 10},
  };
  for (const auto& c : cases) {
    Grid g;
    g.cache.ScrollTo(c.row, c.col);
    ExpectScrolled(g, c.row - 10, c.col - 10, c.name);
    EXPECT_EQ(g.cache.OriginRow(), c.row);
    EXPECT_EQ(g.cache.OriginColumn(), c.col);
  }
}

TEST(CacheArrayTest, OneColumnRightBringsColumnZeroRoundToColumnFour) {
  Grid g;
  g.cache.ScrollTo(10, 11);
  // The recycled objects are 0, 5, 10 and 15, each staying in its own row.
  for (int r = 0; r < kRows; ++r) EXPECT_EQ(g.ObjectAt(r, 4), r * kCols + 0);
}

TEST(CacheArrayTest, MovesOfAWholeGridSizeReset) {
  // Each target lies exactly 4 rows or 5 columns away, so no cell overlaps. The objects then stay
  // in their starting cells instead of rotating, and just the flags are cleared.
  for (auto [row, col] : {std::pair{14, 10}, {6, 10}, {10, 15}, {10, 5}}) {
    Grid g;
    g.cache.ScrollTo(row, col);
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kCols; ++c) {
        EXPECT_EQ(g.ObjectAt(r, c), r * kCols + c);
        EXPECT_EQ(g.FlagAt(r, c), 0);
      }
    }
  }
}

TEST(CacheArrayTest, DeepScrollClearsOnlyTheEnteringObjects) {
  Grid g;
  g.cache.ScrollToDeep(10, 11);
  ExpectScrolled(g, 0, 1, "deep");
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const Tgk_CahPic& o = g.objects[g.ObjectAt(r, c)];
      // The column that enters at 4 carries the recycled objects, whose frame state must be back
      // at 0.
      const bool entering = c == 4;
      EXPECT_EQ(o.Frame, entering ? 0 : 2);
      for (int f = 0; f < 3; ++f) EXPECT_EQ(o.FrameReady[f], entering ? 0 : 1);
    }
  }
}

TEST(CacheArrayTest, DeepScrollToTheSameOriginChangesNothing) {
  Grid g;
  g.cache.ScrollToDeep(10, 10);
  ExpectScrolled(g, 0, 0, "same origin");
  for (const auto& o : g.objects) EXPECT_EQ(o.Frame, 2);
}

TEST(CacheArrayTest, DeepClearsSkipCellsWithoutFrameHolders) {
  Tgk_CacheArray cache;
  cache.SetSize(3, 3);
  // An int is no frame holder, so its cell has a null frames pointer and a deep clear may touch
  // the flag but not the object.
  int plain = 0;
  cache.SetObject(0, 0, &plain);
  cache.SetFlag(0, 0, 1);
  cache.ResetDeep(0, 0);
  EXPECT_EQ(cache.GetCell(0, 0).flag, 0);
  EXPECT_EQ(cache.GetCell(0, 0).object, &plain);
  EXPECT_EQ(cache.GetCell(0, 0).frames, nullptr);
  // Column 0 is recycled here, with the plain object and empty cells in it; the step passes by
  // returning normally.
  cache.ScrollToDeep(0, 1);
}

TEST(CacheArrayTest, ResizingKeepsTheOverlap) {
  Grid g;
  g.cache.SetSize(5, 3);
  // Cell (3, 2) lies in both sizes and keeps object 17 with flag 18, although the column count,
  // and with it any row stride, has changed.
  EXPECT_EQ(g.ObjectAt(3, 2), 3 * kCols + 2);
  EXPECT_EQ(g.FlagAt(3, 2), 1 + 3 * kCols + 2);
  EXPECT_EQ(g.cache.GetCell(4, 0).object, nullptr);
  EXPECT_EQ(g.FlagAt(4, 0), 0);
}

}  // namespace
