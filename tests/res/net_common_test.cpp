/*
 * Pins down the byte layout and the failure rules of TNetCommon_Read and TNetCommon_Write,
 * together with the two field conversion functions. Numbers are little-endian, strings and blocks
 * carry a two-byte length in front, and the reader's position counts from 1. A read that runs
 * short returns zero or an empty value and raises a flag that stays up until SetData, whereas
 * values out of range throw RangeError and change nothing. The last test sends every kind of field
 * through the shared NetOut and NetIn objects.
 */
#include "res/net_common.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/errors.h"
#include "support/bytes.h"

// Only lengths 1, 2 and 4 give a value, and only length 8 does for the 64-bit form. Any other
// length reads as 0 and is not cut or padded to fit.
TEST(FieldBytesTest, ValueByLength) {
  struct Case {
    std::string bytes;
    uint32_t value;
  } cases[] = {
      {B({0x78, 0x56, 0x34, 0x12}), 0x12345678u},
      {B({0xFF, 0xFF, 0xFF, 0xFF}), 0xFFFFFFFFu},
      {B({0x34, 0x12}), 0x1234u},
      {B({0x99}), 0x99u},
      {"", 0u},
      {B({1, 2, 3}), 0u},
      {B({1, 2, 3, 4, 5}), 0u},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldBytesToValue(c.bytes), c.value) << c.bytes.size();
  EXPECT_EQ(FieldBytesToInt64(B({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})), -2);
  EXPECT_EQ(FieldBytesToInt64(B({1, 2, 3, 4})), 0);
  EXPECT_EQ(FieldBytesToInt64(B({1, 2, 3, 4, 5, 6, 7, 8, 9})), 0);
}

// Callers cannot tell a missing field from a real zero by the value alone; Truncated makes the
// difference. A failed ReadBlock leaves the buffer as it was.
TEST(NetReadTest, EmptyBodyGivesZeroesAndKeepsPosition) {
  TNetCommon_Read r;
  r.SetData("", 1);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.ReadByte(), 0);
  EXPECT_EQ(r.ReadWord(), 0);
  EXPECT_EQ(r.ReadInteger(), 0);
  EXPECT_EQ(r.ReadLongWord(), 0u);
  EXPECT_EQ(r.ReadInt64(), 0);
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_EQ(r.ReadRest(), "");
  unsigned char buf[4] = {7, 7, 7, 7};
  EXPECT_FALSE(r.ReadBlock(buf, 4));
  EXPECT_EQ(buf[0], 7);
  EXPECT_EQ(r.Position(), 1);
  EXPECT_TRUE(r.Truncated());
}

TEST(NetReadTest, NewReaderIsEmptyAtOne) {
  TNetCommon_Read r;
  EXPECT_EQ(r.Position(), 1);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.Truncated());
}

TEST(NetReadTest, ShortNumericReadLeavesCursorAndFlagsTheBody) {
  TNetCommon_Read r;
  r.SetData(B({0x34, 0x12}), 1);
  EXPECT_EQ(r.ReadWord(), 4660);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.Truncated());
  EXPECT_EQ(r.ReadWord(), 0);
  EXPECT_TRUE(r.Truncated());

  r.SetData(B({0x34, 0x12, 0x78}), 1);
  EXPECT_FALSE(r.Truncated());  // SetData clears the flag
  EXPECT_EQ(r.ReadWord(), 4660);
  // One byte is left and a word needs two, so the cursor stays at 3 and the byte read below can
  // still take 0x78. That later success does not lower the flag.
  EXPECT_EQ(r.ReadWord(), 0);
  EXPECT_EQ(r.Position(), 3);
  EXPECT_TRUE(r.Truncated());
  EXPECT_EQ(r.ReadByte(), 0x78);
  EXPECT_TRUE(r.Truncated());  // sticky
}

TEST(NetReadTest, EachNumericWidthAndAdvance) {
  TNetCommon_Read r;
  r.SetData(B({0x81, 0x34, 0x12, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF,
               0xFF, 0xFF, 0xFF, 0xFF}),
            1);
  EXPECT_EQ(r.ReadByte(), 0x81);
  EXPECT_EQ(r.ReadWord(), 0x1234);
  EXPECT_EQ(r.ReadInteger(), 1);
  EXPECT_EQ(r.ReadLongWord(), 0xFFFFFFFFu);
  EXPECT_EQ(r.ReadInt64(), -2);
  // The widths 1 + 2 + 4 + 4 + 8 add up to the 19 bytes of the body, so a wrong advance in any of
  // the reads would miss the end.
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.Truncated());
}

