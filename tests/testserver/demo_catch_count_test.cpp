// The demo server's line for the catching game's guarded count.
#include <gtest/gtest.h>

#include "demo_catch_count.h"
#include "net/protocol_profile.h"
#include "support/bytes.h"

TEST(DemoCatchCountTest, TheCountIsUnmaskedWithTheKeyItCarries) {
  const auto guarded = [](uint8_t key, uint16_t count) {
    // The key is added before the mask is applied, and the sum may carry into the high byte: key
    // 240 with count 30 gives 270, or 0x10E. The word then goes out low byte first.
    const auto word = static_cast<uint16_t>((count + key) ^ protocol_profile::CatchCountMask);
    return B({152, 163, key, word & 0xFF, word >> 8});
  };
  // A short message of type 152/163 is refused aloud; another sub-code, a lone type byte or an
  // empty message gives an empty line.
  const struct {
    std::string message;
    std::string line;
  } cases[] = {
      {guarded(0, 0), "catch count 0"},
      {guarded(17, 28), "catch count 28"},
      {guarded(240, 30), "catch count 30"},
      {B({152, 163, 1, 2}), "catch count refused: 4 bytes"},
      {B({152, 162, 1, 2, 3}), ""},
      {B({152}), ""},
      {std::string(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(testserver::DemoCatchCountLine(c.message), c.line);
}
