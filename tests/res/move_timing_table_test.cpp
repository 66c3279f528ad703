// The move timing table holds the rows the game gives, with no data folder
// at all; any other move reads as (0, 0, 0).
#include <gtest/gtest.h>

#include "res/move_timing_table.h"

namespace {

TEST(MoveTimingTable, TheGivenRowsAndNothingElse) {
  EXPECT_EQ(MoveTimings.Count(), 16 + 180);  // the quoted rows, 550001 among the inner arts'
  const struct {
    int32_t id;
    uint8_t total, pace, slow;
  } cases[] = {{100601, 19, 25, 9}, {151206, 67, 100, 21}, {399901, 25, 1, 8}, {550001, 20, 15, 10},
               {552215, 20, 15, 10}, {550615, 0, 0, 0},     {100603, 0, 0, 0},   {900005, 0, 0, 0},
               {0, 0, 0, 0},         {-1, 0, 0, 0}};
  for (const auto& c : cases) {
    const MoveTiming m = MoveTimings.Find(c.id);
    EXPECT_EQ(m.MoveId, c.id);
    EXPECT_EQ(m.TotalFrames, c.total) << c.id;
    EXPECT_EQ(m.PaceValue, c.pace) << c.id;
    EXPECT_EQ(m.SlowFrames, c.slow) << c.id;
  }
}

}  // namespace
