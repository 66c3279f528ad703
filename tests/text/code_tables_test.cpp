/*
 * Pins the GB2312 and Big5 conversions, the pair tests and index rules they rest on, the patching
 * of single entries and the contents of the built-in tables. A pair of bytes becomes an index, the
 * index picks a 16-bit code from one of two global tables, and the code is written out as two
 * bytes. The tests that patch entries share those tables with the ones that count them, so the
 * fixture copies both before a test and writes them back after it.
 */
#include "text/code_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>
#include "support/bytes.h"

namespace {

// Patch entries change process-wide tables: every test starts from and returns to
// the built-in contents.
class CodeTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::copy(std::begin(GbToBig5Table), std::end(GbToBig5Table), gb_.begin());
    std::copy(std::begin(Big5ToGbTable), std::end(Big5ToGbTable), big5_.begin());
  }
  // Runs even when an ASSERT has ended the test early. The BuiltInTablesTest cases use no fixture
  // and count on the tables being restored here.
  void TearDown() override {
    std::copy(gb_.begin(), gb_.end(), std::begin(GbToBig5Table));
    std::copy(big5_.begin(), big5_.end(), std::begin(Big5ToGbTable));
  }

 private:
  std::array<uint16_t, kGbToBig5TableSize> gb_{};
  std::array<uint16_t, kBig5ToGbTableSize> big5_{};
};

struct ConvertCase {
  const char* name;
  std::string in;
  std::string out;
};

TEST_F(CodeTablesTest, GbToBig5ConvertsByTheTable) {
  // In the row "NUL and five bytes copied" the block ends in the middle of a pair: 00 B0 A1 B0 A1
  // B0 is copied, and the walk goes on at the next B0 A1, which becomes B0 DA. A character with no
  // counterpart gives either two spaces (20 20) or the white square (A1 BC), depending on its
  // table entry.
  const ConvertCase cases[] = {
      {"level-1 character", B({0xB0, 0xA1}), B({0xB0, 0xDA})},
      {"half-width byte before it", B({0x41, 0xB0, 0xA1}), B({0x41, 0xB0, 0xDA})},
      {"traditional form", B({0xCA, 0xB5}), B({0xB9, 0xEA})},
      {"traditional form 2", B({0xCE, 0xAA}), B({0xAC, 0xB0})},
      {"chosen of several forms", B({0xD3, 0xE0, 0xBA, 0xF3}), B({0xBE, 0x6C, 0xAB, 0xE1})},
      {"no Big5 counterpart", B({0xC3, 0xB8}), B({0xA1, 0xBC})},
      {"symbol without counterpart", B({0xA1, 0xA1}), B({0x20, 0x20})},
      {"similar symbol", B({0xA1, 0xA4}), B({0xA1, 0x45})},
      {"kana by ETen code", B({0xA4, 0xA1}), B({0xC6, 0xE7})},
      {"radical by HKSCS code", B({0xD8, 0xE9}), B({0x8B, 0xC7})},
      {"substitute of like sound", B({0xD9, 0xA3}), B({0xA7, 0x41})},
      {"special pair before patching", B({0xDE, 0xB9}), B({0x20, 0x20})},
      {"empty position with a code", B({0xD7, 0xFA}), B({0x96, 0x57})},
      {"lone lead byte", B({0xB0}), B({0xB0})},
      {"lead byte at the end is paired with a space", B({0x41, 0xB0}), B({0x41, 0xB0})},
      {"GBK pair outside GB2312", B({0x81, 0x40}), B({0x81, 0x40})},
      // The GBK character stays one unit, so the character after it converts.
      {"GBK pair before a GB2312 pair", B({0x81, 0xA1, 0xB0, 0xA1}), B({0x81, 0xA1, 0xB0, 0xDA})},
      {"GBK lead byte before 0x7F", B({0x81, 0x7F, 0xB0, 0xA1}), B({0x81, 0x7F, 0xB0, 0xDA})},
      {"byte 0xFF is no lead byte", B({0xFF, 0xB0, 0xA1}), B({0xFF, 0xB0, 0xDA})},
      {"NUL and five bytes copied", B({0x00, 0xB0, 0xA1, 0xB0, 0xA1, 0xB0, 0xB0, 0xA1}),
       B({0x00, 0xB0, 0xA1, 0xB0, 0xA1, 0xB0, 0xB0, 0xDA})},
      {"NUL near the end", B({0xB0, 0xA1, 0x00, 0xB0, 0xA1}), B({0xB0, 0xDA, 0x00, 0xB0, 0xA1})},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    // Compared as hex so that a failure shows readable bytes instead of broken text.
    EXPECT_EQ(Hex(GbToBig5(c.in, true)), Hex(c.out)) << c.name;
  }
}

