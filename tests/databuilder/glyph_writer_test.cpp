#include "glyph_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "res/scramble_keys.h"
#include "text/glyph_files.h"

namespace databuilder {
namespace {

TEST(GlyphWriter, EveryCodedPositionIsWhereTheIndexLooksForIt) {
  int coded = 0;
  for (int p = 0; p <= glyphs::kHighestGlyph; ++p) {
    const uint16_t code = Big5CodeOfPosition(p);
    if (code == 0) continue;
    ++coded;
    EXPECT_EQ(GlyphIndex(static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code)), p) << std::hex << code;
  }
  // Set 1, the symbols A140..A3BF and the block C6A1..C8FE.
  EXPECT_EQ(coded, 13094 + 408 + 282);
  EXPECT_EQ(Big5CodeOfPosition(0), 0xA440);
  EXPECT_EQ(Big5CodeOfPosition(13094 + 408), 0xC6A1);
  EXPECT_EQ(Big5CodeOfPosition(13094 + 690), 0);
  EXPECT_EQ(Big5CodeOfPosition(-1), 0);
}

TEST(GlyphWriter, FilesHaveTheirSizesAndAreScrambled) {
  PatternGlyphSource source(0);
  const GlyphFiles files = BuildGlyphFiles(source);
  ASSERT_EQ(files.small.size(), size_t{glyphs::kSmallFileSize});
  ASSERT_EQ(files.large.size(), size_t{glyphs::kLargeFileSize});
  // Half-width glyph 'A': row 0 holds 0x41; glyph 0 is blank but for its diagonal.
  EXPECT_EQ(files.small['A' * 15] ^ scramble::kGlyphFile, 0x41);
  EXPECT_EQ(files.small[0] ^ scramble::kGlyphFile, 0);
  // Set-2 glyph 5 of the large file: row 0 holds 13099 in three bytes.
  const size_t at = glyphs::kLargeSet2Offset + 5 * 72;
  EXPECT_EQ((files.large[at + 1] ^ scramble::kGlyphFile) << 8 | (files.large[at + 2] ^ scramble::kGlyphFile),
            13099);
}

TEST(GlyphWriter, PatchLinesAreScrambledWithPlainLineEnds) {
  const std::vector<uint8_t> bytes = BuildFontPatchFile({{13000, 0xC2C8}, {0, 0x10000}});
  std::string plain;
  for (uint8_t b : bytes) {
    plain.push_back(b == '\r' || b == '\n' ? static_cast<char>(b) : static_cast<char>(b ^ scramble::kFontPatchLine));
  }
  EXPECT_EQ(plain, "13000,C2C8\r\n0,10000\r\n");
  // Only the line ends may read as CR, LF or an end-of-file mark.
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') continue;
    EXPECT_NE(bytes[i], 0x1A);
  }
  EXPECT_TRUE(BuildFontPatchFile({}).empty());
}

int CountBits(GlyphKind kind, const uint8_t* bits) {
  int n = 0;
  for (int y = 0; y < GlyphHeight(kind); ++y)
    for (int x = 0; x < GlyphWidth(kind); ++x) n += GlyphBit(kind, bits, x, y);
  return n;
}

