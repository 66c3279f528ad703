/*
 * Checks the conversions between numbers and byte strings, least significant byte first, and the
 * helpers that copy or take raw bytes. Conversions are tried in both directions, with short or
 * empty input split into two groups: some readers treat missing bytes as zero, others raise
 * RangeError. The flagged form and TakeBytes have their own limits and error cases.
 */
#include "res/byte_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "platform/errors.h"
#include "support/bytes.h"

TEST(ByteConversionTest, IntegersToLittleEndianBytes) {
  EXPECT_EQ(WordToBytes(0x1234), B({0x34, 0x12}));
  EXPECT_EQ(IntToBytes(0x12345678), B({0x78, 0x56, 0x34, 0x12}));
  EXPECT_EQ(IntToBytes(static_cast<uint32_t>(-1)), B({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Int64ToBytes(-2), B({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Int64ToBytes(0x0102030405060708LL), B({8, 7, 6, 5, 4, 3, 2, 1}));
  // 1.0 is 0x3FF0000000000000 as an IEEE double, so its two nonzero bytes come last.
  EXPECT_EQ(DoubleToBytes(1.0), B({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST(ByteConversionTest, BytesToIntegers) {
  EXPECT_EQ(BytesToWord(B({0x34, 0x12})), 0x1234);
  // Positions count from 1, so 2 means the second byte.
  EXPECT_EQ(BytesToWordAt(B({0, 0x34, 0x12}), 2), 0x1234);
  EXPECT_EQ(BytesToInt32(B({0xFF, 0xFF, 0xFF, 0xFF})), -1);
  // Bytes after the fourth are ignored.
  EXPECT_EQ(BytesToInt32(B({0x78, 0x56, 0x34, 0x12, 0x99})), 0x12345678);
  EXPECT_EQ(StrToInt32LE(B({0x00, 0x00, 0x00, 0x80})), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(BytesToSmallInt(B({0xFE, 0xFF})), -2);
  EXPECT_EQ(BytesToInt64(B({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})), -2);
  EXPECT_EQ(BytesToDouble(DoubleToBytes(-2.5)), -2.5);
}

TEST(ByteConversionTest, ShortStringsReadMissingBytesAsZero) {
  // The missing high byte is zero, so the result is 255 and not -1.
  EXPECT_EQ(BytesToSmallInt(B({0xFF})), 0xFF);
  EXPECT_EQ(BytesToSmallInt(""), 0);
  EXPECT_EQ(BytesToInt64(B({1, 2})), 0x0201);
  EXPECT_EQ(BytesToDouble(""), 0.0);
}

TEST(ByteConversionTest, ReadsOutsideTheStringRaiseRangeError) {
  EXPECT_THROW(BytesToInt32(B({1, 2, 3})), RangeError);
  EXPECT_THROW(StrToInt32LE(""), RangeError);
  EXPECT_THROW(BytesToWord(B({1})), RangeError);
  EXPECT_THROW(BytesToWord(""), RangeError);
  const std::string three = B({1, 2, 3});
  // Two bytes are needed, and position 3 of 3 has only one left.
  EXPECT_THROW(BytesToWordAt(three, 3), RangeError);  // the last byte
  EXPECT_THROW(BytesToWordAt(three, 0), RangeError);
  EXPECT_THROW(BytesToWordAt(three, -1), RangeError);
  EXPECT_EQ(BytesToWordAt(three, 2), 0x0302);
}

// A flag byte precedes four value bytes: 0 means sign-extend, 1 zero-extend. -2 and 4294967294
// share the bytes FE FF FF FF, and only the flag tells them apart.
TEST(FlaggedValueTest, EncodesAndDecodes) {
  struct Case {
    int64_t value;
    std::string bytes;
  } cases[] = {
      {-2, B({0, 0xFE, 0xFF, 0xFF, 0xFF})},
      {0, B({1, 0, 0, 0, 0})},
      {4294967295LL, B({1, 0xFF, 0xFF, 0xFF, 0xFF})},
      {-2147483648LL, B({0, 0, 0, 0, 0x80})},
      {4294967294LL, B({1, 0xFE, 0xFF, 0xFF, 0xFF})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Int64ToFlaggedBytes(c.value), c.bytes) << c.value;
    EXPECT_EQ(FlaggedBytesToInt64(c.bytes), c.value) << c.value;
  }
  // Any flag other than 0 zero-extends.
  EXPECT_EQ(FlaggedBytesToInt64(B({7, 0xFE, 0xFF, 0xFF, 0xFF})), 4294967294LL);
  EXPECT_EQ(FlaggedBytesToInt64(""), 0);
}

TEST(FlaggedValueTest, OutOfRangeValuesRaise) {
  // 4294967296 and -2147483649 are each one step beyond what the four bytes can hold under either
  // flag.
  EXPECT_THROW(Int64ToFlaggedBytes(4294967296LL), RangeError);
  EXPECT_THROW(Int64ToFlaggedBytes(-2147483649LL), RangeError);
}

TEST(RawBytesTest, BufToBytesCopiesCountBytes) {
  // The zero in the middle shows that the count, not a terminator, sets the length.
  const char raw[] = {'a', '\0', 'b'};
  EXPECT_EQ(BufToBytes(raw, 3), std::string(raw, 3));
  EXPECT_EQ(BufToBytes(raw, 0), "");
  EXPECT_EQ(BufToBytes(raw, -5), "");
}

TEST(RawBytesTest, TakeBytesMovesThePrefix) {
  std::string s = B({1, 2, 3, 4});
  unsigned char buf[3] = {};
  TakeBytes(s, buf, 3);
  EXPECT_EQ(s, B({4}));
  EXPECT_EQ(buf[0], 1);
  EXPECT_EQ(buf[2], 3);
}

TEST(RawBytesTest, TakeBytesFromTooShortStringRaisesAndChangesNothing) {
  std::string s = B({1, 2});
  unsigned char buf[3] = {9, 9, 9};
  // Caught by hand, because the message is checked too: it gives the size wanted, then the size
  // present.
  try {
    TakeBytes(s, buf, 3);
    FAIL() << "no error";
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "command string size too small: 3 2");
  }
  // The length has to be checked before anything is copied, or the string or buffer would already
  // have changed.
  EXPECT_EQ(s, B({1, 2}));
  EXPECT_EQ(buf[0], 9);
}