TEST_F(CodeTablesTest, GbToBig5WithTheFlagClearReturnsTheText) {
  // The text with a NUL and the empty one are included because a clear flag must return them
  // unchanged as well.
  for (const std::string& text : {B({0xB0, 0xA1}), B({0x00, 0xA1, 0xA1}), std::string()}) {
    EXPECT_EQ(GbToBig5(text, false), text);
  }
}

TEST_F(CodeTablesTest, Big5ToGbConvertsByTheTable) {
  // A byte that starts no valid pair is copied alone and the walk moves on by one: after A0, the
  // pair A4 40 still converts to D2 BB. The NUL block works as in the other direction, one NUL and
  // up to five bytes after it.
  const ConvertCase cases[] = {
      {"simplified form", B({0xB6, 0x52}), B({0xC2, 0xF2})},
      {"simplified form 2", B({0xBD, 0xCD, 0xC5, 0xCA}), B({0xCC, 0xB8, 0xC1, 0xB5})},
      {"same character", B({0xA4, 0x40}), B({0xD2, 0xBB})},
      {"same character by GBK code", B({0xC9, 0x40}), B({0x81, 0x56})},
      {"simplified form beyond GB2312", B({0xDE, 0xB4}), B({0xAB, 0x60})},
      {"ideographic space", B({0xA1, 0x40}), B({0xA1, 0xA1})},
      {"similar symbol", B({0xA1, 0x4B}), B({0xA9, 0xA9})},
      {"ETen block", B({0xC6, 0xA1}), B({0x20, 0x20})},
      {"ETen kana", B({0xC6, 0xF9}), B({0xA4, 0xB3})},
      {"box drawing", B({0xF9, 0xF9}), B({0xA8, 0x54})},
      {"user-defined area", B({0xFA, 0x40}), B({0x20, 0x20})},
      {"no pair", B({0xA1, 0x7F}), B({0xA1, 0x7F})},
      {"lead byte 0xFF is outside the table", B({0xFF, 0x40}), B({0xFF, 0x40})},
      {"lead below 0xA1", B({0xA0, 0xA4, 0x40}), B({0xA0, 0xD2, 0xBB})},
      {"lone lead byte", B({0xB6}), B({0xB6})},
      {"NUL block", B({0x00, 0xB6, 0x52, 0xB6, 0x52, 0xB6, 0xB6, 0x52}),
       B({0x00, 0xB6, 0x52, 0xB6, 0x52, 0xB6, 0xC2, 0xF2})},
      {"NUL with two bytes after it", B({0x00, 0xB6, 0x52}), B({0x00, 0xB6, 0x52})},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(Big5ToGb(c.in)), Hex(c.out)) << c.name;
  }
}

TEST_F(CodeTablesTest, PairTests) {
  // GB pairs need a lead from A1 to F7, so F8 A1 fails. Big5 trails come in two runs, 40 to 7E and
  // A1 to FE, which is why 7F, A0 and FF fail. Lead FF passes the Big5 test although the table has
  // no entries for it, so a passed test does not by itself promise an index inside the table.
  struct Case {
    int lead, trail;
    bool gb, big5;
  } cases[] = {
      {0xA1, 0xA1, true, true},   {0xF7, 0xFE, true, true},   {0xF8, 0xA1, false, true},
      {0xA0, 0xA1, false, false}, {0xB0, 0x40, false, true},  {0xB0, 0xFF, false, false},
      {0xA1, 0x40, false, true},  {0xFF, 0x40, false, true},  {0xA0, 0x40, false, false},
      {0xA1, 0xA0, false, false}, {0xA1, 0x7F, false, false}, {0xA1, 0x7E, false, true},
  };
  for (const auto& c : cases) {
    const auto lead = static_cast<uint8_t>(c.lead);
    const auto trail = static_cast<uint8_t>(c.trail);
    EXPECT_EQ(IsGbChar(lead, trail), c.gb) << std::hex << c.lead << " " << c.trail;
    EXPECT_EQ(IsBig5Char(B({c.lead, c.trail})), c.big5) << std::hex << c.lead << " " << c.trail;
  }
  // One byte or none is no pair and must give false.
  EXPECT_FALSE(IsBig5Char(B({0xA1})));
  EXPECT_FALSE(IsBig5Char(""));
}

