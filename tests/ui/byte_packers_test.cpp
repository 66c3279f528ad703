/*
 * Checks the helpers that turn 32-bit and 16-bit integers into little-endian byte strings and
 * back. One test sends each value through both writers and the reader; the other feeds the readers
 * strings shorter than the value and positions outside the string.
 */
#include "ui/byte_packers.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace {

TEST(BytePackers, LittleEndianBytes) {
  struct Case4 {
    int32_t v;
    std::string bytes;
  };
  // Strings with zero bytes are built with an explicit length, because a plain literal would end
  // at its first NUL.
  const Case4 four[] = {{0, std::string(4, '\0')},
                        {0x01020304, "\x04\x03\x02\x01"},
                        {-1, "\xFF\xFF\xFF\xFF"},
                        {INT32_MIN, std::string("\0\0\0\x80", 4)}};
  for (const auto& c : four) {
    EXPECT_EQ(IntToBytes4(c.v), c.bytes) << c.v;
    EXPECT_EQ(IntToRaw4(c.v), c.bytes) << c.v;
    EXPECT_EQ(Raw4ToInt(c.bytes), c.v) << c.v;
  }
  struct Case2 {
    int16_t v;
    std::string bytes;
  };
  const Case2 two[] = {{0, std::string(2, '\0')}, {0x0102, "\x02\x01"}, {-2, "\xFE\xFF"}};
  for (const auto& c : two) {
    EXPECT_EQ(SmallIntToBytes2(c.v), c.bytes) << c.v;
    EXPECT_EQ(WordToRaw2(static_cast<uint16_t>(c.v)), c.bytes) << c.v;
    EXPECT_EQ(Raw2ToWord(c.bytes), static_cast<uint16_t>(c.v)) << c.v;
  }
}

TEST(BytePackers, ReadersOfShortAndOutsideStrings) {
  EXPECT_EQ(Raw2ToWord("\xFF\xFF"), 65535);
  EXPECT_EQ(Raw2ToWord("\x07"), 7);  // a missing byte counts as 0
  EXPECT_EQ(Raw2ToWord(""), 0);
  EXPECT_EQ(Raw4ToInt("\x01\x02"), 0x0201);
  EXPECT_THROW(Raw4ToInt(""), RangeError);
  // Positions count from 1: position 2 reads 01 00 00 00, which is 1, while 0 and 7 lie outside
  // the six bytes.
  const std::string s("\xAA\x01\x00\x00\x00\x02", 6);
  EXPECT_EQ(RawAtToInt(s, 2), 1);
  EXPECT_EQ(RawAtToInt(s, 6), 2);  // the bytes after the end count as 0
  EXPECT_THROW(RawAtToInt(s, 0), RangeError);
  EXPECT_THROW(RawAtToInt(s, 7), RangeError);
  EXPECT_THROW(RawAtToInt("", 1), RangeError);
}

}  // namespace
