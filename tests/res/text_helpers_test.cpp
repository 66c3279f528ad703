/*
 * Checks free helpers for bits, numbers, text, accounts and plane geometry, mostly by running a
 * table of inputs through one helper and streaming the input into the failure message. Helpers
 * that answer through a reference often get a marker such as "old" or 99 first, which tells a call
 * that left its output alone from one that wrote it. The tests share no state and can run in any
 * order; the last two depend on the machine and the build.
 */
#include "res/text_helpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/errors.h"

TEST(BitTest, MasksAndBytes) {
  // Every bit of the mask must be set: 0xF0F0F0F0 has bits 31 and 4, but 0x80000011 also asks for
  // bit 0. An empty mask asks for nothing and passes.
  EXPECT_TRUE(HasBits32(0xF0F0F0F0u, 0x80000010u));
  EXPECT_FALSE(HasBits32(0xF0F0F0F0u, 0x80000011u));
  EXPECT_TRUE(HasBits16(0x0003, 0x0000));
  EXPECT_FALSE(HasBits8(0x01, 0x03));
  EXPECT_TRUE(ByteIsOne(1));
  EXPECT_FALSE(ByteIsOne(2));
  EXPECT_TRUE(FirstByteIsOne(std::string("\1\0", 2)));
  EXPECT_FALSE(FirstByteIsOne(std::string("\0\1", 2)));
  EXPECT_THROW(FirstByteIsOne(""), RangeError);
}

TEST(NumberTextTest, StrToIntOrZero) {
  // Leading blanks and a sign are taken, but a single trailing blank turns the whole text into 0.
  // Overflow gives 0 as well, so a caller cannot tell a bad text from a real "0".
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"12", 12},      {"  -7", -7},        {"+5", 5},           {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},           {"2147483648", 0},   {"99999999999", 0},
      {"12 ", 0},      {"", 0},             {"-", 0},            {"0x1F", 0},
      {"$1F", 0},      {"1a", 0},           {"007", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToIntOrZero(c.text), c.value) << c.text;
}

TEST(NumberTextTest, DigitTests) {
  EXPECT_FALSE(IsAllDigits(""));
  EXPECT_TRUE(IsAllDigits("007"));
  EXPECT_FALSE(IsAllDigits("0 7"));
  EXPECT_TRUE(IsAllDigits(std::string(255, '1')));
  EXPECT_THROW(IsAllDigits(std::string(256, '1')), RangeError);
  // Empty text passes here but fails IsAllDigits, so a true answer does not prove that there is a
  // number to read.
  EXPECT_TRUE(IsTrimmedDigits(""));
  EXPECT_TRUE(IsTrimmedDigits(" 12 "));
  EXPECT_TRUE(IsTrimmedDigits("\t12\r\n"));
  EXPECT_FALSE(IsTrimmedDigits("1 2"));
}

