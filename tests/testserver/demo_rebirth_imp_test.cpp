// The demo server's answers to the rebirth pill and the pet imp: what each
// request brings, whether it is handled, and the refusal of damaged ones.
#include "demo_rebirth_imp_answers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "demo_rebirth_imp.h"

namespace {

using testserver::DemoRebirthImpRequestAnswer;

std::string B(int v) { return std::string(1, static_cast<char>(v)); }

TEST(DemoRebirthImp, AnswersFollowTheRequest) {
  const std::string pill = B(11) + B(databuilder::kDemoRebirthPill & 0xFF) + B(databuilder::kDemoRebirthPill >> 8);
  const std::string seven(7, '\x14');
  const struct {
    const char* what;
    std::string request;
    bool handled;
    std::vector<std::pair<uint8_t, std::string>> messages;
  } cases[] = {
      // The pill's use keeps its usual answer: not handled here.
      {"pill", pill + B(0) + B(0) + B(1) + B(1), false, {{176, B(5) + testserver::DemoRebirthAttributes()}}},
      {"other item", B(11) + B(1) + B(2) + B(0) + B(0), false, {}},
      {"attributes", B(141) + seven + B(2), true, {{176, B(6) + B(3)}}},
      {"attributes cut short", B(141) + seven, true, {{176, B(6) + B(2)}}},
      {"renamed", B(151) + B(42) + "imp", true, {{183, B(51) + "imp"}}},
      {"name too long", B(151) + B(40) + std::string(11, 'a'), true, {}},
      {"released", B(151) + B(41), true, {}},
      {"fed", B(151) + B(43) + B(0xBB) + B(0xB3) + B(1) + B(0) + B(1), true, {{183, B(50) + B(3) + B(24)}}},
      {"feed damaged", B(151) + B(43) + B(1), true, {}},
      {"another pet request", B(151) + B(8) + "x", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto a = DemoRebirthImpRequestAnswer(c.request);
    EXPECT_EQ(a.handled, c.handled);
    EXPECT_EQ(a.messages, c.messages);
  }
}

TEST(DemoRebirthImp, ANewImpGetsItsNameAndValues) {
  const auto a = DemoRebirthImpRequestAnswer(B(151) + B(40) + "imp");
  ASSERT_EQ(a.messages.size(), 7u);
  EXPECT_EQ(a.messages[0].second, B(51) + "imp");
  // Every value message carries its selector 1..6 once.
  std::string selectors;
  for (size_t i = 1; i < a.messages.size(); ++i) {
    EXPECT_EQ(a.messages[i].first, 183);
    selectors += a.messages[i].second.substr(1, 1);
  }
  std::sort(selectors.begin(), selectors.end());
  EXPECT_EQ(selectors, "\x01\x02\x03\x04\x05\x06");
  EXPECT_EQ(a.line, "imp name (151/40): imp");
}

}  // namespace
