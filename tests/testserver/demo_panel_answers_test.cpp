// The demo server's lines for the automation panel's requests.
#include <gtest/gtest.h>

#include <string>

#include "demo_panel_answers.h"
#include "net/protocol_profile.h"

namespace {

// Low byte first, so 500 in four bytes becomes F4 01 00 00. At most four bytes may be asked for,
// since a shift by 32 is undefined.
std::string PanelTestLe(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

// The whole request is 3 + 4 + 4 + 2 + 4 + 4 = 21 bytes, so the test's cut to 20 loses just the
// last byte of y.
std::string MapMove(uint32_t guard, int32_t position, uint16_t map, int32_t x, int32_t y) {
  return std::string{'\xC1', 3, 2} + PanelTestLe(guard, 4) + PanelTestLe(static_cast<uint32_t>(position), 4) +
         PanelTestLe(map, 2) + PanelTestLe(static_cast<uint32_t>(x), 4) + PanelTestLe(static_cast<uint32_t>(y), 4);
}

TEST(DemoAutoPanel, LinesOfMapMovesMoneyAndOtherRequests) {
  EXPECT_EQ(testserver::DemoAutoPanelLine(MapMove(protocol_profile::MoveMapMarker, 4, 1305, 160, -2)),
            "demo: map move (193/3/2): point 4 to map 1305 at 160,-2");
  EXPECT_EQ(testserver::DemoAutoPanelLine(MapMove(1, 4, 1305, 160, 150)), "demo: refused request 193: wrong guard");
  EXPECT_EQ(testserver::DemoAutoPanelLine(MapMove(protocol_profile::MoveMapMarker, 4, 1305, 160, 150).substr(0, 20))
                .rfind("demo: refused request 193", 0),
            0u);
  // Braces make a two-byte string of 73 and 2 here; parentheses would repeat one character 73
  // times.
  EXPECT_EQ(testserver::DemoAutoPanelLine(std::string{73, 2} + PanelTestLe(500, 4)), "demo: org money kind 2 amount 500");
  // The amount is read as signed, so all bits set prints as -1.
  EXPECT_EQ(testserver::DemoAutoPanelLine(std::string{73, 1} + PanelTestLe(0xFFFFFFFFu, 4)),
            "demo: org money kind 1 amount -1");
  EXPECT_EQ(testserver::DemoAutoPanelLine(std::string{'\xC1', 4, 2}), "");
  EXPECT_EQ(testserver::DemoAutoPanelLine(std::string()), "");
}

}  // namespace
