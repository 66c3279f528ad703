/*
 * Draws texts with the game font onto small surfaces and pictures and reads the pixels back. The
 * glyph files are made up for the tests: one set has patterns that name the glyph in their top
 * row, the other a single dot that shows how a style paints around it. A draw turns GB bytes into
 * glyph positions by way of Big5, fetches rendered glyphs from caches keyed by glyph, style,
 * colours and form, and may replay a whole text it has kept. The font, its atlases and several
 * settings are globals, so fixtures create and free the font around each test. Glyph files must be
 * loaded before a text is drawn.
 */
#include "text/gk_tpu_chin.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "support/bytes.h"
#include "support/glyph_fixture.h"
#include "text/code_tables.h"

namespace {

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kBlue = 0x001F;
constexpr uint16_t kGold = 0xFE04;
constexpr uint16_t kPaper = 0x1234;  // what the target held before drawing

// Glyph files loaded (simplified form) and GameFont made for a memory class.
class FontTest : public ::testing::Test {
 protected:
  // The form is chosen before loading because loading depends on it. Memory class 2 gives the
  // 16-pixel double-byte cache 800 entries, so these short texts never make it reuse a slot.
  void SetUp() override {
    GlyphChineseType = 0;
    LoadGlyphFiles();
    CreateGameFont(2);
  }
  void TearDown() override { FreeGameFont(); }

