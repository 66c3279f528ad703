// The demo server's lines for the client's event requests, and the NPC it
// places.
#include <gtest/gtest.h>

#include "demo_events.h"
#include "net/protocol_profile.h"
#include "support/bytes.h"

namespace {

// A 107 request: sum, map 1000, serial, event 5, check byte, sign, total,
// condition 0, effect 5.
std::string Report(uint32_t total) {
  std::string body = B({0xE8, 0x03, 1, 0, 0, 0, 5, 0, 9, 1});
  for (int i = 0; i < 4; ++i) body += static_cast<char>(total >> (8 * i));
  body += B({1, 0, 0, 5, 0});
  uint32_t sum = 0;
  for (unsigned char c : body) sum += c;
  std::string m = B({107});
  for (int i = 0; i < 4; ++i) m += static_cast<char>(sum >> (8 * i));
  return m + body;
}

TEST(DemoEventsTest, ReportLinesSayWhetherTheCheckValueIsRight) {
  const uint32_t right = protocol_profile::EventEffectCheckShare(5);
  EXPECT_EQ(testserver::DemoEventRequestLine(Report(right)),
            "event report (107): map 1000 event 5 conditions 0 effects 5 check value " + std::to_string(right) +
                " right");
  EXPECT_EQ(testserver::DemoEventRequestLine(Report(right + 1)),
            "event report (107): map 1000 event 5 conditions 0 effects 5 check value " + std::to_string(right + 1) +
                " WRONG, expected " + std::to_string(right));
  std::string damaged = Report(right);
  damaged[1] ^= 1;
  EXPECT_EQ(testserver::DemoEventRequestLine(damaged), "map event request refused: map event report: wrong sum");
  EXPECT_EQ(testserver::DemoEventRequestLine(B({111, 12, 0, 0, 0, 1, 0, 3, 0, 0, 0, 2, 0, 4, 2, 0})),
            "event effect (111): map 1 event 2 effect 2");
  EXPECT_EQ(testserver::DemoEventRequestLine(B({36, 5, 2})), "");
  EXPECT_EQ(testserver::DemoEventRequestLine(""), "");
}

}  // namespace
