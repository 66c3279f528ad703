// The characters no name may hold.
#include "chars/name_chars.h"

#include <gtest/gtest.h>

namespace {

TEST(NameChars, ForbiddenBytesAndPairsByKind) {
  const struct {
    int32_t kind;
    uint8_t b1, b2;
    bool forbidden;
  } cases[] = {
      {1, 0x00, 0, true},     {1, 0x20, 0, true},     {1, 0x21, 0, false},  {1, 0x1F, 0, false},
      {1, 'a', 0, false},     {2, 0xA0, 0xFF, true},  {2, 0xA1, 0x40, true},  // first two of the list
      {2, 0xC8, 0x58, true},  {2, 0xFC, 0x61, true},  {2, 0xFD, 0x74, true},  // out of order at its end
      {2, 0xFF, 0xFF, true},  {2, 0xA3, 0xBB, true},  {2, 0xC7, 0x61, true},
      {2, 0xA1, 0x41, false}, {2, 0xFC, 0x62, false}, {2, 0xA4, 0x40, false}, {2, 0x00, 0x20, false},
      {1, 0xA1, 0x40, false},  // a pair asked as a single byte
      {2, 0x00, 0x00, false},  // a single byte asked as a pair
      {3, 0xA1, 0x40, false},  {0, 0x00, 0x00, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsBlankCode(c.kind, c.b1, c.b2), c.forbidden)
        << c.kind << " " << std::hex << int{c.b1} << " " << int{c.b2};
}

TEST(NameChars, ExactlySixtyPairs) {
  int count = 0;
  for (int lead = 0; lead < 256; ++lead)
    for (int trail = 0; trail < 256; ++trail)
      if (IsBlankCode(2, static_cast<uint8_t>(lead), static_cast<uint8_t>(trail))) ++count;
  EXPECT_EQ(count, 60);
}

}  // namespace
