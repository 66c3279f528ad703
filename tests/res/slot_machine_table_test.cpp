// The slot machines' tables: the file reads back what the data builder
// wrote, a damaged file is refused by its name and leaves the tables as they
// were, and the loader reads the data folder once (a missing file leaves
// every table empty).
#include <gtest/gtest.h>

#include "res/slot_machine_table.h"
#include "slot_machine_files.h"
#include "table_fixture.h"

namespace {

using SlotBytes = std::vector<uint8_t>;

// Where the sections of the standard file start: ten kinds of 53 bytes, the
// kind-5 map of 18 bytes, then the alias count.
constexpr size_t kSlotAliasCountAt = 10 * 53 + 18;

TEST(SlotMachineTables, TheFileReadsBackTheStandardRows) {
  const SlotMachineTables standard = databuilder::StandardSlotMachineTables();
  const SlotBytes file = WriteSlotMachineTables(standard);
  ASSERT_EQ(file.size(), kSlotAliasCountAt + 1 + 9 * 6 + (3 + 24 * 2) + (3 + 14 * 2) + (3 + 32 * 2) + 1 + 6 * 8);
  SlotMachineTables t;
  std::string error;
  ASSERT_TRUE(ReadSlotMachineTables(file.data(), file.size(), "s", t, error)) << error;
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
  EXPECT_EQ(t.Groups[2].Items[29], 45440);
  EXPECT_EQ(t.Groups[2].Items[31], 28173);
  EXPECT_EQ(t.Groups[1].Limit, 3);
  EXPECT_EQ(t.Groups[2].Copies, 3);
  ASSERT_EQ(t.LuckyBox.size(), 6u);
  EXPECT_EQ(t.LuckyBox[0].Items, (std::vector<uint16_t>{37269, 37271, 37511}));
  EXPECT_EQ(t.LuckyBox[5].Count, 66);
  EXPECT_EQ(t.LuckyBox[5].Items, (std::vector<uint16_t>{37270}));
}

TEST(SlotMachineTables, DamagedFilesAreRefusedByNameAndChangeNothing) {
  const SlotBytes good = WriteSlotMachineTables(databuilder::StandardSlotMachineTables());
  const size_t groupA = kSlotAliasCountAt + 1 + 9 * 6;
  const size_t lucky = good.size() - 1 - 6 * 8;
  const auto with = [&good](size_t at, uint8_t v) {
    SlotBytes b = good;
    b[at] = v;
    return b;
  };
  struct Case {
    const char* what;
    SlotBytes bytes;
    const char* error;
  } cases[] = {
      {"empty", {}, "cut short"},
      {"one byte short", SlotBytes(good.begin(), good.end() - 1), "cut short"},
      {"a byte after the end", [&] {
         SlotBytes b = good;
         b.push_back(0);
         return b;
       }(),
       "1 bytes after the last table"},
      {"title length 21", with(0, 21), "a title longer than its field"},
      {"33 aliases", with(kSlotAliasCountAt, 33), "33 aliases"},
      {"alias backwards", [&] {
         SlotBytes b = good;
         b[kSlotAliasCountAt + 1] = 0xFF;  // first 28301 -> 28415 > last 28301
         return b;
       }(),
       "an alias from"},
      // Group A chooses two: the ring would take 23 cells.
      {"groups overfill the ring", with(groupA + 1, 2), "groups filling 23 ring cells"},
      {"group choosing none", with(groupA + 1, 0), "a group choosing 0"},
      {"group of 65 items", with(groupA, 65), "a group of 65 items"},
      {"17 lucky rows", with(lucky, 17), "17 lucky-box rows"},
      {"lucky row of 4 items", with(lucky + 2, 4), "a lucky-box row of 4 items"},
      {"lucky row of no item", with(lucky + 2, 0), "a lucky-box row of 0 items"},
  };
  for (const Case& c : cases) {
    SlotMachineTables t;
    t.Kind5Prizes[0] = 7;
    std::string error;
    EXPECT_FALSE(ReadSlotMachineTables(c.bytes.data(), c.bytes.size(), "dat\\SlotMachine.dat", t, error)) << c.what;
    EXPECT_EQ(error.rfind("dat\\SlotMachine.dat: ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(t.Kind5Prizes[0], 7) << c.what;
    EXPECT_TRUE(t.Groups[0].Items.empty()) << c.what;
  }
  // The writer refuses what the reader would.
  SlotMachineTables bad = databuilder::StandardSlotMachineTables();
  bad.Groups[2].Limit = 4;
  EXPECT_THROW(WriteSlotMachineTables(bad), std::invalid_argument);
  bad = databuilder::StandardSlotMachineTables();
  bad.Kinds[0].Title.assign(21, 'x');
  EXPECT_THROW(WriteSlotMachineTables(bad), std::invalid_argument);
}

TEST(SlotMachineTables, TheLoaderReadsTheDataFolderOnceAndAMissingFileLeavesThemEmpty) {
  {
    TableFolder folder;
    ForgetSlotMachineTables();
    EXPECT_TRUE(SlotTables().Groups[0].Items.empty());
    EXPECT_TRUE(SlotTables().LuckyBox.empty());
    EXPECT_EQ(SlotTables().Kinds[0].Ticket, 0);
    // Read once: a file that appears later is not seen until forgotten.
    folder.Write(kSlotMachineFile, WriteSlotMachineTables(databuilder::StandardSlotMachineTables()));
    EXPECT_EQ(SlotTables().Kinds[0].Ticket, 0);
    ForgetSlotMachineTables();
    EXPECT_EQ(SlotTables().Kinds[0].Ticket, 58216);
    EXPECT_EQ(SlotTables().Groups[2].Items.size(), 32u);
    // A damaged file empties the tables again.
    SlotBytes cut = WriteSlotMachineTables(databuilder::StandardSlotMachineTables());
    cut.pop_back();
    folder.Write(kSlotMachineFile, cut);
    ForgetSlotMachineTables();
    EXPECT_EQ(SlotTables().Kinds[0].Ticket, 0);
  }
  ForgetSlotMachineTables();
}

}  // namespace
