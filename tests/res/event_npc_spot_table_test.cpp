// The event NPC spot file: exactly 261 records of 8 bytes, read once from
// the data folder; any other size is refused whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "res/event_npc_spot_table.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"

namespace {

// Sets the first, second and last records and leaves the others zero, which stands for an empty
// record.
EventNpcSpotTable SampleSpots() {
  EventNpcSpotTable spots{};
  spots[0] = {1000, 1488, 288};
  spots[1] = {4000, 10, 20};
  spots[260] = {-1, 65535, 1};
  return spots;
}

TEST(EventNpcSpotTableTest, WriterAndReaderAgree) {
  const std::vector<uint8_t> bytes = WriteEventNpcSpots(SampleSpots());
  // 261 records of 8 bytes make 2088 bytes.
  ASSERT_EQ(bytes.size(), kEventNpcSpotCount * kEventNpcSpotSize);
  EventNpcSpotTable read{};
  std::string error;
  ASSERT_TRUE(ReadEventNpcSpots(bytes.data(), bytes.size(), read, error)) << error;
  EXPECT_EQ(read[1].Map, 4000);
  EXPECT_EQ(read[1].X, 10);
  EXPECT_EQ(read[1].Y, 20);
  // The map number is signed and the coordinates are unsigned 16-bit: -1 and 65535 would come back
  // changed if either were read the other way.
  EXPECT_EQ(read[260].Map, -1);
  EXPECT_EQ(read[260].X, 65535);
}

TEST(EventNpcSpotTableTest, AnyOtherSizeIsRefusedAndLeavesTheTable) {
  std::vector<uint8_t> bytes = WriteEventNpcSpots(SampleSpots());
  struct Case {
    const char* name;
    size_t size;
  };
  // The extra byte makes the buffer 2089 long, and the sizes below count from there: minus 9 is
  // 2080, or 260 records, and minus 2 is 2087.
  bytes.push_back(0);
  for (const Case& c : {Case{"empty", 0}, Case{"one record short", bytes.size() - 9}, Case{"one byte short", bytes.size() - 2},
                        Case{"one byte over", bytes.size()}}) {
    EventNpcSpotTable out{};
    // A marker in the output shows that a refused read writes nothing into the caller's table.
    out[5] = {7, 7, 7};
    std::string error;
    EXPECT_FALSE(ReadEventNpcSpots(bytes.data(), c.size, out, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(out[5].Map, 7) << c.name;
  }
  EventNpcSpotTable out{};
  std::string error;
  // The size is right here, so only the null pointer can cause the refusal.
  EXPECT_FALSE(ReadEventNpcSpots(nullptr, kEventNpcSpotCount * kEventNpcSpotSize, out, error));
}

TEST(EventNpcSpotTableTest, TheFileIsReadOnceFromTheDataFolder) {
  TempDir dir;
  const std::string saved = DataDir;
  DataDir = dir.path().string() + "/";
  std::filesystem::create_directories(dir.path() / "dat");
  const auto write = [&](const std::vector<uint8_t>& bytes) {
    std::ofstream(dir.path() / "dat" / "EventNpcSpot.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  // No file: no position has a spot.
  ForgetEventNpcSpots();
  // Positions count from 1, which leaves 0 free to mean that no spot was found.
  EXPECT_EQ(FindEventNpcSpot(1488, 288), 0);
  EXPECT_EQ(EventNpcSpotAt(0), nullptr);
  // 262 is one past the last of the 261 positions.
  EXPECT_EQ(EventNpcSpotAt(262), nullptr);

  EventNpcSpotTable spots = SampleSpots();
  spots[7] = {1000, 1488, 288};  // a later spot at the same place is never found
  write(WriteEventNpcSpots(spots));
  ForgetEventNpcSpots();
  // Records 0 and 7 share this place; the search returns the first, record 0, as position 1.
  EXPECT_EQ(FindEventNpcSpot(1488, 288), 1);
  EXPECT_EQ(FindEventNpcSpot(10, 20), 2);
  EXPECT_EQ(FindEventNpcSpot(0, 0), 0) << "empty records stand for no spot";
  ASSERT_NE(EventNpcSpotAt(2), nullptr);
  EXPECT_EQ(EventNpcSpotAt(2)->Map, 4000);
  // Read once: a changed file is not seen until the table is forgotten.
  write({1, 2, 3});
  EXPECT_EQ(FindEventNpcSpot(10, 20), 2);
  ForgetEventNpcSpots();
  EXPECT_EQ(FindEventNpcSpot(10, 20), 0) << "a refused file finds nothing";
  // Dropped before DataDir is restored, so the next lookup reads from the proper folder instead of
  // reusing this test's result.
  ForgetEventNpcSpots();
  DataDir = saved;
}

}  // namespace