// Only the presence of ink is checked: the exact shapes depend on the
// FreeType version.
TEST(FreeTypeGlyphs, CommonCharactersHaveInkAndBlanksHaveNone) {
  if (!std::filesystem::exists(DefaultCjkFontFile())) GTEST_SKIP() << "no CJK font installed";
  struct Case {
    const char* name;
    GlyphKind kind;
    int index;
    uint16_t big5;
    bool ink;
  };
  const Case cases[] = {
      {"A small", GlyphKind::SmallHalf, 'A', 0, true},
      {"A large", GlyphKind::LargeHalf, 'A', 0, true},
      {"space", GlyphKind::SmallHalf, ' ', 0, false},
      {"control byte", GlyphKind::LargeHalf, 13, 0, false},
      {"high byte", GlyphKind::SmallHalf, 0xB0, 0, false},
      {"one (A440)", GlyphKind::SmallDouble, 0, 0xA440, true},
      {"middle (A4A4) large", GlyphKind::LargeDouble, GlyphIndex(0xA4, 0xA4), 0xA4A4, true},
      {"buy (B652)", GlyphKind::SmallDouble, GlyphIndex(0xB6, 0x52), 0xB652, true},
      {"ideographic space (A140)", GlyphKind::SmallDouble, 13094, 0xA140, false},
      {"position without a code", GlyphKind::SmallDouble, 13094 + 700, 0, false},
  };
  for (int form : {0, 1}) {
    FreeTypeGlyphSource source(DefaultCjkFontFile(), form);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (form ? " traditional" : " simplified"));
      uint8_t bits[72] = {};
      source.Draw(c.kind, c.index, c.big5, bits);
      const int n = CountBits(c.kind, bits);
      if (c.ink) {
        EXPECT_GT(n, 0);
      } else {
        EXPECT_EQ(n, 0);
      }
    }
  }
  // 買 (B652) shows its own shape in the traditional files and 买 in the simplified ones.
  EXPECT_EQ(FreeTypeGlyphSource(DefaultCjkFontFile(), 1).CharacterOf(GlyphKind::SmallDouble, 0, 0xB652), U'買');
  EXPECT_EQ(FreeTypeGlyphSource(DefaultCjkFontFile(), 0).CharacterOf(GlyphKind::SmallDouble, 0, 0xB652), U'买');
}

// The widest Latin letters fit their 8 or 12 columns whole: each shows all
// of its strokes (a cut "m" would read "rr" and a cut "w" as "v").
TEST(FreeTypeGlyphs, WideLettersKeepEveryStroke) {
  if (!std::filesystem::exists(DefaultCjkFontFile())) GTEST_SKIP() << "no CJK font installed";
  FreeTypeGlyphSource source(DefaultCjkFontFile(), 0);
  // The most separate runs of ink in one row of the glyph.
  const auto mostRuns = [](GlyphKind kind, const uint8_t* bits) {
    int most = 0;
    for (int y = 0; y < GlyphHeight(kind); ++y) {
      int runs = 0;
      for (int x = 0; x < GlyphWidth(kind); ++x)
        if (GlyphBit(kind, bits, x, y) && !GlyphBit(kind, bits, x - 1, y)) ++runs;
      most = std::max(most, runs);
    }
    return most;
  };
  // Each letter's right edge stays inside the columns the text shows.
  const auto rightmost = [](GlyphKind kind, const uint8_t* bits) {
    int right = -1;
    for (int y = 0; y < GlyphHeight(kind); ++y)
      for (int x = 0; x < GlyphWidth(kind); ++x)
        if (GlyphBit(kind, bits, x, y)) right = std::max(right, x);
    return right;
  };
  for (const auto& [kind, shown] : {std::pair{GlyphKind::SmallHalf, 8}, std::pair{GlyphKind::LargeHalf, 12}})
    for (char letter : {'m', 'M', 'w', 'W'}) {
      SCOPED_TRACE(std::string(1, letter) + (kind == GlyphKind::SmallHalf ? " small" : " large"));
      uint8_t bits[72] = {};
      source.Draw(kind, letter, 0, bits);
      EXPECT_GE(mostRuns(kind, bits), letter == 'm' ? 3 : 2);
      EXPECT_LT(rightmost(kind, bits), shown);
      uint8_t narrow[72] = {};
      source.Draw(kind, 'n', 0, narrow);
      EXPECT_GT(CountBits(kind, bits), CountBits(kind, narrow)) << "m and w carry more ink than n";
    }
}

// A bar two pixels thick: two rows inked over the same four or more
// columns with the rows above and below them clear there. At 15 rows the
// font's strokes are about one pixel wide, and a two-pixel bar is what made
// 一 a slab and 四 a black block once outlined.
bool HasTwoPixelBar(GlyphKind kind, const uint8_t* bits) {
  for (int y = 0; y + 1 < GlyphHeight(kind); ++y) {
    int run = 0;
    for (int x = 0; x < GlyphWidth(kind); ++x) {
      const bool bar = GlyphBit(kind, bits, x, y) && GlyphBit(kind, bits, x, y + 1) &&
                       !GlyphBit(kind, bits, x, y - 1) && !GlyphBit(kind, bits, x, y + 2);
      run = bar ? run + 1 : 0;
      if (run >= 4) return true;
    }
  }
  return false;
}

