/*
 * Builds gift and party requests byte by byte and checks the demo server's handling of them. Gift
 * requests become a printed line, which is empty for requests that are no gift. Party requests
 * become a message type and payload, where type 0 with an empty payload stands for no answer.
 */
#include "demo_gifts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string GiftBT(int v) { return std::string(1, static_cast<char>(v)); }
// Writes the low n bytes of v, lowest first; asking for 3 bytes of an id is how the cases below
// cut a request short.
std::string GiftLeT(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

TEST(DemoGifts, GiftRequestsArePrintedAndMalformedOnesSaidSo) {
  // A flower request is 1 + 2 + 2 + 1 + 4 = 10 bytes, so one with a three-byte id is malformed at
  // 9. For 2/13 the third byte must be 0, while empty words are accepted.
  const struct {
    std::string request;
    std::string line;  // empty: not a gift
  } cases[] = {
      {GiftBT(128) + GiftLeT(40304, 2) + GiftLeT(0, 2) + GiftBT(200) + GiftLeT(2001, 4), "flower (128): item 40304 to 2001"},
      {GiftBT(128) + GiftLeT(40304, 2) + GiftLeT(0, 2) + GiftBT(200) + GiftLeT(2001, 3), "demo: malformed flower request (9 bytes)"},
      {GiftBT(152) + GiftBT(1) + GiftLeT(2002, 4) + GiftLeT(40497, 2) + "ab      ",
       "sky lantern (152/1): item 40497 to 2002 subject \"ab      \""},
      {GiftBT(152) + GiftBT(1) + GiftLeT(2002, 4), "demo: malformed sky-lantern request (6 bytes)"},
      {GiftBT(152) + GiftBT(14) + GiftLeT(1, 4), ""},
      {GiftBT(2) + GiftBT(11) + GiftBT(0) + GiftLeT(2001, 4) + "words", "flower words (2/11): to 2001: words"},
      {GiftBT(2) + GiftBT(13) + GiftBT(0) + GiftLeT(1001, 4), "lantern wish (2/13): to 1001: "},
      {GiftBT(2) + GiftBT(13) + GiftBT(6) + GiftLeT(1001, 4), "demo: malformed lantern wish (2/13)"},
      {GiftBT(2) + GiftBT(1) + GiftBT(0) + "hello", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(testserver::DemoGiftLine(c.request), c.line);
  }
}

TEST(DemoGifts, ANewPartyIsFormedAndARecruitedDemoCharacterJoinsIt) {
  using Answer = std::pair<uint8_t, std::string>;
  // The own id comes from the caller, so 1001 and 1234 must each show up in the answer to a new
  // party. A recruit's answer carries the recruited id before the own one.
  const struct {
    const char* what;
    std::string request;
    int32_t own;
    Answer answer;
  } cases[] = {
      {"a new party", GiftBT(38) + "team", 1001, {42, GiftLeT(1001, 4) + GiftLeT(testserver::DemoPartyId, 2) + "team"}},
      {"a created character's party", GiftBT(38) + "team", 1234,
       {42, GiftLeT(1234, 4) + GiftLeT(testserver::DemoPartyId, 2) + "team"}},
      {"a party without a name", GiftBT(38), 1001, {0, ""}},
      {"柳青 recruited", GiftBT(44) + GiftLeT(2001, 4), 1001, {47, GiftBT(1) + GiftLeT(2001, 4) + GiftLeT(1001, 4)}},
      {"not a demo character", GiftBT(44) + GiftLeT(7777, 4), 1001, {0, ""}},
      {"a cut id", GiftBT(44) + GiftLeT(2001, 3), 1001, {0, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(testserver::DemoPartyAnswer(c.request, c.own), c.answer);
  }
}

}  // namespace
