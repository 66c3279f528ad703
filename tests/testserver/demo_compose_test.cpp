// The demo server's lines for the command bar's and the composing window's
// requests: an emotion names its kind and target, a misshapen compose is
// refused, and other types are not its business.
#include "demo_compose.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ComposeTestLe32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

TEST(DemoCompose, LinesOfEmotionsComposesAndOtherRequests) {
  const std::string emotion = std::string(1, '\x11') + ComposeTestLe32(7000) + '\x03' + ComposeTestLe32(1001);
  EXPECT_EQ(testserver::DemoCommandRequestLine(emotion), "demo: emotion (17): 3 toward 7000");
  const std::string air = std::string(1, '\x11') + ComposeTestLe32(0) + '\x05';
  EXPECT_EQ(testserver::DemoCommandRequestLine(air), "demo: emotion (17): 5 toward 0");
  EXPECT_EQ(testserver::DemoCommandRequestLine(std::string("\x1b\x01", 2)).rfind("demo: refused request 27", 0), 0u);
  EXPECT_EQ(testserver::DemoCommandRequestLine(std::string("\x30\x01", 2)), "");
  EXPECT_EQ(testserver::DemoCommandRequestLine(std::string()), "");
}

}  // namespace
