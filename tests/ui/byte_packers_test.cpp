#include "ui/byte_packers.h"

#include <gtest/gtest.h>

namespace {

TEST(BytePackers, LittleEndianBytes) {
  struct Case4 {
    int32_t v;
    std::string bytes;
  };
  const Case4 four[] = {{0, std::string(4, '\0')},
                        {0x01020304, "\x04\x03\x02\x01"},
                        {-1, "\xFF\xFF\xFF\xFF"},
                        {INT32_MIN, std::string("\0\0\0\x80", 4)}};
  for (const auto& c : four) EXPECT_EQ(IntToBytes4(c.v), c.bytes) << c.v;
  struct Case2 {
    int16_t v;
    std::string bytes;
  };
  const Case2 two[] = {{0, std::string(2, '\0')}, {0x0102, "\x02\x01"}, {-2, "\xFE\xFF"}};
  for (const auto& c : two) EXPECT_EQ(SmallIntToBytes2(c.v), c.bytes) << c.v;
}

}  // namespace
