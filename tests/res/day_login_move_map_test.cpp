/*
 * Checks the daily login reward table and the map-move table by writing files with databuilder,
 * loading them and comparing each field. Both loaders report a missing file through a message,
 * which the tests catch with a ScopedMessageSink, and raise ReadError for a damaged one. The files
 * live in a TableFolder, which must exist for as long as a load runs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/errors.h"
#include "platform/show_message.h"
#include "res/day_login_items.h"
#include "res/move_map_table.h"
#include "table_fixture.h"

namespace {

// Fills the first and third reward and leaves the second at its default, so a reader that mixes up
// the slots is noticed. Day(2, 48000, 3) gives {48000, 3} and {48002, 65535}. The cast is needed
// because item + 2 is an int and braces refuse to narrow it.
DayLoginItemRecord Day(int32_t day, uint16_t item = 0, uint16_t count = 0) {
  DayLoginItemRecord r;
  r.Day = day;
  r.Rewards[0] = {item, count};
  r.Rewards[2] = {static_cast<uint16_t>(item + 2), 65535};
  return r;
}

// The negative case shows that the highest day is taken from the records and not from a starting
// value of 0: -5 and -2 give -2. Only an empty table falls back to 0.
TEST(DayLoginItems, HighestDayAndLookUp) {
  struct Case {
    const char* what;
    std::vector<DayLoginItemRecord> records;
    int32_t maxKey;
  };
  const Case cases[] = {
      {"days 1, 7, 3", {Day(1), Day(7), Day(3)}, 7},
      {"empty", {}, 0},
      {"only day 0", {Day(0)}, 0},
      {"negative days", {Day(-5), Day(-2)}, -2},
  };
  for (const Case& c : cases) {
    TableFolder folder;
    folder.Write("dat\\DayLoginItem.dat", databuilder::DayLoginItemFile(c.records));
    TDayLoginItemTBManager t;
    ASSERT_TRUE(t.LoadFromFile(DataDir + "dat\\DayLoginItem.dat")) << c.what;
    EXPECT_EQ(t.MaxKey(), c.maxKey) << c.what;
    EXPECT_EQ(t.Count(), static_cast<int32_t>(c.records.size())) << c.what;
    EXPECT_EQ(t.FindByKey(0), nullptr) << c.what;  // even when a record has day 0
  }
}

TEST(DayLoginItems, ReadsBackEveryField) {
  TableFolder folder;
  // Item 48000 and count 65535 do not fit a signed 16-bit field, and day 2 appears twice to test
  // which record the lookup returns.
  const std::vector<DayLoginItemRecord> records = {Day(2, 48000, 3), Day(5, 1, 65535), Day(2, 9, 9)};
  folder.Write("dat\\DayLoginItem.dat", databuilder::DayLoginItemFile(records));
  TDayLoginItemTBManager t;
  // The path is given without DataDir here and with it in other tests; the loader accepts both.
  ASSERT_TRUE(t.LoadFromFile("dat\\DayLoginItem.dat"));
  ASSERT_EQ(t.Count(), 3);
  for (size_t i = 0; i < records.size(); ++i) {
    const auto& got = t.Records()[i];
    EXPECT_EQ(got.Day, records[i].Day);
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(got.Rewards[k].ItemId, records[i].Rewards[k].ItemId);
      EXPECT_EQ(got.Rewards[k].Count, records[i].Rewards[k].Count);
    }
  }
  ASSERT_NE(t.FindByKey(2), nullptr);
  EXPECT_EQ(t.FindByKey(2)->Rewards[0].ItemId, 48000);  // the first with that day
  EXPECT_EQ(t.FindByKey(3), nullptr);
}

TEST(DayLoginItems, MissingAndBadFiles) {
  TableFolder folder;
  TDayLoginItemTBManager t;
  std::vector<std::string> shown;
  {
    // The sink is limited to this block, so only the message for the missing file is collected.
    ScopedMessageSink sink([&](const std::string& text) { shown.push_back(text); });
    EXPECT_FALSE(t.LoadFromFile(DataDir + "dat\\DayLoginItem.dat"));
  }
  EXPECT_EQ(shown, std::vector<std::string>{"DayLoginItem.Dat Not Found"});
  auto bytes = databuilder::DayLoginItemFile({Day(1), Day(2)});
  // One byte less damages only the second record, yet the first is not kept either: the count
  // stays 0.
  bytes.resize(bytes.size() - 1);
  folder.Write("dat\\DayLoginItem.dat", bytes);
  EXPECT_THROW(t.LoadFromFile(DataDir + "dat\\DayLoginItem.dat"), ReadError);
  EXPECT_EQ(t.Count(), 0);
}

TEST(DayLoginItems, SplitWord) {
  uint8_t low = 0, high = 0;
  // 0x0107 splits into low byte 7 and high byte 1.
  TDayLoginItemTBManager::SplitWord(0x0107, low, high);
  EXPECT_EQ(low, 7);
  EXPECT_EQ(high, 1);
  TDayLoginItemTBManager::SplitWord(0xFF00, low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 0xFF);
}

// The index is 77 in every record, whatever its position, so reading it back proves that the
// stored value is returned and not the row number.
MoveMapRecord Place(uint8_t heading, std::string name, int32_t a, int32_t b, int32_t c) {
  MoveMapRecord r;
  r.HeadingFlag = heading;
  r.RecordIndex = 77;
  r.PlaceName = std::move(name);
  r.Destination1 = a;
  r.Destination2 = b;
  r.Destination3 = c;
  return r;
}

TEST(MoveMapTable, ReadsBackAndLocalizesNames) {
  TableFolder folder;
  const std::vector<MoveMapRecord> records = {Place(1, "地图1", 0, 0, 0),
                                              Place(0, "地图2", 1001, -1, 2147483647),
                                              Place(0, std::string(255, 'z'), 3, 4, 5)};
  folder.Write("dat\\PlugIn_MoveMap.dat", databuilder::MoveMapFile(records));
  TPlugIn_Common t;
  t.LoadFromFile(DataDir + "dat\\PlugIn_MoveMap.dat");
  ASSERT_EQ(t.Count(), 3);
  for (size_t i = 0; i < records.size(); ++i) {
    const auto& got = t.Records()[i];
    EXPECT_EQ(got.HeadingFlag, records[i].HeadingFlag);
    EXPECT_EQ(got.RecordIndex, 77);
    EXPECT_EQ(got.PlaceName, records[i].PlaceName);
    EXPECT_EQ(got.Destination1, records[i].Destination1);
    EXPECT_EQ(got.Destination2, records[i].Destination2);
    EXPECT_EQ(got.Destination3, records[i].Destination3);
  }
  // A localizer that lengthens names: the result is cut to 255 bytes.
  t.LoadFromFile("dat\\PlugIn_MoveMap.dat",
                 [](std::string_view s) { return "<" + std::string(s) + ">"; });
  EXPECT_EQ(t.Records()[1].PlaceName, "<地图2>");
  // The 255 letters plus two brackets make 257 bytes; the cut drops the closing bracket and one
  // letter from the end.
  EXPECT_EQ(t.Records()[2].PlaceName.size(), 255u);
  EXPECT_EQ(t.Records()[2].PlaceName.front(), '<');
}

TEST(MoveMapTable, MissingFileKeepsTheTableAndBadFileRaises) {
  TableFolder folder;
  folder.Write("dat\\PlugIn_MoveMap.dat", databuilder::MoveMapFile({Place(1, "a", 1, 2, 3)}));
  TPlugIn_Common t;
  t.LoadFromFile("dat\\PlugIn_MoveMap.dat");
  ASSERT_EQ(t.Count(), 1);
  std::vector<std::string> shown;
  {
    ScopedMessageSink sink([&](const std::string& text) { shown.push_back(text); });
    t.LoadFromFile("dat\\Missing.dat");
  }
  EXPECT_EQ(t.Count(), 1);
  // The message carries the table's fixed file name, not the name that was asked for.
  EXPECT_EQ(shown, std::vector<std::string>{"PlugIn_MoveMap.dat Not Found"});
  std::vector<uint8_t> announcesTwo = databuilder::MoveMapFile({Place(1, "a", 1, 2, 3)});
  // The file now announces two records but holds one, so reading runs out of bytes.
  announcesTwo[0] = 2;
  folder.Write("dat\\PlugIn_MoveMap.dat", announcesTwo);
  EXPECT_THROW(t.LoadFromFile("dat\\PlugIn_MoveMap.dat"), ReadError);
  // The record from the earlier load survives, so a failed read must not touch the table before it
  // has succeeded.
  EXPECT_EQ(t.Count(), 1);
}

}  // namespace

namespace {

// A file cut inside its last record is refused with an error naming it.
TEST(TableFiles, TruncatedFilesAreRefusedNamingTheFile) {
  struct Case {
    const char* path;
    std::vector<uint8_t> bytes;
    // A callable lets two unrelated loaders share one loop. The lambdas hold references to days
    // and moves, which are therefore declared before the cases.
    std::function<void()> load;
  };
  // Takes the bytes by value, so shortening them leaves the caller's data alone.
  auto cut = [](std::vector<uint8_t> b) {
    b.pop_back();
    return b;
  };
  TDayLoginItemTBManager days;
  TPlugIn_Common moves;
  const Case cases[] = {
      {"dat\\DayLoginItem.dat", cut(databuilder::DayLoginItemFile({Day(1)})),
       [&] { days.LoadFromFile("dat\\DayLoginItem.dat"); }},
      {"dat\\PlugIn_MoveMap.dat", cut(databuilder::MoveMapFile({Place(1, "a", 1, 2, 3)})),
       [&] { moves.LoadFromFile("dat\\PlugIn_MoveMap.dat"); }},
  };
  for (const Case& c : cases) {
    TableFolder folder;
    folder.Write(c.path, c.bytes);
    try {
      c.load();
      ADD_FAILURE() << c.path << ": no error";
    } catch (const ReadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
      // Each file has a single record and it is the one cut, so the number of whole records is 0.
      EXPECT_NE(std::string(e.what()).find("holds only 0"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
