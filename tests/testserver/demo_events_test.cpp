// The demo server's lines for the client's event requests, and the NPC it
// places.
#include <gtest/gtest.h>

#include "demo_events.h"
#include "net/protocol_profile.h"
#include "support/bytes.h"

namespace {

// A 107 request: sum, map 1000, serial, event, check byte, sign, total,
// condition 0, the effects (event 5 with effect 5 unless given).
std::string Report(uint32_t total, uint8_t event = 5, const std::vector<uint8_t>& effects = {5}) {
  std::string body = B({0xE8, 0x03, 1, 0, 0, 0, event, 0, 9, 1});
  for (int i = 0; i < 4; ++i) body += static_cast<char>(total >> (8 * i));
  body += B({1, 0, 0});
  for (uint8_t e : effects) body += B({e, 0});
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

// The server judges every report: a right one runs the effects it lists,
// everything else is refused with the event number alone, so that the
// client stops waiting and tries the object's next event.
TEST(DemoEventsTest, EveryReportIsAnsweredGrantedOnlyWithARightCheckValue) {
  const uint32_t five = protocol_profile::EventEffectCheckShare(5);
  const uint32_t twoEffects = protocol_profile::EventEffectCheckShare(2) + protocol_profile::EventEffectCheckShare(8);
  std::string damaged = Report(five);
  damaged[1] ^= 1;
  const struct {
    const char* what;
    std::string request;
    std::string answer;
  } cases[] = {
      {"granted", Report(five), B({5, 0, 0, 0, 5, 0})},
      {"two effects in their order", Report(twoEffects, 9, {8, 2}), B({9, 0, 0, 0, 8, 0, 2, 0})},
      {"no effects", Report(0, 9, {}), B({9, 0, 0, 0})},
      {"wrong check value", Report(five + 1), B({5, 0, 0, 0})},
      {"the wolf's fight", Report(protocol_profile::EventEffectCheckShare(6), testserver::DemoWolfEvent, {6}),
       B({testserver::DemoWolfEvent, 0, 0, 0})},
      {"damaged", damaged, B({0, 0, 0, 0})},
      {"an effect report needs no answer", B({111, 12, 0, 0, 0, 1, 0, 3, 0, 0, 0, 2, 0, 4, 2, 0}), ""},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(testserver::DemoEventAnswer(c.request), c.answer) << c.what;
}

}  // namespace
