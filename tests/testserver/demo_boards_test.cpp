// The demo's ranking board and the pictures its windows draw.
#include "demo_boards.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/mir_billboard.h"
#include "widget_pictures.h"

namespace {

// The payload's first byte is the board number that RankingBoardTitle turns into the title, and
// the entries start at the second byte. The assertion that the payload is not empty has to come
// before payload[0] is read.
TEST(DemoBoards, TenNamedEntriesWithFallingValues) {
  const std::string payload = testserver::DemoBoardPayload(testserver::DemoEntryBoard);
  ASSERT_FALSE(payload.empty());
  std::string title;
  ASSERT_TRUE(RankingBoardTitle(static_cast<uint8_t>(payload[0]), title));
  EXPECT_EQ(title, "十大高手");
  const auto entries = ParseRankingEntries(std::string_view(payload).substr(1));
  EXPECT_EQ(entries[0].Name, "demo");
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_FALSE(entries[i].Name.empty()) << i;
    EXPECT_GT(entries[i].Value, 0) << i;
    if (i > 0) { EXPECT_LT(entries[i].Value, entries[i - 1].Value) << i; }
  }
  // Nothing is left after the tenth entry.
  size_t length = 1;
  // An entry takes nine bytes besides its name, so "demo" adds 1 + 4 + 8 = 13; length starts at 1
  // for the board byte.
  for (const auto& e : entries) length += 1 + e.Name.size() + 8;
  EXPECT_EQ(payload.size(), length);
}

TEST(DemoBoards, TheDemoHoldsThePicturesOfTheToolkitWindows) {
  std::set<std::string> names;
  for (const auto& p : databuilder::ToolkitWindowPictures()) {
    EXPECT_EQ(p.pixels.size(), static_cast<size_t>(p.width) * p.height) << p.name;
    // The set folds repeated names together, so a count of 1 below proves a picture is present,
    // not that it is listed once.
    names.insert(p.name);
  }
  for (const char* key : {"ten001", "add010", "cls002", "ash002", "ivt005", "qel001", "ash011",
                          "npg001", "npg002", "tab001", "tab004", "tab001s", "tab004s", "vscrBG1"})
    EXPECT_EQ(names.count(key), 1u) << key;
}

}  // namespace
