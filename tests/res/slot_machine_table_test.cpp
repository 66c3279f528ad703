// The slot machines' tables are the game's own and hold with no data folder
// at all.
#include <gtest/gtest.h>

#include "res/slot_machine_table.h"

namespace {

// Spot checks on the built-in rows, read with no setup. Where a list's size is checked with
// ASSERT_EQ, later lines index that list, so a shortened one ends the test instead of being read
// past its end.
TEST(SlotMachineTables, HoldTheGamesRows) {
  const SlotMachineTables& t = SlotTables();
  EXPECT_EQ(t.Kinds[2].Title, "欢喜中秋大连线");
  EXPECT_EQ(t.Kinds[0].Ticket, 58216);
  EXPECT_EQ(t.Kinds[3].Ticket, 0);
  EXPECT_EQ(t.Kinds[3].Misses, (std::array<uint16_t, 6>{37294, 63018, 63019, 63020, 63021, 63022}));
  EXPECT_EQ(t.Kinds[8].Symbols[8], 58182);
  EXPECT_EQ(t.Bonus.Title, "拉霸加码送");
  EXPECT_EQ(t.Bonus.Symbols[0], 28312);
  EXPECT_EQ(t.Kind5Prizes, (std::array<uint16_t, 9>{58643, 37125, 37125, 37130, 37130, 37267, 63010, 63010, 40774}));
  ASSERT_EQ(t.Aliases.size(), 9u);
  EXPECT_EQ(t.Aliases[3].First, 34361);
  EXPECT_EQ(t.Aliases[3].Last, 34363);
  EXPECT_EQ(t.Aliases[3].Picture, 34110);
  EXPECT_EQ(t.Groups[0].Items.size(), 24u);
  EXPECT_EQ(t.Groups[1].Items.size(), 14u);
  ASSERT_EQ(t.Groups[2].Items.size(), 32u);
  EXPECT_EQ(t.Groups[2].Items[10], 45421);
  // Index 29 is 19 places after index 10, and 45440 is 19 more than 45421, as in a run of
  // consecutive ids.
  EXPECT_EQ(t.Groups[2].Items[29], 45440);
  EXPECT_EQ(t.Groups[2].Items[31], 28173);
  EXPECT_EQ(t.Groups[1].Limit, 3);
  EXPECT_EQ(t.Groups[2].Copies, 3);
  int32_t cells = 0;
  // Limit times Copies, summed over the groups, must fill the ring exactly, so changing either
  // number in one group needs a balancing change elsewhere.
  for (const SlotPrizeGroup& g : t.Groups) cells += g.Limit * g.Copies;
  EXPECT_EQ(cells, SlotMachineTables::kRingCells);
  ASSERT_EQ(t.LuckyBox.size(), 6u);
  EXPECT_EQ(t.LuckyBox[0].Items, (std::vector<uint16_t>{37269, 37271, 37511}));
  EXPECT_EQ(t.LuckyBox[5].Count, 66);
  EXPECT_EQ(t.LuckyBox[5].Items, (std::vector<uint16_t>{37270}));
}

}  // namespace
