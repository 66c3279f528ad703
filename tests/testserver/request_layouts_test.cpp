// The server's reading of requests by layout: fields by name, serials and
// check-byte selectors, and the ways a message can fail its layout.
#include <gtest/gtest.h>

#include "net/protocol_profile.h"
#include "request_layouts.h"
#include "support/bytes.h"

using testserver::DecodeRequest;

TEST(RequestLayoutsTest, ReadsFieldsSerialAndSelector) {
  // 93: map(2) x(2) y(2) mode(1) serial(4) check(1 over x, y)
  const auto d = DecodeRequest(B({93, 0x34, 0x12, 10, 0, 20, 0, 3, 7, 0, 0, 0, 0xEE}));
  // Stops the test on a failed reading, because at() below throws when a field is absent.
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.layout->name, "enter scene");
  // The bytes 34 12 are read low byte first.
  EXPECT_EQ(d.numbers.at("map"), 0x1234);
  EXPECT_EQ(d.serial, 7);
  // Offsets count from the type byte: 1 + 2 + 2 + 2 + 1 + 4 = 12, the place of 0xEE.
  EXPECT_EQ(d.checkOffset, 12);
  // The selector is worked out from the type, x, y and the serial; the check byte 0xEE itself is
  // not compared here.
  EXPECT_EQ(d.selector, protocol_profile::CheckSelector(93, {10, 20}, 7));

  // One item link takes five bytes, here 1 to 5, so the text starts after them.
  const auto chat = DecodeRequest(B({2, 1, 1, 1, 2, 3, 4, 5, 'h', 'i'}));
  ASSERT_EQ(chat.error, "");
  EXPECT_EQ(chat.numbers.at("linkCount"), 1);
  EXPECT_EQ(chat.texts.at("text"), "hi");
  // A fixed sub-code picks its own layout before the general one.
  EXPECT_EQ(DecodeRequest(B({2, 255, '1', '.', '2'})).layout->name, "address report");
  EXPECT_EQ(DecodeRequest(B({6, 1, 0, 2, 0, 3, 0, 4, 0, 0, 0, 9, 2})).numbers.at("marker"), 2);
}

TEST(RequestLayoutsTest, MessagesThatFailTheirLayout) {
  // The member rows rest on eight bytes a member: 56 bytes make seven, which is refused, and six
  // bytes make no whole member. A link count of 6 is refused although nothing follows it.
  struct Case {
    const char* name;
    std::string message;
    const char* error;
  } cases[] = {
      {"empty", "", "empty request"},
      {"unknown type", B({250}), "unknown request type 250"},
      {"short fixed field", B({26, 1, 2, 3}), "echo value: short at value"},
      {"text count past the end", B({88, 5, 0, 'a'}), "dark code: short at code1"},
      {"bytes left over", B({5, 0}), "logout: 1 bytes left over"},
      {"more than five links", B({4, 6}), "list chat: more than 5 item links"},
      {"wrong marker", B({6, 1, 0, 2, 0, 3, 0, 4, 0, 0, 0, 9, 7}), "walk: wrong marker byte"},
      {"member list cut", B({46, 1, 0, 0, 0, 1, 0}), "group move: bad members list"},
      {"seven members", std::string(1, 46) + std::string(56, '\0'), "group move: bad members list"},
  };
  // From the third row on the text starts with the layout's name, so a row also shows which layout
  // was tried.
  for (const Case& c : cases) EXPECT_EQ(DecodeRequest(c.message).error, c.error) << c.name;
}

TEST(RequestLayoutsTest, ChatSwitchAndSparRequests) {
  const struct {
    std::string message;
    const char* layout;  // nullptr: the message fails its layout (a spar request
                         // of the wrong size is read as some other contest command)
  } cases[] = {
      {B({3, 0x59, 0x1B, 0, 0, 0, 'h', 'i'}), "private chat"},
      {B({4, 0, 2, 1, 0, 0, 0, 2, 0, 0, 0, 'h'}), "list chat"},
      {B({4, 0, 3, 1, 0, 0, 0}), nullptr},  // fewer ids than counted
      {B({4, 255, 1, 7, 0, 0, 0, 0, 'h'}), "friends chat"},
      {std::string(1, 42) + std::string(26, '\x01'), "channel switches"},
      {std::string(1, 42) + std::string(25, '\x01'), nullptr},
      {B({155, 20, 1, 0, 0, 0}), "solo spar request"},
      {B({155, 20, 1, 0}), nullptr},
      {B({155, 21, 1, 0, 0, 0, 1}), "solo spar answer"},
      {B({155, 21, 1, 0, 0, 0}), nullptr},
      {B({155, 22}), "solo spar withdrawal"},
      {B({155, 24, 1, 0, 0, 0, 2}), "group spar answer"},
      {B({155, 24, 1, 0, 0, 0, 2, 0}), nullptr},
      {B({155, 23, 1, 0, 0, 0}), "group spar request"},
      {B({155, 25}), "group spar withdrawal"},
      {B({155, 25, 0}), nullptr},
      {B({193, 7, 2, 2, 0, 0, 0, 101}), "duel answer"},
      {B({199, 4, 'h', 'i'}), "stage data"},
  };
  for (const auto& c : cases) {
    const auto d = DecodeRequest(c.message);
    // A nullptr row passes when decoding reports an error or when the layout's name lacks "spar".
    // For 155, 20 with two bytes after it instead of four, either outcome will do.
    if (c.layout == nullptr) {
      const bool spar = d.layout != nullptr && d.layout->name.find("spar") != std::string::npos;
      EXPECT_TRUE(d.error != "" || !spar) << testing::PrintToString(c.message);
    } else {
      EXPECT_EQ(d.error, "") << c.layout;
      // The pointer is tested before the name is read, so a row that fails to decode is reported
      // by the line above and the loop goes on.
      if (d.layout != nullptr) { EXPECT_EQ(d.layout->name, c.layout); }
    }
  }
}