TEST_F(CodeTablesTest, IndexRules) {
  // The GB index is (lead - A1) * 94 + (trail - A1): F7 FE gives 86 * 94 + 93 = 8177. DE B9 is the
  // exception and goes to the last slot, 13000, instead of 5758. Bad trails are not caught: A1 40
  // gives -97, and A4 40 gives 185, which belongs to A2 FC, so a caller has to test the pair
  // first. Big5 has 63 + 94 = 157 trails per lead: A4 40 gives 3 * 157 = 471, and a bad trail
  // gives -1.
  struct Case {
    int lead, trail, gb, big5;
  } cases[] = {
      {0xA1, 0xA1, 0, 63},      {0xF7, 0xFE, 8177, 13658}, {0xDE, 0xB9, 13000, 9664},
      {0xDE, 0xB8, 5757, 9663}, {0xA1, 0x40, -97, 0},      {0xFE, 0xFE, 8835, 14757},
      {0xA4, 0x40, 185, 471},   {0xA1, 0x7E, -35, 62},     {0xA1, 0x7F, -34, -1},
      {0xA1, 0xA0, -1, -1},     {0xA1, 0xFF, 94, -1},
  };
  for (const auto& c : cases) {
    const auto lead = static_cast<uint8_t>(c.lead);
    const auto trail = static_cast<uint8_t>(c.trail);
    EXPECT_EQ(GbCodeIndex(lead, trail), c.gb) << std::hex << c.lead << " " << c.trail;
    EXPECT_EQ(Big5CodeIndex(lead, trail), c.big5) << std::hex << c.lead << " " << c.trail;
  }
}

TEST_F(CodeTablesTest, CodeToBytesIsHighByteFirst) {
  EXPECT_EQ(CodeToBytes(0xB0DA), B({0xB0, 0xDA}));
  EXPECT_EQ(CodeToBytes(0x2020), "  ");
  // Code 0 must still give two bytes; a NUL does not shorten the result.
  EXPECT_EQ(CodeToBytes(0x0000), B({0x00, 0x00}));
}

TEST_F(CodeTablesTest, PatchEntries) {
  // The two setters treat a code outside 0 to FFFF differently: the GB one refuses it and leaves
  // the table alone, the Big5 one accepts it and stores 2020. Both refuse an index outside the
  // table, whose last slots are 13000 and 14757.
  struct Case {
    const char* name;
    bool gbTable;
    int32_t index, code;
    bool accepted;
    uint16_t stored;
  } cases[] = {
      {"GB entry", true, 13000, 0xC2C8, true, 0xC2C8},
      {"GB code 0", true, 5, 0, true, 0},
      {"GB code 0xFFFF", true, 5, 0xFFFF, true, 0xFFFF},
      {"GB code above 0xFFFF", true, 0, 0x10000, false, 0},
      {"GB negative code", true, 0, -1, false, 0},
      {"GB index past the table", true, 13001, 0x4141, false, 0},
      {"GB negative index", true, -1, 0x4141, false, 0},
      {"Big5 entry", false, 14757, 0xD2BB, true, 0xD2BB},
      {"Big5 code above 0xFFFF", false, 0, 0x10000, true, 0x2020},
      {"Big5 negative code", false, 1, -5, true, 0x2020},
      {"Big5 index past the table", false, 14758, 0x4141, false, 0},
      {"Big5 negative index", false, -1, 0x4141, false, 0},
  };
  for (const auto& c : cases) {
    // Taken anew for each row, since an accepted row may change slot 0 itself. A refused row is
    // checked against this slot because its own index may lie outside the table and must not be
    // used to read it.
    const uint16_t before0 = c.gbTable ? GbToBig5Table[0] : Big5ToGbTable[0];
    const bool ok = c.gbTable ? SetGbToBig5Entry(c.index, c.code) : SetBig5ToGbEntry(c.index, c.code);
    EXPECT_EQ(ok, c.accepted) << c.name;
    if (c.accepted) {
      EXPECT_EQ(c.gbTable ? GbToBig5Table[c.index] : Big5ToGbTable[c.index], c.stored) << c.name;
    } else {
      EXPECT_EQ(c.gbTable ? GbToBig5Table[0] : Big5ToGbTable[0], before0) << c.name;
    }
  }
}

