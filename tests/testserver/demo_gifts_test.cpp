#include "demo_gifts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string B(int v) { return std::string(1, static_cast<char>(v)); }
std::string Le(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

TEST(DemoGifts, GiftRequestsArePrintedAndMalformedOnesSaidSo) {
  const struct {
    std::string request;
    std::string line;  // empty: not a gift
  } cases[] = {
      {B(128) + Le(40304, 2) + Le(0, 2) + B(200) + Le(2001, 4), "flower (128): item 40304 to 2001"},
      {B(128) + Le(40304, 2) + Le(0, 2) + B(200) + Le(2001, 3), "demo: malformed flower request (9 bytes)"},
      {B(152) + B(1) + Le(2002, 4) + Le(40497, 2) + "ab      ",
       "sky lantern (152/1): item 40497 to 2002 subject \"ab      \""},
      {B(152) + B(1) + Le(2002, 4), "demo: malformed sky-lantern request (6 bytes)"},
      {B(152) + B(14) + Le(1, 4), ""},
      {B(2) + B(11) + B(0) + Le(2001, 4) + "words", "flower words (2/11): to 2001: words"},
      {B(2) + B(13) + B(0) + Le(1001, 4), "lantern wish (2/13): to 1001: "},
      {B(2) + B(13) + B(6) + Le(1001, 4), "demo: malformed lantern wish (2/13)"},
      {B(2) + B(1) + B(0) + "hello", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(testserver::DemoGiftLine(c.request), c.line);
  }
}

TEST(DemoGifts, AnInvitationOfADemoCharacterFormsTheParty) {
  const std::string formed = Le(1001, 4) + Le(testserver::DemoPartyId, 2);
  EXPECT_EQ(testserver::DemoPartyAnswer(B(44) + Le(2001, 4)), formed + testserver::DemoPartyName);
  EXPECT_EQ(testserver::DemoPartyAnswer(B(38) + "team"), formed + "team");
  EXPECT_EQ(testserver::DemoPartyAnswer(B(44) + Le(7777, 4)), "") << "not a demo character";
  EXPECT_EQ(testserver::DemoPartyAnswer(B(44) + Le(2001, 3)), "");
  EXPECT_EQ(testserver::DemoPartyAnswer(B(38)), "");
}

}  // namespace
