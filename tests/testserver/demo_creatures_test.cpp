// The demo server's answers to the creature requests: an engage request is
// answered with the chase of the own character, a release with idle.
#include <gtest/gtest.h>

#include "demo_creatures.h"
#include "script.h"

namespace {

std::string OwnIdBytes() {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((testserver::DemoOwnId >> (8 * i)) & 0xFF));
  return s;
}

TEST(DemoCreatures, EngageIsAnsweredWithTheChaseAndReleaseWithIdle) {
  const struct {
    std::string request;
    std::string answer;
  } cases[] = {
      {std::string("\x82\x05\x01", 3), std::string("\x05\x01\x01", 3) + OwnIdBytes()},
      {std::string("\x83\x05\x01", 3), std::string("\x05\x01\x03", 3) + OwnIdBytes()},
      {std::string("\x82\x05", 2), ""},
      {std::string("\x84\x05\x01", 3), ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(testserver::DemoCreatureAnswer(c.request), c.answer) << c.request.size();
}

}  // namespace