TEST(TextTest, TrimBlankTextTakesFullWidthSpacesToo) {
  // A full-width space is blank only as a whole pair. B0 A1 A1 A1 must lose its last two bytes;
  // dropping A1 bytes singly would leave B0, half a character.
  const std::string wide = "\xA1\xA1";
  const struct {
    const char* name;
    std::string in, out;
  } cases[] = {
      {"blanks only", " " + wide + "\t" + wide + wide + " ", ""},
      {"empty", "", ""},
      {"a full-width space inside a name stays", wide + " A" + wide + "B\r\n" + wide, "A" + wide + "B"},
      {"a character whose trail byte is A1 stays", "\xB0\xA1" + wide, "\xB0\xA1"},
      {"a lone A1 is no blank", "\xA1", "\xA1"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimBlankText(c.in), c.out) << c.name;
}

TEST(TextTest, SmallTransforms) {
  EXPECT_EQ(StripSpacesLower(" Ab C1 "), "abc1");
  // Bytes are lowered one by one, trail bytes of two-byte characters too.
  EXPECT_EQ(StripSpacesLower("\x81\x41"), "\x81\x61");
  EXPECT_EQ(CopyText("x\0y"), "x\0y");
  // The explicit length keeps the zero byte inside the text, where it is moved like the others.
  EXPECT_EQ(ReverseText(std::string("ab\0c", 4)), std::string("c\0ba", 4));
  EXPECT_EQ(TrimBlanks("\x01 a b\x20"), "a b");
}

TEST(TextTest, GetDelimitedField) {
  struct Case {
    const char* text;
    // Fields count from 1. Number 0 and numbers past the end give the same empty text as a field
    // that is really empty.
    int n;
    const char* field;
  } cases[] = {
      {"a;b;;c", 1, "a"}, {"a;b;;c", 2, "b"}, {"a;b;;c", 3, ""}, {"a;b;;c", 4, "c"},
      {"a;b;;c", 5, ""},  {"", 1, ""},        {"abc", 1, "abc"}, {"abc;", 2, ""},
      {"a;b", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GetDelimitedField(c.text, c.n, ';'), c.field) << c.text << c.n;
}

TEST(TextTest, SecondsToDurationText) {
  struct Case {
    // Units that are zero are left out and leftover seconds are dropped: 90061 is 86400 + 3600 +
    // 60 + 1, and the last 1 does not show.
    int64_t seconds;
    std::string text;
  } cases[] = {
      {90061, "1天1小时1分"}, {59, ""}, {0, ""}, {3600, "1小时"}, {86400, "1天"},
      {86460, "1天1分"},      {3599, "59分"},
  };
  for (const auto& c : cases) EXPECT_EQ(SecondsToDurationText(c.seconds), c.text) << c.seconds;
}

TEST(TextTest, PrefixedNumberText) {
  struct Case {
    // Widths 5 to 8 pad to that many digits, while 3 and 4 pad to eight. A longer number is not
    // cut: 999999999 keeps nine digits at width 8. Too large a value leaves the result as it was,
    // as with 100000 at width 4.
    int digits;
    int32_t value;
    std::string result;
  } cases[] = {
      {8, 12, "ab00000012"},   {8, 999999999, "ab999999999"}, {8, 1000000000, "old"},
      {5, 7, "ab00007"},       {6, 7, "ab000007"},            {7, 7, "ab0000007"},
      {4, 7, "ab00000007"},    {4, 100000, "old"},             {3, 1, "ab00000001"},
  };
  for (const auto& c : cases) {
    std::string result = "old";
    PrefixedNumberText("ab", c.value, c.digits, result);
    EXPECT_EQ(result, c.result) << c.digits << " " << c.value;
  }
  std::string result = "old";
  EXPECT_THROW(PrefixedNumberText("ab", 1, 9, result), RangeError);
  EXPECT_EQ(result, "old");
}

TEST(AccountTest, NormaliseAccount) {
  struct Case {
    // Blanks go and letters are lowered first, so "AB 12" becomes ab12 and then ab00000012. The
    // prefix goes before a text of digits only. Texts that cannot be padded, such as ab1c or the
    // ten-digit 1234567890, come back unpadded and still return true.
    const char* account;
    const char* prefix;
    const char* result;
  } cases[] = {
      {"ab12", "", "ab00000012"},
      {"AB 12", "", "ab00000012"},
      {"12", "", "00000012"},
      {" 12 ", "", "00000012"},  // blanks around are dropped before the number is read
      {"\t12\r\n", "", "00000012"},
      {"ab1c", "", "ab1c"},
      {"abcdefghij1", "", "abcdefghij1"},
      {"1234567890", "", "1234567890"},
      {"999999999", "ab", "ab999999999"},
      {"12", "cn", "cn00000012"},
      {"99999999999", "", "99999999999"},  // beyond 32 bits: stays, never all zeros
      {"0", "", "00000000"},
      {"abc", "", "abc"},
  };
  for (const auto& c : cases) {
    std::string result;
    EXPECT_TRUE(NormaliseAccount(c.account, c.prefix, result)) << c.account;
    EXPECT_EQ(result, c.result) << c.account;
  }
}

TEST(AccountTest, EmptyAccountIsRefused) {
  for (const char* account : {"", "   ", "\t"}) {
    std::string result = "old";
    EXPECT_FALSE(NormaliseAccount(account, "ab", result)) << '"' << account << '"';
    // A refusal empties the result, unlike PrefixedNumberText, which keeps the old text.
    EXPECT_EQ(result, "");
  }
}

TEST(WrapTextTest, Cases) {
  struct Case {
    std::string text;
    // At width 4 a line breaks after three single bytes, yet the last one may hold four:
    // abcdefghij gives abc, def, ghij.
    int width;
    std::string wrapped;
  } cases[] = {
      {"abcdefghij", 4, "abc\rdef\rghij"},
      {"abcdefghijklmnop", 4, "abc\rdef\rghi\rjkl\rmnop"},
      {"ab\rcdefg", 4, "ab\rcd\refg"},
      {"abc", 4, "abc"},
      {"", 4, ""},
      // A two-byte character starting in column width-1 completes the line.
      {"ab\xC4\xE3xyz", 4, "ab\xC4\xE3\rxyz"},
      {"abc", 1, "\ra\rbc"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    WrapText(text, c.width);
    EXPECT_EQ(text, c.wrapped) << c.text << " / " << c.width;
  }
}

TEST(WrapTextTest, RefusesWidthAndLength) {
  std::string text = "abc";
  EXPECT_THROW(WrapText(text, 0), RangeError);
  EXPECT_THROW(WrapText(text, 256), RangeError);
  // One byte more than a 16-bit length can hold.
  std::string big(65536, 'a');
  EXPECT_THROW(WrapText(big, 10), RangeError);
  EXPECT_EQ(text, "abc");
}

TEST(SortBytesTest, Ascending) {
  std::vector<uint8_t> bytes = {5, 1, 255, 0, 5, 3};
  SortBytes(bytes.data(), bytes.size());
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 3, 5, 5, 255}));
  // An empty range may come with a null pointer.
  SortBytes(nullptr, 0);
}