// The bytes are 0x80000000, one more than a signed 32-bit integer holds. As the throw leaves the
// cursor in place, the same four bytes can be read again as an unsigned value.
TEST(NetReadTest, ReadIntegerRefusesTopBitAndKeepsCursor) {
  TNetCommon_Read r;
  r.SetData(B({0, 0, 0, 0x80}), 1);
  EXPECT_THROW(r.ReadInteger(), RangeError);
  EXPECT_EQ(r.Position(), 1);
  EXPECT_EQ(r.ReadLongWord(), 2147483648u);
}

TEST(NetReadTest, Strings) {
  TNetCommon_Read r;
  r.SetData(B({2, 0, 'a', 'b', 0, 0, 5}), 1);
  EXPECT_EQ(r.ReadString(), "ab");
  EXPECT_EQ(r.ReadString(), "");  // zero length: cursor behind the length
  // The string "ab" took 2 + 2 bytes and the empty one just its length of 2, so the cursor went
  // from 1 to 5 to 7.
  EXPECT_EQ(r.Position(), 7);
  EXPECT_EQ(r.ReadByte(), 5);
  EXPECT_FALSE(r.Truncated());

  // Any byte, 0 included, travels unchanged.
  r.SetData(B({3, 0, 0, 0xC1, 0xFF}), 1);
  EXPECT_EQ(r.ReadString(), B({0, 0xC1, 0xFF}));
}

TEST(NetReadTest, ShortStringSkipsToTheEndOfTheBody) {
  // The declared length (3) runs past the body: the string is lost, and the
  // bytes inside it are not read as later fields.
  TNetCommon_Read r;
  r.SetData(B({3, 0, 'a', 'b'}), 1);
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.Position(), 5);
  EXPECT_TRUE(r.Truncated());
  EXPECT_EQ(r.ReadRest(), "");
  EXPECT_EQ(r.ReadByte(), 0);

  // A lone length byte is a short numeric read of the length.
  r.SetData(B({3}), 1);
  EXPECT_EQ(r.ReadString(), "");
  // Unlike the cut string above, where the cursor jumps to the end, a cut length leaves it where
  // it was.
  EXPECT_EQ(r.Position(), 1);
  EXPECT_TRUE(r.Truncated());
}

TEST(NetReadTest, ReadRestTakesEverythingLeft) {
  TNetCommon_Read r;
  r.SetData(B({1, 2, 3}), 1);
  r.ReadByte();
  EXPECT_EQ(r.ReadRest(), B({2, 3}));
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.Truncated());
}

TEST(NetReadTest, SetDataStartsWhereAsked) {
  TNetCommon_Read r;
  r.SetData(B({1, 2, 3}), 3);
  EXPECT_EQ(r.ReadByte(), 3);
  // A start behind the end is accepted and kept as given, and the body just counts as finished. A
  // start of 0 is refused, since positions begin at 1.
  r.SetData(B({1, 2, 3}), 9);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.ReadRest(), "");
  EXPECT_THROW(r.SetData(B({1}), 0), RangeError);
  EXPECT_EQ(r.Position(), 9);  // refused: unchanged
}

TEST(NetReadTest, HasBytes) {
  TNetCommon_Read r;
  r.SetData(B({1, 2, 3}), 2);
  EXPECT_TRUE(r.HasBytes(2));
  EXPECT_FALSE(r.HasBytes(3));
  EXPECT_TRUE(r.HasBytes(0));
}

// Sizes 0 and 1025 are refused while 1024 still works. The result is true only when the whole
// field fitted, so false can mean either a cut copy or an untouched buffer.
TEST(NetReadTest, ReadBlockPadsCutsAndRefuses) {
  struct Case {
    int fieldLength;
    int size;
    bool result;
    int copied;  // bytes of the field in the buffer; -1: buffer untouched
  } cases[] = {
      {5, 16, true, 5},
      {16, 16, true, 16},
      {20, 16, false, 16},  // too long for the buffer: cut, not a success
      {1100, 1024, false, 1024},
      {0, 16, false, -1},
      {5, 0, false, -1},
      {5, 1025, false, -1},
  };
  for (const auto& c : cases) {
    // The length goes in low byte first: 1100 is 0x044C, stored as 4C 04.
    std::string body = B({c.fieldLength & 0xFF, c.fieldLength >> 8});
    for (int i = 0; i < c.fieldLength; ++i) body.push_back(static_cast<char>('A' + i % 26));
    body.push_back('\x77');  // the field after the block
    TNetCommon_Read r;
    r.SetData(body, 1);
    // At 1100 bytes the buffer is larger than every size passed in, so the filler behind the block
    // shows any write past it.
    std::string buffer(1100, '\x5A');
    EXPECT_EQ(r.ReadBlock(buffer.data(), c.size), c.result) << c.fieldLength << "/" << c.size;
    if (c.copied < 0) {
      EXPECT_EQ(buffer, std::string(1100, '\x5A'));
    } else {
      EXPECT_EQ(buffer.substr(0, c.copied), body.substr(2, c.copied));
      // The block is zero-filled up to its size: a field of 5 in a block of 16 is followed by 11
      // zero bytes.
      EXPECT_EQ(buffer.substr(c.copied, c.size - c.copied), std::string(c.size - c.copied, '\0'));
      EXPECT_EQ(buffer.substr(c.size), std::string(1100 - c.size, '\x5A'));
    }
    // The marker is found only if the cursor moved by the full declared length, even when the copy
    // was cut or refused.
    EXPECT_EQ(r.ReadByte(), 0x77) << "the block field is consumed";
  }
}

