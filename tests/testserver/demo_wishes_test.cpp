/*
 * Compares the demo's ticker, wish-light and wish-answer messages with the expected bytes.
 * Messages come as pairs of type and payload, and no state passes between the calls.
 */
#include "demo_wishes.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoWishes, TickerNoticeLightsAndAnswers) {
  const auto ticker = testserver::DemoTickerMessages();
  ASSERT_EQ(ticker.size(), 1u);
  EXPECT_EQ(ticker[0].first, 188);
  EXPECT_EQ(ticker[0].second[0], 66);

  const auto lights = testserver::DemoWishLightMessages();
  ASSERT_EQ(lights.size(), 2u);
  EXPECT_EQ(lights[0].second, std::string("\x4d\x01", 2));
  EXPECT_EQ(lights[1].second[0], 75);

  const struct {
    std::string request;
    std::string answer;  // empty: none
  } cases[] = {
      {std::string("\x9e\x3f\x07", 3), std::string("\x4c\x07", 2)},
      {std::string("\x9e\x3e\x07", 3) + "ok", std::string("\x4a\xe9\x03\x00\x00\x07", 6) + "ok"},
      {std::string("\x9e\x3f", 2), ""},
      {std::string("\x9d\x3f\x07", 3), ""},
      {std::string("\x9e\x40\x07", 3), ""},
  };
  for (const auto& c : cases) {
    // For the 0x3E request the id 1001 (0x03E9) is expected low byte first, as E9 03 00 00, before
    // the echoed 07 and the text.
    const auto answer = testserver::DemoWishAnswer(c.request, 1001);
    if (c.answer.empty()) {
      EXPECT_TRUE(answer.empty());
      continue;
    }
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].first, 188);
    EXPECT_EQ(answer[0].second, c.answer);
  }
}

}  // namespace