TEST_F(CodeTablesTest, PatchedEntriesChangeTheConversion) {
  // DE B9 reads slot 13000, so this one entry decides its conversion; before the patch it gives
  // two spaces.
  ASSERT_TRUE(SetGbToBig5Entry(13000, 0xC2C8));
  EXPECT_EQ(GbToBig5(B({0xDE, 0xB9}), true), B({0xC2, 0xC8}));
  // A later entry for the same index replaces the earlier one.
  ASSERT_TRUE(SetGbToBig5Entry(13000, 0x2020));
  EXPECT_EQ(GbToBig5(B({0xDE, 0xB9}), true), "  ");
  // B6 52 has index 21 * 157 + 18 = 3315, worked out by the function so that the patch and the
  // conversion meet in the same slot.
  ASSERT_TRUE(SetBig5ToGbEntry(Big5CodeIndex(0xB6, 0x52), 0xD2BB));
  EXPECT_EQ(Big5ToGb(B({0xB6, 0x52})), B({0xD2, 0xBB}));
}

TEST(HexToIntTest, UpperCaseHexOnly) {
  // One character that is no upper-case hex digit, a space included, makes the whole result 0, so
  // 0 can also mean bad or empty text. C2C8 is 49864. Values above 7FFFFFFF stop there instead of
  // wrapping to a negative number.
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"C2C8", 49864}, {"c2c8", 0},   {"", 0},           {"0", 0},          {"FFFF", 65535},
      {"10000", 65536}, {"12 ", 0},   {" 12", 0},        {"1G", 0},         {"7FFFFFFF", 0x7FFFFFFF},
      {"80000000", 0x7FFFFFFF},       {"FFFFFFFFFF", 0x7FFFFFFF},           {"0009", 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HexToInt(c.text), c.value) << '"' << c.text << '"';
  }
}

// The built-in tables, range by range: the markers and where the codes point.
TEST(BuiltInTablesTest, Big5ToGbRanges) {
  // Entries count the valid pairs between first and last: A140 to A3BF has two full leads of 157
  // and 63 + 31 = 94 trails under A3, together 408.
  struct Range {
    uint16_t first, last;
    int entries, markers, gb2312, beyondGb2312;
  } ranges[] = {
      // Symbols: the reference tables hold 290 GB2312 codes and 117 GBK codes; the
      // public Unicode mappings find a few more identical symbols in GBK.
      {0xA140, 0xA3BF, 408, 1, 286, 121},
      {0xA3C0, 0xA3FE, 63, 63, 0, 0},
      // Reference: 5,291 and 110.
      {0xA440, 0xC67E, 5401, 0, 5253, 148},
      {0xC6A1, 0xC8FE, 408, 406, 2, 0},
      // Reference: 1,751 and 5,901.
      {0xC940, 0xF9D5, 7652, 0, 1807, 5845},
      {0xF9D6, 0xF9FE, 41, 0, 3, 38},
      {0xFA40, 0xFEFE, 785, 785, 0, 0},
  };
  int total = 0;
  for (const auto& r : ranges) {
    int entries = 0, markers = 0, gb2312 = 0, beyond = 0;
    for (int code = r.first; code <= r.last; ++code) {
      const int32_t index = Big5CodeIndex(static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code));
      // The loop runs through plain 16-bit numbers, so it also meets trails that form no pair,
      // such as A17F; these have no slot and are not counted.
      if (index < 0) continue;
      ++entries;
      const uint16_t v = Big5ToGbTable[index];
      // The marker is tested first because 2020 is no GB2312 pair and would otherwise be counted
      // as a code beyond GB2312.
      if (v == kNoCounterpartCode) {
        ++markers;
      } else if (IsGbChar(static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v))) {
        ++gb2312;
      } else {
        ++beyond;
      }
    }
    EXPECT_EQ(entries, r.entries) << std::hex << r.first;
    EXPECT_EQ(markers, r.markers) << std::hex << r.first;
    EXPECT_EQ(gb2312, r.gb2312) << std::hex << r.first;
    EXPECT_EQ(beyond, r.beyondGb2312) << std::hex << r.first;
    total += entries;
  }
  // The ranges do not overlap, so a sum equal to the table size shows that together they cover it
  // without a gap.
  EXPECT_EQ(total, kBig5ToGbTableSize);
  // The markers counted over the whole table must match the rows: 1 + 63 + 406 + 785 = 1255.
  EXPECT_EQ(std::count(std::begin(Big5ToGbTable), std::end(Big5ToGbTable), kNoCounterpartCode), 1255);
}