  GlyphFolders folders_;
};

// The pattern glyphs hold their index in row 0 (right-aligned) and a diagonal
// from (0, 3). Reads row 0 of a glyph drawn at (x, y) in the given colour.
uint32_t ReadRowZero(const Surface& s, int x, int y, int width, uint16_t color) {
  uint32_t v = 0;
  // The leftmost pixel becomes the highest bit. For 'A' (0x41) in a cell 8 wide, the pixels at x +
  // 1 and x + 7 are lit.
  for (int i = 0; i < width; ++i) v = v << 1 | (s.Pixel(x + i, y) == color ? 1u : 0u);
  return v;
}

// Where the glyphs of a text lie: the x of each diagonal start on row y.
std::vector<int> GlyphStarts(const Surface& s, int y, uint16_t color) {
  std::vector<int> xs;
  for (int x = 0; x < s.Width(); ++x) {
    // The upper-left neighbour must be unlit, which drops a diagonal that is already under way
    // from a line above. For a glyph at x = 0 this asks for column -1, so the scan relies on Pixel
    // accepting positions outside the surface.
    if (s.Pixel(x, y) == color && s.Pixel(x + 1, y + 1) == color && s.Pixel(x - 1, y - 1) != color) {
      xs.push_back(x);
    }
  }
  return xs;
}

// A half-width glyph advances by 8, 10 or 12 pixels for the three sizes, and outlining adds one:
// at size 16 'B' starts at 10 + 8 = 18, or at 19 when outlined. A shadow adds nothing.
TEST_F(FontTest, HalfWidthAdvancesBySizeAndStyle) {
  struct Case {
    const char* name;
    int size;
    uint8_t style;
    int diagonalRow;  // the enlarged glyph's diagonal starts one row lower
    std::vector<int> xs;
  };
  const Case cases[] = {
      {"16 plain", 16, 0, 3, {10, 18}},  {"16 outlined", 16, 1, 3, {10, 19}},
      {"16 shadowed", 16, 2, 3, {10, 18}}, {"20 plain", 20, 0, 4, {10, 20}},
      {"20 outlined", 20, 1, 4, {10, 21}}, {"24 plain", 24, 0, 3, {10, 22}},
      {"24 outlined", 24, 1, 3, {10, 23}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s(200, 60);
    int32_t next = 0;
    if (c.size == 16) next = GameFont->DrawText(10, 20, c.style, kWhite, 0, 200, 30, "AB", s, true);
    if (c.size == 20) next = GameFont->DrawMidText(10, 20, c.style, kWhite, 0, 200, 30, "AB", s, true);
    if (c.size == 24) next = GameFont->DrawBigText(10, 20, c.style, kWhite, 0, 200, 30, "AB", s, true);
    // The result is the top of the line after the last one drawn: 20 + 30 = 50, whatever the glyph
    // size.
    EXPECT_EQ(next, 50);
    EXPECT_EQ(GlyphStarts(s, 20 + c.diagonalRow, kWhite), c.xs);
  }
}

TEST_F(FontTest, EmptyTextDrawsNothing) {
  Surface s(50, 50);
  s.Fill(kPaper);
  // Even an empty text takes up a line, so 7 + 16 = 23 comes back. The draw is opaque, yet no back
  // colour is painted because there is no glyph cell to fill.
  EXPECT_EQ(GameFont->DrawText(5, 7, 0, kWhite, 0, 100, 16, "", s, false), 23);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) ASSERT_EQ(s.Pixel(x, y), kPaper);
}

TEST_F(FontTest, WrappingAndTheReturnedLine) {
  // 啊 is B0A1 in GB; 一 is D2BB.
  struct Case {
    const char* name;
    std::string text;
    int width;
    int32_t result;
    std::vector<std::pair<int, int>> firstPixels;  // (x, line) of each glyph's row-3 start
  };
  const Case cases[] = {
      {"one line", "啊一", 200, 110, {{0, 0}, {16, 0}}},
      {"a character a line", "啊一", 16, 120, {{0, 0}, {0, 1}}},
      {"narrower than a character", "啊一", 10, 130, {{0, 1}, {0, 2}}},
      {"a double-byte character wraps where a half-width one would fit", "AB啊", 20, 120,
       {{0, 0}, {8, 0}, {0, 1}}},
      {"control bytes do not break lines", "A\r\nB", 200, 110, {{0, 0}, {8, 0}, {16, 0}, {24, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s(200, 200);
    EXPECT_EQ(GameFont->DrawText(0, 100, 0, kWhite, 0, c.width, 10, c.text, s, true), c.result);
    std::vector<std::pair<int, int>> found;
    for (int line = 0; line < 3; ++line) {
      for (int x : GlyphStarts(s, 100 + line * 10 + 3, kWhite)) found.push_back({x, line});
    }
    EXPECT_EQ(found, c.firstPixels);
  }
}

TEST_F(FontTest, GlyphsAreFoundThroughBig5) {
  struct Case {
    const char* name;
    std::string text;
    bool doubleByte;
    uint32_t index;  // glyph position or byte value
    int nextX;       // where the following 'A' starts
  };
  // Glyphs lie in Big5 order, 157 to a lead byte. B0DA is 12 lead bytes after A440 and 120 places
  // into its row, so 12 * 157 + 120 = 2004. Set 2 follows the 13094 glyphs of set 1, and A142 is
  // its glyph 2, hence 13096. A code without a glyph draws one question mark, 8 wide, for its two
  // bytes.
  const Case cases[] = {
      {"啊 (B0A1 -> Big5 B0DA)", B({0xB0, 0xA1, 'A'}), true, 2004, 16},
      {"一 (D2BB -> Big5 A440)", B({0xD2, 0xBB, 'A'}), true, 0, 16},
      {"、 (A1A2 -> Big5 A142, set 2)", B({0xA1, 0xA2, 'A'}), true, 13096, 16},
      {"GBK outside GB2312 draws a question mark", B({0x81, 0x40, 'A'}), false, '?', 8},
      {"lone lead byte at the end", B({'A', 0xB0}), false, 'A', 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Surface s(100, 40);
    GameFont->DrawText(0, 0, 0, kWhite, 0, 100, 20, c.text, s, true);
    EXPECT_EQ(ReadRowZero(s, 0, 0, c.doubleByte ? 16 : 8, kWhite), c.index);
    // In the last row the lone lead byte itself is the second glyph, drawn as half-width character
    // B0.
    EXPECT_EQ(ReadRowZero(s, c.nextX, 0, 8, kWhite), c.text == B({'A', 0xB0}) ? 0xB0u : uint32_t{'A'});
  }
}

TEST_F(FontTest, BlankTableEntryDrawsTwoBlanksAndAdvancesByTwo) {
  // The ideographic space A1A1 has no Big5 counterpart: two blanks, as wide
  // as the measure says.
  const std::string text = B({0xA1, 0xA1, 'A'});
  Surface s(100, 40);
  GameFont->DrawText(0, 0, 0, kWhite, 0, 100, 20, text, s, true);
  EXPECT_EQ(ReadRowZero(s, 0, 0, 8, kWhite), uint32_t{' '});
  EXPECT_EQ(ReadRowZero(s, 8, 0, 8, kWhite), uint32_t{' '});
  EXPECT_EQ(ReadRowZero(s, 16, 0, 8, kWhite), uint32_t{'A'});
  // Three units of 8, the same distance the draw covered.
  EXPECT_EQ(GameFont->TextWidth(text, 0), 24);
}

TEST_F(FontTest, Measuring) {
  struct Case {
    std::string text;
    uint8_t style;
    int32_t small, mid, big;
  };
  // Widths count units of 8, 10 and 12 pixels, with two units for a double-byte glyph. An outline
  // adds one pixel to each unit, not to each glyph: "啊A" is three units, so 3 * 9 = 27, 3 * 11 =
  // 33 and 3 * 13 = 39.
  const Case cases[] = {
      {"", 0, 0, 0, 0},
      {"AB", 0, 16, 20, 24},
      {"AB", 1, 18, 22, 26},
      {"AB", 2, 16, 20, 24},
      {"啊", 0, 16, 20, 24},
      {"啊A", 1, 27, 33, 39},
      {B({0x81, 0x40}), 0, 8, 10, 12},  // no glyph: one unit
      {B({0xB0}), 0, 8, 10, 12},        // lone lead byte
      {B({0xFF, 0xFF}), 0, 16, 20, 24},  // above the highest glyph: two half-width bytes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameFont->TextWidth(c.text, c.style), c.small) << c.text;
    EXPECT_EQ(GameFont->MidTextWidth(c.text, c.style), c.mid) << c.text;
    EXPECT_EQ(GameFont->BigTextWidth(c.text, c.style), c.big) << c.text;
  }
}

TEST_F(FontTest, ColoursAndOutlines) {
  struct Case {
    int32_t text, back;
    uint16_t storedText, storedBack, outline;
  };
  // A value outside 0 to 65535, negative or too large, is stored as 65535, so -7 and 70000 both
  // become white. The outline is looked up from the stored text colour; a colour with no outline
  // of its own, such as 0x1234, is outlined in itself.
  const Case cases[] = {
      {0xFFFF, 0, 0xFFFF, 0, 0x8410},     {kGold, 0, kGold, 0, kGold},
      {0xF800, 5, 0xF800, 5, 0xA800},     {0x8410, 0, 0x8410, 0, 0x528A},
      {0x1234, 0, 0x1234, 0, 0x1234},     {-1, -7, 0xFFFF, 0xFFFF, 0x8410},
      {70000, 65535, 0xFFFF, 0xFFFF, 0x8410}, {65534, 65534, 65534, 65534, 65534},
  };
  for (const auto& c : cases) {
    GameFont->SetColors(c.text, c.back);
    EXPECT_EQ(GameFont->TextColor(), c.storedText);
    EXPECT_EQ(GameFont->BackColor(), c.storedBack);
    EXPECT_EQ(GameFont->OutlineColor(), c.outline);
  }
  for (int i = 0; i < kTextColorCount; ++i) {
    if (i != static_cast<int>(TColorType::White) && i != static_cast<int>(TColorType::Red)) continue;
    EXPECT_NE(OutlineColorOf(TextColorTable[i]), TextColorTable[i]);
  }
  EXPECT_EQ(OutlineColorOf(TextColorTable[static_cast<int>(TColorType::White)]), 0x8410);
  EXPECT_EQ(TextColorTable[static_cast<int>(TColorType::NearBlack)], 0x0841);
}

TEST_F(FontTest, EveryDrawRestoresTheState) {
  Surface s(100, 100);
  Tgk_PlainPic pic;
  pic.SetSize(100, 100);
  // Red with a non-zero back colour gives each getter a value that none of the draws below uses,
  // so a field left behind by a draw shows up. The outline 0xA800 follows from the red.
  GameFont->SetColors(0xF800, 0x0015);
  for (int op = 0; op < 5; ++op) {
    SCOPED_TRACE(op);
    switch (op) {
      case 0: GameFont->DrawText(0, 0, 2, kGold, 1, 100, 16, "A啊", s, true); break;
      case 1: GameFont->DrawMidText(0, 0, 1, 70000, -1, 100, 16, "A啊", s, false); break;
      case 2: GameFont->DrawBigText(0, 0, 1, 70000, 3, 100, 16, "A啊", s, true); break;
      case 3: GameFont->DrawTextToPic(0, 0, 2, kGold, 1, 100, 16, "A啊", pic, true); break;
      case 4: GameFont->DrawBigTextToPic(0, 0, 1, kWhite, 9, 100, 16, "A啊", pic, false); break;
    }
    EXPECT_EQ(GameFont->TextColor(), 0xF800);
    EXPECT_EQ(GameFont->BackColor(), 0x0015);
    EXPECT_EQ(GameFont->OutlineColor(), 0xA800);
    EXPECT_EQ(GameFont->Style(), 0);
  }
}

TEST_F(FontTest, PositionsPastTheIntegerRangeStopTheDraw) {
  Surface s(40, 40);
  GameFont->SetColors(0xF800, 0x0015);
  struct Case {
    const char* name;
    int32_t x, y, width, lineHeight;
  };
  // In the second row the width is below one glyph, so each glyph starts a new line: the first
  // step of 16 reaches INT32_MAX - 4 and the next one goes over. In the third row the text fits on
  // one line and only the position to be returned overflows.
  const Case cases[] = {
      {"x runs over", INT32_MAX - 10, 0, INT32_MAX, 16},
      {"the next line runs over", 0, INT32_MAX - 20, 4, 16},
      {"the returned line runs over", 0, INT32_MAX - 3, 200, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(GameFont->DrawText(c.x, c.y, 1, kWhite, 0, c.width, c.lineHeight, "AB啊", s, true),
                 OverflowError);
    // The draw has set its own colours and style by the time it throws, so they must be put back
    // on that path too.
    EXPECT_EQ(GameFont->TextColor(), 0xF800);
    EXPECT_EQ(GameFont->BackColor(), 0x0015);
    EXPECT_EQ(GameFont->Style(), 0);
  }
}

// Big text cuts its colour to 16 bits, so 0x1001F draws as 0x001F. The small text takes the same
// value as out of range.
TEST_F(FontTest, BigTextUsesTheLowBitsOfItsColours) {
  Surface s(100, 40);
  GameFont->DrawBigText(0, 0, 0, 0x10000 + kBlue, 0, 100, 30, "A", s, true);
  EXPECT_EQ(s.Pixel(0, 3), kBlue);
  GameFont->DrawText(0, 0, 0, 0x10000 + kBlue, 0, 100, 30, "A", s, false);
  EXPECT_EQ(s.Pixel(0, 3), kWhite);  // through SetColors: 65535
}

// A transparent draw onto a surface skips pixels of value 0. Text in colour 0 has that same value,
// so its strokes are skipped with the background.
TEST_F(FontTest, BlackTextIsInvisibleOnSurfacesWhenTransparent) {
  Surface s(40, 40);
  s.Fill(kPaper);
  GameFont->DrawText(0, 0, 0, 0, 0, 100, 20, "AB啊", s, true);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(s.Pixel(x, y), kPaper);
}

TEST_F(FontTest, BigTextPastTheLargeFileIsBlank) {
  // FF 40 is set-2 glyph 785, which the large file does not hold.
  Surface s(60, 40);
  s.Fill(kPaper);
  // The missing glyph still gets its 24 by 24 box in the back colour and still advances by two
  // units of 12, which puts 'A' at x = 24.
  EXPECT_EQ(GameFont->DrawBigText(0, 0, 0, kWhite, kBlue, 100, 30, B({0xFF, 0x40, 'A'}), s, false), 30);
  EXPECT_EQ(s.Pixel(0, 0), kBlue);
  EXPECT_EQ(s.Pixel(23, 23), kBlue);
  EXPECT_EQ(s.Pixel(24, 3), kWhite);  // 'A' after two units
  // The small file holds it.
  GameFont->DrawText(0, 0, 0, kWhite, 0, 100, 30, B({0xFF, 0x40}), s, false);
  // Set 2 starts at 13094, and 13094 + 785 = 13879.
  EXPECT_EQ(ReadRowZero(s, 0, 0, 16, kWhite), 13879u);
}

// Glyph files whose glyphs are all one dot at (2, 2).
class DotSource : public databuilder::GlyphSource {
 public:
  // The index and the code are ignored, so all glyphs of a kind look alike and the pixels found
  // depend on the style and colours alone.
  void Draw(databuilder::GlyphKind kind, int, uint16_t, uint8_t* bits) override {
    databuilder::SetGlyphBit(kind, bits, 2, 2);
  }
};

class DotFontTest : public ::testing::Test {
 protected:
  // The dot files have to be on disk before LoadGlyphFiles reads them. Here the folders are built
  // with false, and the files are written by this method.
  void SetUp() override {
    DotSource dots;
    databuilder::WriteGlyphFiles(folders_.data(), 0, dots);
    GlyphChineseType = 0;
    LoadGlyphFiles();
    CreateGameFont(0);
  }
  void TearDown() override { FreeGameFont(); }

  // The 12 x 17 block at (0, 0) after drawing 'A' in the style on a surface
  // of 0 pixels: T text, O outline, S shadow, B back colour, . 0.
  std::vector<std::string> Draw(uint8_t style, uint16_t back, bool transparent) {
    Surface s(30, 30);
    GameFont->DrawText(0, 0, style, kWhite, back, 100, 20, "A", s, transparent);
    std::vector<std::string> rows;
    for (int y = 0; y < 17; ++y) {
      std::string row;
      for (int x = 0; x < 12; ++x) {
        const uint16_t p = s.Pixel(x, y);
        // The order matters: text, outline and shadow are recognised before the back colour. A
        // back colour of 0 is shown as a dot, not as B, since it cannot be told from the empty
        // surface. A question mark stands for a value that no style should produce.
        row += p == kWhite ? 'T' : p == 0x8410 ? 'O' : p == Tgk_Chinese::kShadowColor ? 'S' : p == back && p ? 'B' : p == 0 ? '.' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }

  GlyphFolders folders_{false};
};

// Builds the 17 expected rows: the given top rows, then the filler up to shownRows, then untouched
// rows. Three top rows with shownRows 15 give 12 filler rows and 2 untouched ones.
std::vector<std::string> Block(std::initializer_list<const char*> top, const char* rest, int shownRows) {
  std::vector<std::string> rows(top.begin(), top.end());
  while (static_cast<int>(rows.size()) < shownRows) rows.push_back(rest);
  while (rows.size() < 17) rows.push_back("............");
  return rows;
}

TEST_F(DotFontTest, StylesPaintTheCell) {
  struct Case {
    const char* name;
    uint8_t style;
    uint16_t back;
    std::vector<std::string> expected;
  };
  // The one dot sits at (2, 2). An outline reaches one pixel to the right and down, and on back
  // colour 0 a shadow lies one pixel further out. The outlined cell is 9 pixels wide where the
  // plain one is 8, and both show 15 rows. A shadowed glyph has just one extra pixel, diagonally
  // below the dot.
  const Case cases[] = {
      {"plain on 0", 0, 0, Block({"............", "............", "..T........."}, "............", 15)},
      {"plain on a back colour", 0, kBlue,
       Block({"BBBBBBBB....", "BBBBBBBB....", "BBTBBBBB...."}, "BBBBBBBB....", 15)},
      {"outlined on 0", 1, 0,
       Block({"............", "............", "..TOS.......", "..OOS.......", "..SSS......."}, "............", 15)},
      {"outlined on a back colour: no outer shadow", 1, kBlue,
       Block({"BBBBBBBBB...", "BBBBBBBBB...", "BBTOBBBBB...", "BBOOBBBBB..."}, "BBBBBBBBB...", 15)},
      {"shadowed ignores the back colour", 2, kBlue,
       Block({"............", "............", "..T.........", "...S........"}, "............", 15)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Draw(c.style, c.back, false), c.expected);
  }
}

TEST_F(FontTest, CacheKeepsOneEntryPerGlyphStyleColoursAndForm) {
  Surface s(100, 40);
  GlyphCache& cache = GameFont->Cache(GlyphCacheKind::Double16);
  GameFont->DrawText(0, 0, 0, kWhite, 0, 100, 20, "啊", s, true);
  // NextSlot moves only on a miss, so it tells how many different glyphs have been rendered so
  // far.
  EXPECT_EQ(cache.NextSlot(), 1);
  GameFont->DrawText(0, 0, 0, kWhite, 0, 100, 20, "啊", s, true);
  EXPECT_EQ(cache.NextSlot(), 1);  // a hit
  GameFont->DrawText(0, 0, 0, kGold, 0, 100, 20, "啊", s, true);
  GameFont->DrawText(0, 0, 1, kWhite, 0, 100, 20, "啊", s, true);
  EXPECT_EQ(cache.NextSlot(), 3);
  EXPECT_EQ(cache.Entry(0).Key, 2004);
  EXPECT_EQ(cache.Entry(1).TextColor, kGold);
  EXPECT_EQ(cache.Entry(2).Style, 1);
  GameFont->DrawText(0, 0, 0, kWhite, 0, 100, 20, B({0xA1, 0xA2}), s, true);
  EXPECT_EQ(cache.Entry(3).Key, 20002);  // set 2 keys start at 20000
}

TEST_F(FontTest, SwitchingTheFormRendersGlyphsAnew) {
  Surface s(100, 40);
  GameFont->DrawText(0, 0, 0, kWhite, 0, 100, 20, "啊", s, false);
  EXPECT_NE(s.Pixel(0, 1), kWhite);  // no traditional mark
  // The form changes while the font is alive. The entry rendered for form 0 stays in the cache,
  // and the new form takes a second slot instead of overwriting it.
  SetChineseType(1);
  GameFont->DrawText(0, 0, 0, kWhite, 0, 100, 20, "啊", s, false);
  EXPECT_EQ(s.Pixel(0, 1), kWhite);
  const GlyphCache& cache = GameFont->Cache(GlyphCacheKind::Double16);
  EXPECT_EQ(cache.NextSlot(), 2);
  EXPECT_EQ(cache.Entry(0).Form, 0);
  EXPECT_EQ(cache.Entry(1).Form, 1);
}

// Filling 360 slots makes the next miss wrap round to slot 0. Key 0 has then lost its place, so
// looking it up is another miss, and it takes slot 1 from key 1.
TEST(GlyphCache, SlotsAreReusedInRotation) {
  GlyphCache cache(800, 18, 17);
  cache.Create(360);
  for (uint16_t k = 0; k < 360; ++k) {
    const auto slot = cache.Find(k, 0, 0, 0xFFFF, 0);
    ASSERT_FALSE(slot.hit);
    ASSERT_EQ(slot.index, k);
  }
  EXPECT_TRUE(cache.Find(0, 0, 0, 0xFFFF, 0).hit);
  // The 361st glyph takes slot 0 although slot 0 was just used.
  const auto again = cache.Find(360, 0, 0, 0xFFFF, 0);
  EXPECT_FALSE(again.hit);
  EXPECT_EQ(again.index, 0);
  EXPECT_EQ(cache.Find(0, 0, 0, 0xFFFF, 0).index, 1);
  // Key 5 is still in slot 5, as the misses so far have only reused slots 0 and 1. A miss here
  // therefore comes from the style or the form, not from the glyph having been pushed out.
  for (auto key : {uint16_t{5}}) {
    EXPECT_FALSE(cache.Find(key, 1, 0, 0xFFFF, 0).hit);  // another style
    EXPECT_FALSE(cache.Find(key, 0, 0, 0xFFFF, 1).hit);  // another form
  }
  GlyphCache empty(100, 10, 17);
  // Before Create there are no slots, and Find answers with index -1. Asking for 1000 entries
  // afterwards is cut to the 100 given to the constructor.
  EXPECT_EQ(empty.Find(1, 0, 0, 0, 0).index, -1);
  empty.Create(1000);
  EXPECT_EQ(empty.InUse(), 100);
}

TEST(GameFontCreation, AtlasesAndCountsFollowTheVideoMemoryClass) {
  struct Case {
    uint8_t memoryClass;
    int32_t inUse[6];
    int sizes[6][2];
  };
  // An atlas has 20 cells to a row and is sized by the entries in use: 360 cells of 18 by 17 need
  // 20 * 18 = 360 pixels across and 360 / 20 * 17 = 306 down. The unknown class 7 gets the values
  // of class 0.
  const Case cases[] = {
      {0, {100, 360, 40, 40, 100, 400}, {{200, 85}, {360, 306}, {360, 52}, {520, 52}, {240, 105}, {440, 420}}},
      {1, {100, 500, 60, 60, 100, 400}, {{200, 85}, {360, 425}, {360, 78}, {520, 78}, {240, 105}, {440, 420}}},
      {2, {100, 800, 100, 240, 100, 400}, {{200, 85}, {360, 680}, {360, 130}, {520, 312}, {240, 105}, {440, 420}}},
      {7, {100, 360, 40, 40, 100, 400}, {{200, 85}, {360, 306}, {360, 52}, {520, 52}, {240, 105}, {440, 420}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.memoryClass});
    CreateGameFont(c.memoryClass);
    ASSERT_NE(GameFont, nullptr);
    for (int i = 0; i < kGlyphCacheCount; ++i) {
      EXPECT_EQ(GlyphCacheInUse[i], c.inUse[i]) << i;
      EXPECT_EQ(GameFont->Cache(static_cast<GlyphCacheKind>(i)).InUse(), c.inUse[i]) << i;
      EXPECT_EQ(GlyphAtlases[i]->Width(), c.sizes[i][0]) << i;
      EXPECT_EQ(GlyphAtlases[i]->Height(), c.sizes[i][1]) << i;
    }
    FreeGameFont();
    EXPECT_EQ(GameFont, nullptr);
    EXPECT_EQ(GlyphAtlases[0], nullptr);
  }
}

// On a picture the back colour passed in is the one left out when transparent, so the paper shows
// through the glyph box. An opaque draw writes it.
TEST_F(FontTest, PicturesKeyTheBackColour) {
  struct Case {
    const char* name;
    bool transparent;
    uint16_t boxPixel;  // a back-colour pixel of the glyph box
  };
  const Case cases[] = {{"transparent", true, kPaper}, {"opaque", false, kBlue}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tgk_PlainPic pic;
    pic.SetSize(40, 40);
    std::fill(pic.Pixels, pic.Pixels + 40 * 40, kPaper);
    EXPECT_EQ(GameFont->DrawTextToPic(2, 2, 0, kWhite, kBlue, 100, 20, "A", pic, c.transparent), 22);
    EXPECT_EQ(pic.Pixels[(2 + 3) * 40 + 2], kWhite);   // diagonal start
    // Column 5, row 5 of the cell: inside the box but off the diagonal, which is at column 2 on
    // that row.
    EXPECT_EQ(pic.Pixels[(2 + 5) * 40 + 7], c.boxPixel);
    EXPECT_EQ(pic.Pixels[(2 + 15) * 40 + 2], kPaper);  // below the shown height
    GameFont->DrawBigTextToPic(0, 20, 0, kGold, kBlue, 100, 20, "A", pic, c.transparent);
    EXPECT_EQ(pic.Pixels[(20 + 3) * 40 + 0], kGold);
  }
}

TEST_F(FontTest, UploadsConvertForRgb555Displays) {
  // The flag is a global and has to be set before the draw, while the pixels are converted. White
  // 0xFFFF becomes 0x7FFF, five bits for each colour. It goes back to 0 at once for the tests that
  // follow.
  DisplayIs555 = 1;
  Surface s(40, 40);
  GameFont->DrawText(0, 0, 0, kWhite, 0, 100, 20, "A", s, false);
  DisplayIs555 = 0;
  EXPECT_EQ(s.Pixel(0, 3), 0x7FFF);
}

TEST_F(FontTest, RawGlyphBits) {
  struct Case {
    const char* name;
    int kind;
    int32_t offset;
    std::vector<uint8_t> start;  // the first bytes copied; empty: nothing copied
  };
  // The offset names the last byte of a glyph, and the copy starts at its first. Small half-width
  // glyphs have 15 bytes, so 'A' ends at 65 * 15 + 14 = 989 and starts at 975. A 30-byte glyph
  // ending at 28 would start at -1, so nothing is copied.
  const Case cases[] = {
      {"small half-width 'A'", 2, 'A' * 15 + 14, {0x41}},
      {"small set-1 glyph 2", 1, glyphs::kSmallSet1Offset + 3 * 30 - 1, {0x00, 0x02}},
      {"large set-1 glyph 1", 3, glyphs::kLargeSet1Offset + 2 * 72 - 1, {0x00, 0x00, 0x01}},
      {"large half-width 'B'", 4, 'B' * 48 + 47, {0x00, 0x42}},
      {"unknown kind", 5, 100, {}},
      {"before the file", 1, 28, {}},
      {"past the file", 3, glyphs::kLargeFileSize, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Sized for the largest glyph, 72 bytes, and filled with a marker so that an untouched buffer
    // can be told from copied zeros.
    std::vector<uint8_t> out(72, 0xEE);
    GameFont->CopyGlyphBits(out.data(), c.kind, c.offset);
    if (c.start.empty()) {
      EXPECT_EQ(out, std::vector<uint8_t>(72, 0xEE));
    } else {
      EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + static_cast<long>(c.start.size())), c.start);
    }
  }
  // The traditional buffers are asked for but not held: nothing is copied.
  ChineseTypeSetting = 1;
  std::vector<uint8_t> out(30, 0xEE);
  GameFont->CopyGlyphBits(out.data(), 2, 'A' * 15 + 14);
  EXPECT_EQ(out[0], 0xEE);
}

}  // namespace

namespace {

// A surface of varied pixels, so that a written or skipped pixel shows.
Surface Paper(int w, int h) {
  Surface s(w, h);
  // The fixed start value makes two papers of the same size identical. The comparisons of direct
  // and kept drawing rely on that, since skipped pixels must match as well.
  uint32_t v = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      v = v * 1103515245u + 12345u;
      s.SetPixel(x, y, static_cast<uint16_t>(v >> 16));
    }
  return s;
}

}  // namespace

TEST_F(FontTest, KeptTextsDrawTheSamePixelsAsGlyphByGlyph) {
  struct Case {
    const char* name;
    int size;
    uint8_t style;
    uint16_t back;
    std::string text;
    int32_t x, y, width, lineHeight;
  };
  // The rows aim at places where replayed runs could go wrong: overlapping lines, where the later
  // one must win, lines that climb (50, 38, 26, 14 for a height of -12), and texts cut by an edge
  // or wholly outside.
  const Case cases[] = {
      {"plain line", 16, 0, 0, "侠客12 啊一", 10, 10, 200, 15},
      {"outlined over a back colour", 16, 1, kBlue, "AB啊一", 10, 10, 200, 15},
      {"shadowed", 16, 2, 0, "啊一AB", 10, 10, 200, 15},
      {"wrapped lines that overlap", 16, 1, 0, "啊一啊一AB啊", 5, 5, 30, 9},
      {"lines going up", 16, 0, 0, "啊一啊一", 20, 50, 16, -12},
      {"narrower than a glyph", 16, 0, 0, "啊A一", 4, 4, 3, 14},
      {"cut at the top left", 16, 1, 0, "啊一AB啊", -9, -7, 200, 15},
      {"cut at the bottom right", 16, 0, 0, "啊一AB啊", 70, 52, 200, 15},
      {"wholly outside", 16, 0, 0, "啊一", 300, 300, 200, 15},
      {"blanks, question marks, a lone lead byte", 16, 0, 0, B({0xA1, 0xA1, 0x81, 0x40, 'A', 0xB0}), 3, 3, 200, 15},
      {"20-pixel glyphs", 20, 1, 0, "啊一AB", 6, 6, 40, 18},
      {"24-pixel glyphs", 24, 0, 0, "啊一AB", 6, 6, 40, 22},
  };
  // One font lives through all four combinations, so a text kept for one display format or
  // transparency is followed by the same text in another.
  for (const uint8_t rgb555 : {0, 1}) {
    for (const bool transparent : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (rgb555 != 0 ? ", RGB555" : "") + (transparent ? "" : ", opaque"));
      DisplayIs555 = rgb555;
      const auto draw = [&](Surface& s, int32_t x, int32_t y) {
        if (c.size == 20)
          return GameFont->DrawMidText(x, y, c.style, kWhite, c.back, c.width, c.lineHeight, c.text, s, transparent);
        if (c.size == 24)
          return GameFont->DrawBigText(x, y, c.style, kWhite, c.back, c.width, c.lineHeight, c.text, s, transparent);
        return GameFont->DrawText(x, y, c.style, kWhite, c.back, c.width, c.lineHeight, c.text, s, transparent);
      };
      // With keeping switched off the text is drawn glyph by glyph, which gives the reference
      // pixels and the reference result.
      Tgk_Chinese::KeepTexts = false;
      Surface direct = Paper(90, 70);
      const int32_t directEnd = draw(direct, c.x, c.y);
      Tgk_Chinese::KeepTexts = true;
      // Kept at one place, then drawn from the kept runs at another.
      Surface first = Paper(90, 70);
      draw(first, 40, 30);
      Surface kept = Paper(90, 70);
      EXPECT_EQ(draw(kept, c.x, c.y), directEnd);
      // The flag ends both loops at the first difference, so a bad case reports once and not for
      // thousands of pixels.
      bool same = true;
      for (int y = 0; y < 70 && same; ++y)
        for (int x = 0; x < 90 && same; ++x) same = kept.Pixel(x, y) == direct.Pixel(x, y);
      EXPECT_TRUE(same);
    }
    }
  }
  DisplayIs555 = 0;
  Tgk_Chinese::KeepTexts = true;
}

TEST_F(FontTest, KeptTextsDrawTheSamePixelsOnTargetsOfOtherWidths) {
  // A kept text remembers where its pixels go for the row length it was
  // last drawn at; drawn onto surfaces of other widths in turns it must
  // still write what glyph-by-glyph drawing writes.
  struct Case {
    const char* name;
    int size;
    uint8_t style;
    uint16_t back;
    bool transparent;
  };
  const Case cases[] = {
      {"thin strokes", 16, 0, 0, true},
      {"outlined", 16, 1, 0, true},
      {"opaque over a back colour", 16, 0, kBlue, false},
      {"24-pixel glyphs", 24, 2, 0, true},
  };
  // The small text is 3 * 16 + 8 = 56 pixels wide and starts at 2, so widths 33 and 41 cut it
  // while 800 leaves room. The last width repeats the first after others have come between.
  const int widths[] = {90, 33, 800, 41, 90};
  for (const auto& c : cases) {
    for (size_t k = 0; k < std::size(widths); ++k) {
      SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(widths[k]));
      const auto draw = [&](Surface& s) {
        if (c.size == 24) return GameFont->DrawBigText(2, 3, c.style, kWhite, c.back, 200, 15, "侠客7啊", s, c.transparent);
        return GameFont->DrawText(2, 3, c.style, kWhite, c.back, 200, 15, "侠客7啊", s, c.transparent);
      };
      Tgk_Chinese::KeepTexts = false;
      Surface direct = Paper(widths[k], 40);
      const int32_t directEnd = draw(direct);
      Tgk_Chinese::KeepTexts = true;
      Surface kept = Paper(widths[k], 40);
      EXPECT_EQ(draw(kept), directEnd);
      bool same = true;
      for (int y = 0; y < 40 && same; ++y)
        for (int x = 0; x < widths[k] && same; ++x) same = kept.Pixel(x, y) == direct.Pixel(x, y);
      EXPECT_TRUE(same);
    }
  }
  Tgk_Chinese::KeepTexts = true;
}

TEST_F(FontTest, KeptTextsFollowTheirColoursAndFormAndStayBounded) {
  Surface s(60, 30);
  GameFont->DrawText(0, 0, 0, kWhite, 0, 100, 20, "啊", s, true);
  GameFont->DrawText(20, 0, 0, kGold, 0, 100, 20, "啊", s, true);
  EXPECT_EQ(s.Pixel(0, 3), kWhite);
  EXPECT_EQ(s.Pixel(20, 3), kGold);
  SetChineseType(1);
  GameFont->DrawText(40, 0, 0, kWhite, 0, 100, 20, "啊", s, true);
  EXPECT_EQ(s.Pixel(40, 1), kWhite);  // the traditional mark
  EXPECT_NE(s.Pixel(0, 1), kWhite);
  SetChineseType(0);
  // The same text drawn without transparency writes its key pixels too.
  s.Fill(kGold);
  GameFont->DrawText(0, 0, 0, kWhite, 0, 100, 20, "啊", s, true);
  EXPECT_EQ(s.Pixel(0, 0), kGold);
  GameFont->DrawText(0, 0, 0, kWhite, 0, 100, 20, "啊", s, false);
  EXPECT_EQ(s.Pixel(0, 0), 0);
  // Transparent again after the opaque draw: the gold at (0, 0) must survive, so the opaque
  // version must not stand in for the transparent one.
  s.Fill(kGold);
  GameFont->DrawText(0, 0, 0, kWhite, 0, 100, 20, "啊", s, true);
  EXPECT_EQ(s.Pixel(0, 0), kGold);
  // A full store starts again rather than growing, by count and by bytes.
  for (size_t i = 0; i <= Tgk_Chinese::kKeptTextLimit; ++i)
    GameFont->DrawText(0, 0, 0, kWhite, 0, 100, 20, std::to_string(i), s, true);
  EXPECT_LE(GameFont->KeptTextCount(), Tgk_Chinese::kKeptTextLimit);
  EXPECT_GE(GameFont->KeptTextCount(), 1u);
  Surface wide(800, 60);
  // 90 letters of 8 pixels fill the wrap width of 720, and the number behind them makes each text
  // a different one. Such long texts reach the byte limit before the count limit.
  const std::string line(90, 'W');
  size_t most = 0;
  for (int i = 0; i < 400; ++i) {
    GameFont->DrawText(0, 0, 0, kWhite, 0, 720, 20, line + std::to_string(i), wide, false);
    most = std::max(most, GameFont->KeptTextBytes());
  }
  EXPECT_LE(most, Tgk_Chinese::kKeptByteLimit);
  // Shows that the store really filled up. Without this check a store that kept almost nothing
  // would also pass the upper limit.
  EXPECT_GT(most, Tgk_Chinese::kKeptByteLimit / 2);
  EXPECT_LT(GameFont->KeptTextCount(), 400u);
}