// The rows holding a run of six or more inked pixels: one per bar.
int LongRunRows(GlyphKind kind, const uint8_t* bits) {
  int rows = 0;
  for (int y = 0; y < GlyphHeight(kind); ++y) {
    int run = 0, longest = 0;
    for (int x = 0; x < GlyphWidth(kind); ++x) longest = std::max(longest, run = GlyphBit(kind, bits, x, y) ? run + 1 : 0);
    rows += longest >= 6;
  }
  return rows;
}

TEST(FreeTypeGlyphs, SmallCharactersDrawEachBarOnePixelThick) {
  if (!std::filesystem::exists(DefaultCjkFontFile())) GTEST_SKIP() << "no CJK font installed";
  struct Case {
    const char* name;
    uint16_t big5;
    int bars;     // rows with a long run: one for each horizontal stroke
    int legs;     // the most separate runs of ink in one row
  };
  const Case cases[] = {
      {"一", 0xA440, 1, 1}, {"二", 0xA447, 2, 1}, {"三", 0xA454, 3, 1}, {"十", 0xA451, 1, 1},
      {"口", 0xA466, 2, 2}, {"日", 0xA4E9, 3, 2}, {"田", 0xA5D0, 3, 3}, {"四", 0xA57C, 2, 4},
  };
  for (int form : {0, 1}) {
    FreeTypeGlyphSource source(DefaultCjkFontFile(), form);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (form ? " traditional" : " simplified"));
      uint8_t bits[72] = {};
      source.Draw(GlyphKind::SmallDouble, GlyphIndex(c.big5 >> 8, c.big5 & 0xFF), c.big5, bits);
      EXPECT_FALSE(HasTwoPixelBar(GlyphKind::SmallDouble, bits));
      EXPECT_EQ(LongRunRows(GlyphKind::SmallDouble, bits), c.bars);
      int legs = 0;
      for (int y = 0; y < GlyphHeight(GlyphKind::SmallDouble); ++y) {
        int runs = 0;
        for (int x = 0; x < GlyphWidth(GlyphKind::SmallDouble); ++x)
          runs += GlyphBit(GlyphKind::SmallDouble, bits, x, y) && !GlyphBit(GlyphKind::SmallDouble, bits, x - 1, y);
        legs = std::max(legs, runs);
      }
      EXPECT_EQ(legs, c.legs) << "the strokes between the bars stay apart";
    }
  }
}

// Over the whole small font of the demo's form: no character keeps a bar
// two pixels thick, however dense it is.
TEST(FreeTypeGlyphs, NoSmallCharacterOfTheFontIsHeavy) {
  if (!std::filesystem::exists(DefaultCjkFontFile())) GTEST_SKIP() << "no CJK font installed";
  FreeTypeGlyphSource source(DefaultCjkFontFile(), 0);
  int drawn = 0;
  std::vector<int> heavy;
  for (int p = 0; p <= glyphs::kHighestGlyph; ++p) {
    const uint16_t code = Big5CodeOfPosition(p);
    if (code == 0) continue;
    uint8_t bits[72] = {};
    source.Draw(GlyphKind::SmallDouble, p, code, bits);
    if (CountBits(GlyphKind::SmallDouble, bits) == 0) continue;
    ++drawn;
    if (HasTwoPixelBar(GlyphKind::SmallDouble, bits)) heavy.push_back(code);
  }
  EXPECT_GT(drawn, 13000);
  EXPECT_TRUE(heavy.empty()) << heavy.size() << " heavy, the first " << std::hex << (heavy.empty() ? 0 : heavy[0]);
}

TEST(FreeTypeGlyphs, MissingFontIsAnError) {
  EXPECT_THROW(FreeTypeGlyphSource("/nonexistent/font.ttf", 0), FileError);
}

}  // namespace
}  // namespace databuilder