TEST(BuiltInTablesTest, GbToBig5Ranges) {
  // Bounds are table indexes here, not codes. Level 1 starts at lead B0, 15 * 94 = 1410, and 8178
  // is the first slot after F7 FE. The single other code from 8178 to 8835 is C2C8 at 8178, which
  // FixedEntries checks.
  struct Range {
    int first, last, markers, squares, others;
  } ranges[] = {
      // Symbols: reference 380 markers; public data finds fewer look-alikes.
      {0, 845, 397, 1, 448},
      {846, 1409, 564, 0, 0},
      // Level 1: reference 2 squares (0xC3B8 and 0xCCAA).
      {1410, 5169, 0, 3, 3757},
      // Level 2: reference 119 squares and 1 marker (0xF7FE).
      {5170, 8177, 1, 133, 2874},
      {8178, 8835, 657, 0, 1},
      {8836, 12999, 4164, 0, 0},
      {13000, 13000, 1, 0, 0},
  };
  int total = 0;
  for (const auto& r : ranges) {
    int markers = 0, squares = 0, others = 0;
    for (int i = r.first; i <= r.last; ++i) {
      const uint16_t v = GbToBig5Table[i];
      if (v == kNoCounterpartCode) {
        ++markers;
      } else if (v == kWhiteSquareCode) {
        ++squares;
      } else {
        ++others;
      }
    }
    EXPECT_EQ(markers, r.markers) << r.first;
    EXPECT_EQ(squares, r.squares) << r.first;
    EXPECT_EQ(others, r.others) << r.first;
    total += r.last - r.first + 1;
  }
  // The slots total 13001, the last of them being the separate one for DE B9.
  EXPECT_EQ(total, kGbToBig5TableSize);
}

TEST(BuiltInTablesTest, FixedEntries) {
  // Index 5758 is written as a number because it is the regular place of DE B9, and GbCodeIndex
  // sends that pair to 13000 instead. The two slots hold different codes, B943 and 2020.
  struct Case {
    int index;
    uint16_t code;
  } cases[] = {
      {GbCodeIndex(0xDE, 0xB9), 0x2020}, {5758, 0xB943},   {8178, 0xC2C8},
      {GbCodeIndex(0xD7, 0xFA), 0x9657}, {GbCodeIndex(0xD7, 0xFE), 0x965B},
      {GbCodeIndex(0xF7, 0xFE), 0x2020}, {GbCodeIndex(0xCC, 0xAA), 0xA1BC},
      {GbCodeIndex(0xA1, 0xA2), 0xA142}, {GbCodeIndex(0xD5, 0xEB), 0xB077},
      {GbCodeIndex(0xDF, 0xC7), 0xA564},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GbToBig5Table[c.index], c.code) << c.index;
  }
  // This is the one marker that the range test counts from A140 to A3BF.
  EXPECT_EQ(Big5ToGbTable[Big5CodeIndex(0xA1, 0xC5)], 0x2020);
  EXPECT_EQ(Big5ToGbTable[Big5CodeIndex(0xC6, 0xE7)], 0xEBCA);
  EXPECT_EQ(Big5ToGbTable[Big5CodeIndex(0xE2, 0xFC)], 0xB574);
  EXPECT_EQ(Big5ToGbTable[Big5CodeIndex(0xF9, 0xDA)], 0xBAE3);
  EXPECT_EQ(Big5ToGbTable[Big5CodeIndex(0xA6, 0x54)], 0x85BC);
  // Frequent characters whose own code lies outside GB2312 (and so could not be
  // drawn) map to the GB2312 form that takes their place: 姪 侄, 毬 球, 搆 构, 勦 剿.
  const struct {
    uint16_t big5, gb;
  } forms[] = {{0xABBF, 0xD6B6}, {0xB241, 0xC7F2}, {0xB770, 0xB9B9}, {0xB6D3, 0xBDCB}};
  for (const auto& f : forms) {
    // Split into high and low byte, as the index is worked out from lead and trail.
    EXPECT_EQ(Big5ToGbTable[Big5CodeIndex(static_cast<uint8_t>(f.big5 >> 8), static_cast<uint8_t>(f.big5))], f.gb)
        << std::hex << f.big5;
  }
}

}  // namespace
