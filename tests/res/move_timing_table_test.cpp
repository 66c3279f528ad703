// The move timing table file: written by the data builder, read back, and
// refused whole when a row cannot be right.
#include <gtest/gtest.h>

#include "move_timings.h"
#include "platform/errors.h"
#include "res/move_timing_table.h"
#include "table_fixture.h"

namespace {

TEST(MoveTimingTable, KnownRowsReadBack) {
  const std::vector<MoveTiming> rows = databuilder::KnownMoveTimings();
  EXPECT_EQ(rows.size(), 16u + 180u);  // the quoted rows, 550001 among the inner arts'
  TableFolder folder;
  folder.Write(kMoveTimingFile, databuilder::MoveTimingFile(rows));
  MoveTimingTable table;
  ASSERT_TRUE(table.LoadFromFile());
  EXPECT_EQ(table.Count(), 196);
  const struct {
    int32_t id;
    uint8_t total, pace, slow;
  } cases[] = {{100601, 19, 25, 9}, {151206, 67, 100, 21}, {399901, 25, 1, 8}, {550001, 20, 15, 10},
               {552215, 20, 15, 10}, {550615, 0, 0, 0},     {100603, 0, 0, 0},   {900005, 0, 0, 0}};
  for (const auto& c : cases) {
    const MoveTiming m = table.Find(c.id);
    EXPECT_EQ(m.TotalFrames, c.total) << c.id;
    EXPECT_EQ(m.PaceValue, c.pace) << c.id;
    EXPECT_EQ(m.SlowFrames, c.slow) << c.id;
  }
}

TEST(MoveTimingTable, MissingAndBadFilesKeepTheTable) {
  MoveTimingTable table;
  table.LoadFromBytes(MoveTimingTable::ToBytes({{100601, 19, 25, 9}}), "t");
  TableFolder folder;
  EXPECT_FALSE(table.LoadFromFile());
  const struct {
    const char* name;
    std::vector<MoveTiming> rows;
  } bad[] = {
      {"out of order", {{100602, 1, 1, 1}, {100601, 1, 1, 1}}},
      {"twice", {{100602, 1, 1, 1}, {100602, 1, 1, 1}}},
      {"slow beyond total", {{100602, 5, 1, 6}}},
      {"too many frames", {{100602, 80, 1, 0}}},
      {"pace", {{100602, 5, 201, 0}}},
      {"id", {{-5, 5, 1, 0}}},
  };
  for (const auto& b : bad) {
    EXPECT_THROW(table.LoadFromBytes(MoveTimingTable::ToBytes(b.rows), "t"), ReadError) << b.name;
    EXPECT_THROW(databuilder::MoveTimingFile(b.rows), std::invalid_argument) << b.name;
  }
  std::vector<uint8_t> cut = MoveTimingTable::ToBytes({{100602, 1, 1, 1}, {100603, 1, 1, 1}});
  cut.pop_back();
  EXPECT_THROW(table.LoadFromBytes(cut, "t"), ReadError);
  EXPECT_EQ(table.Count(), 1);
  EXPECT_EQ(table.Find(100601).TotalFrames, 19);
}

}  // namespace