TEST(GeometryTest, StepAlongLine) {
  struct Case {
    // The axis with the larger step leads, and the other coordinate follows from the slope. The
    // product is formed before the division; dividing 3 by 10 first would lose the slope
    // altogether.
    int32_t x0, y0, x1, y1, sx, sy, n;
    LinePoint point;
  } cases[] = {
      {0, 0, 60, 30, 6, 3, 1, {6, 3}},
      {0, 0, 60, 30, 6, 3, 10, {60, 30}},
      {0, 0, 10, 3, 1, 0, 5, {5, 1}},      // 5*3/10 truncates
      {0, 0, -10, 3, -1, 0, 5, {-5, 1}},   // towards zero
      {0, 0, 3, 30, 0, 6, 2, {1, 12}},     // y steps: x = 12*3/30 = 1.2 -> 1
      {10, 10, 10, 40, 1, 6, 1, {10, 16}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StepAlongLine(c.x0, c.y0, c.x1, c.y1, c.sx, c.sy, c.n), c.point) << c.x1 << "," << c.y1;
}

TEST(GeometryTest, StepAlongLineErrors) {
  // The leading axis has no extent here, so the slope would divide by zero.
  EXPECT_THROW(StepAlongLine(5, 0, 5, 10, 6, 0, 1), DivisionError);
  EXPECT_THROW(StepAlongLine(0, 5, 10, 5, 0, 6, 1), DivisionError);
  // The three rows overflow at different points: 100000 * 100000 steps, then 1000000 * 2000000000
  // in the slope product, then INT32_MAX + 1 in the final sum.
  EXPECT_THROW(StepAlongLine(0, 0, 10, 10, 100000, 0, 100000), OverflowError);
  EXPECT_THROW(StepAlongLine(0, 0, 10, 2000000000, 1000, 0, 1000), OverflowError);
  EXPECT_THROW(StepAlongLine(INT32_MAX, 0, 0, 10, 1, 0, 1), OverflowError);
}

TEST(GeometryTest, IndexToColRow) {
  struct Case {
    // The index counts from 1, column and row from 0: index 12 at width 5 is 11 cells on, so row
    // 2, column 1. Index 0 has no cell before it and throws.
    uint32_t width, index, column, row;
  } cases[] = {{5, 1, 0, 0}, {5, 5, 4, 0}, {5, 6, 0, 1}, {5, 12, 1, 2}, {1, 3, 0, 2}};
  for (const auto& c : cases) {
    uint32_t column = 99, row = 99;
    IndexToColRow(c.width, c.index, column, row);
    EXPECT_EQ(column, c.column) << c.index;
    EXPECT_EQ(row, c.row) << c.index;
  }
  uint32_t column = 99, row = 99;
  EXPECT_THROW(IndexToColRow(5, 0, column, row), OverflowError);
  EXPECT_THROW(IndexToColRow(0, 3, column, row), DivisionError);
  EXPECT_EQ(column, 99u);
}

TEST(GeometryTest, QuadrantOf) {
  struct Case {
    // Rows grow downwards. The half-axes right and up belong to 1, down to 2 and left to 3, so 4
    // holds no axis points.
    int32_t bx, by;
    int quadrant;
  } cases[] = {
      {10, 10, 0},  // B = A
      {20, 10, 1},  // right, same row
      {10, 0, 1},   // straight above
      {10, 20, 2},  // straight below
      {20, 20, 2},  // right and below
      {0, 10, 3},   // straight left
      {0, 20, 3},   // left and below
      {0, 0, 4},    // left and above
      {20, 0, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(QuadrantOf(10, 10, c.bx, c.by), c.quadrant) << c.bx << "," << c.by;
}

TEST(GeometryTest, IdFromWordAndByte) {
  // The byte loses its lowest bit and becomes the high part: 3 >> 1 is 1, giving 65536 + 5.
  EXPECT_EQ(IdFromWordAndByte(5, 3), 65541u);
  EXPECT_EQ(IdFromWordAndByte(65535, 255), 8388607u);
  EXPECT_EQ(IdFromWordAndByte(0, 1), 0u);
}

TEST(VersionTest, ReadFileVersion) {
  std::string result = "old";
  ReadFileVersion("", result);
  EXPECT_EQ(result, "");
  result = "old";
  ReadFileVersion("/no/such/file/anywhere", result);
  EXPECT_EQ(result, "");
  // On Linux this path is the running test program itself, so the expected text is the one it was
  // built with.
  ReadFileVersion("/proc/self/exe", result);
  EXPECT_EQ(result, QZ_VERSION_TEXT);
  EXPECT_FALSE(result.empty());
}

TEST(HostTest, LocalIpAddressIsEmptyOrDotted) {
  std::string result = "old";
  LocalIpAddress(result);
  // A machine without a usable address may give an empty text, so only the form of a non-empty
  // answer is checked.
  if (!result.empty()) {
    int dots = 0;
    for (char c : result) {
      if (c == '.') ++dots;
      else EXPECT_TRUE(c >= '0' && c <= '9') << result;
    }
    EXPECT_EQ(dots, 3) << result;
  }
}
