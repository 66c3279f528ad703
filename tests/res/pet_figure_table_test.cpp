// Where the pet windows place a pet's figure: a listed sprite in each window,
// any other sprite on the common row, and a window outside the four.
#include "res/pet_figure_table.h"

#include <gtest/gtest.h>

namespace {

TEST(PetFigureTable, OffsetsBySpriteAndWindow) {
  struct Case {
    int32_t sprite, window, x, y;
  };
  const Case cases[] = {
      {20500, 0, 145, 132}, {20508, 1, 186, 123}, {20511, 2, 397, 188}, {20518, 3, 375, 232},
      {20519, 0, 145, 145}, {0, 3, 370, 222},     {-1, 2, 395, 170},    {20500, 4, 0, 0},
      {20500, -1, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t x = -7, y = -7;
    PetFigureOffset(c.sprite, c.window, x, y);
    EXPECT_EQ(x, c.x) << c.sprite << " " << c.window;
    EXPECT_EQ(y, c.y) << c.sprite << " " << c.window;
  }
}

}  // namespace