TEST(NetWriteTest, FieldsAppendInOrder) {
  TNetCommon_Write w;
  EXPECT_TRUE(w.WriteShortInt(-63));
  // Only the low byte is kept, so 0x1FF goes out as FF. Likewise -63 is stored as 256 - 63 = 0xC1.
  EXPECT_TRUE(w.WriteByte(0x1FF));
  EXPECT_TRUE(w.WriteWord(0x1234));
  EXPECT_TRUE(w.WriteInteger(0x12345678));
  EXPECT_TRUE(w.WriteLongWord(4294967295u));
  EXPECT_TRUE(w.WriteString("ab"));
  // False does not mean that nothing was written: the empty string still adds its two-byte length
  // of 0, which the reader needs to stay in step.
  EXPECT_FALSE(w.WriteString(""));
  std::string out;
  w.GetData(out);
  EXPECT_EQ(out, B({0xC1, 0xFF, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0,
                    'a', 'b', 0, 0}));
  EXPECT_EQ(w.Data(), out);  // kept until Clear
  w.Clear();
  EXPECT_EQ(w.Data(), "");
}

TEST(NetWriteTest, RefusedWritesAppendNothing) {
  TNetCommon_Write w;
  w.WriteByte(1);
  EXPECT_THROW(w.WriteInteger(-1), RangeError);
  EXPECT_THROW(w.WriteInteger(INT32_MIN), RangeError);
  // The length field has 16 bits, so 65535 bytes is the longest string. Negative integers are
  // refused too, matching ReadInteger, which rejects a set top bit.
  EXPECT_THROW(w.WriteString(std::string(65536, 'x')), RangeError);
  EXPECT_EQ(w.Data(), B({1}));
  EXPECT_TRUE(w.WriteString(std::string(65535, 'x')));
  EXPECT_EQ(w.Data().size(), 1u + 2 + 65535);
}

TEST(NetRoundTripTest, EveryFieldTypeThroughTheSharedPair) {
  // NetOut is shared and keeps its data until Clear, so leftovers would otherwise stand in front
  // of these fields.
  NetOut.Clear();
  NetOut.WriteShortInt(-63);
  NetOut.WriteByte(200);
  NetOut.WriteWord(65535);
  NetOut.WriteInteger(2147483647);
  NetOut.WriteLongWord(3000000000u);
  NetOut.WriteString(B({0xCD, 0xAC, 0, 'x'}));
  NetOut.WriteString("");
  NetOut.WriteString("block");
  std::string body;
  NetOut.GetData(body);
  body += B({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});  // a 64-bit field

  NetIn.SetData(body, 1);
  // A short integer comes back as its raw byte; the reader does not restore the sign.
  EXPECT_EQ(NetIn.ReadByte(), 0xC1);
  EXPECT_EQ(NetIn.ReadByte(), 200);
  EXPECT_EQ(NetIn.ReadWord(), 65535);
  EXPECT_EQ(NetIn.ReadInteger(), 2147483647);
  EXPECT_EQ(NetIn.ReadLongWord(), 3000000000u);
  EXPECT_EQ(NetIn.ReadString(), B({0xCD, 0xAC, 0, 'x'}));
  EXPECT_EQ(NetIn.ReadString(), "");
  char block[8];
  // ReadBlock takes what WriteString wrote because the layout is the same; the three bytes behind
  // "block" are padding zeros.
  EXPECT_TRUE(NetIn.ReadBlock(block, 8));
  EXPECT_EQ(std::string(block, 8), std::string("block\0\0\0", 8));
  EXPECT_EQ(NetIn.ReadInt64(), -2);
  EXPECT_TRUE(NetIn.AtEnd());
  EXPECT_FALSE(NetIn.Truncated());
}
