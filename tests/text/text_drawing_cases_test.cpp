// Cases for text drawing: the colour table, the enlarged 20-pixel glyphs and
// the part of each glyph cell that reaches the target.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "glyph_writer.h"
#include "support/glyph_fixture.h"
#include "text/gk_tpu_chin.h"

namespace {

using databuilder::GlyphKind;

TEST(TextDrawingCases, ColourTableAndOutlines) {
  struct Case {
    TColorType type;
    uint16_t value, outline;
  } cases[] = {
      {TColorType::Black, 0x0000, 0x0000},      {TColorType::NearBlack, 0x0841, 0x0841},
      {TColorType::White, 0xFFFF, 0x8410},      {TColorType::Red, 0xF800, 0xA800},
      {TColorType::DarkRed, 0xA800, 0xA800},    {TColorType::Green, 0x07E0, 0x0540},
      {TColorType::DarkGreen, 0x0540, 0x0540},  {TColorType::Blue, 0x001F, 0x0015},
      {TColorType::DarkBlue, 0x0015, 0x0015},   {TColorType::Purple, 0xF81F, 0xA815},
      {TColorType::DarkPurple, 0xA815, 0xA815}, {TColorType::Pink, 0xFD55, 0xAD55},
      {TColorType::DarkPink, 0xAD55, 0xAD55},   {TColorType::Yellow, 0xFFE0, 0xAD60},
      {TColorType::DarkYellow, 0xAD60, 0xAD60}, {TColorType::Gold, 0xFE04, 0xFE04},
      {TColorType::Orange, 0xFC00, 0xAAA0},     {TColorType::DarkOrange, 0xAAA0, 0xAAA0},
      {TColorType::Sky, 0x07FF, 0x0575},        {TColorType::DarkSky, 0x0575, 0x0575},
      {TColorType::LightGray, 0xC618, 0x528A},  {TColorType::Gray, 0x8410, 0x528A},
      {TColorType::DarkGray, 0x528A, 0x528A},
  };
  static_assert(sizeof(cases) / sizeof(cases[0]) == kTextColorCount);
  for (const auto& c : cases) {
    const int i = static_cast<int>(c.type);
    EXPECT_EQ(TextColorTable[i], c.value) << i;
    EXPECT_EQ(OutlineColorOf(c.value), c.outline) << i;
  }
  EXPECT_EQ(OutlineColorOf(0x1235), 0x1235);  // outside the table: itself
}

// Every glyph has a dot at (2, 2) and one more near its far edge, so the
// cases can tell where each source pixel lands.
class EdgeDots : public databuilder::GlyphSource {
 public:
  void Draw(GlyphKind kind, int, uint16_t, uint8_t* bits) override {
    databuilder::SetGlyphBit(kind, bits, 2, 2);
    switch (kind) {
      case GlyphKind::SmallHalf: databuilder::SetGlyphBit(kind, bits, 7, 14); break;
      case GlyphKind::SmallDouble: databuilder::SetGlyphBit(kind, bits, 15, 14); break;
      case GlyphKind::LargeHalf: databuilder::SetGlyphBit(kind, bits, 12, 2); break;
      case GlyphKind::LargeDouble: break;
    }
  }
};

constexpr uint16_t kText = 0xFFFF;
constexpr uint16_t kOutline = 0x8410;
constexpr uint16_t kShadow = 0x1082;

using Pixel = std::tuple<int, int, uint16_t>;

class EdgeDotFont : public ::testing::Test {
 protected:
  void SetUp() override {
    EdgeDots dots;
    databuilder::WriteGlyphFiles(folders_.data(), 0, dots);
    GlyphChineseType = 0;
    LoadGlyphFiles();
    CreateGameFont(0);
  }
  void TearDown() override { FreeGameFont(); }

  static std::set<Pixel> Ink(const Surface& s) {
    std::set<Pixel> ink;
    for (int y = 0; y < s.Height(); ++y) {
      for (int x = 0; x < s.Width(); ++x) {
        if (s.Pixel(x, y) != 0) ink.insert({x, y, s.Pixel(x, y)});
      }
    }
    return ink;
  }

  GlyphFolders folders_{false};
};

TEST_F(EdgeDotFont, EnlargedGlyphsFollowTheRowAndColumnMaps) {
  struct Case {
    std::string name;
    std::string text;
    std::set<Pixel> ink;
  } cases[] = {
      // Half-width columns: source 2 -> 3, 7 -> 9; rows: 2 -> 2 and 3, 14 -> 18.
      {"half-width", "A", {{3, 2, kText}, {3, 3, kText}, {9, 18, kText}}},
      // Double-byte columns: source 2 -> 2, 15 -> 19.
      {"double-byte", "啊", {{2, 2, kText}, {2, 3, kText}, {19, 18, kText}}},
  };
  for (const auto& c : cases) {
    Surface s(40, 40);
    GameFont->DrawMidText(0, 0, 0, kText, 0, 100, 30, c.text, s, false);
    EXPECT_EQ(Ink(s), c.ink) << c.name;
  }
}

// Only u (or 2u) columns and the shown height of a cell reach the target: the
// outline's bottom row and the shadow beyond are cut off.
TEST_F(EdgeDotFont, OnlyTheShownPartOfACellIsDrawn) {
  const std::set<Pixel> outlinedDot = {
      {2, 2, kText},   {3, 2, kOutline}, {3, 3, kOutline}, {2, 3, kOutline}, {4, 2, kShadow},
      {4, 3, kShadow}, {4, 4, kShadow},  {2, 4, kShadow},  {3, 4, kShadow}};
  struct Case {
    std::string name;
    int size;
    uint8_t style;
    std::set<Pixel> ink;
  } cases[] = {
      // 16-pixel half-width, outlined: 9 columns, 15 rows shown; the dot at
      // (7, 14) keeps its right outline pixel and loses the rest.
      {"16 outlined", 16, 1,
       [&] {
         auto ink = outlinedDot;
         ink.insert({7, 14, kText});
         ink.insert({8, 14, kOutline});
         return ink;
       }()},
      // 16-pixel shadowed: the shadow of (7, 14) lies at row 15, not shown.
      {"16 shadowed", 16, 2, {{2, 2, kText}, {3, 3, kShadow}, {7, 14, kText}}},
      // 20-pixel half-width, outlined: 11 columns, 19 rows shown. Source (2, 2)
      // becomes (3, 2) and (3, 3); source (7, 14) becomes (9, 18).
      {"20 outlined", 20, 1,
       {{3, 2, kText}, {3, 3, kText}, {4, 2, kOutline}, {4, 3, kOutline}, {4, 4, kOutline},
        {3, 4, kOutline}, {5, 2, kShadow}, {5, 3, kShadow}, {5, 4, kShadow}, {5, 5, kShadow},
        {3, 5, kShadow}, {4, 5, kShadow}, {9, 18, kText}, {10, 18, kOutline}}},
      // 24-pixel half-width, plain: 12 of the 16 stored columns shown.
      {"24 plain", 24, 0, {{2, 2, kText}}},
      // Outlined: 13 columns, so column 12 shows, its outline to the right does not.
      {"24 outlined", 24, 1,
       [&] {
         auto ink = outlinedDot;
         ink.insert({12, 2, kText});
         ink.insert({12, 3, kOutline});
         ink.insert({12, 4, kShadow});
         return ink;
       }()},
  };
  for (const auto& c : cases) {
    Surface s(40, 40);
    if (c.size == 16) {
      GameFont->DrawText(0, 0, c.style, kText, 0, 100, 30, "A", s, false);
    } else if (c.size == 20) {
      GameFont->DrawMidText(0, 0, c.style, kText, 0, 100, 30, "A", s, false);
    } else {
      GameFont->DrawBigText(0, 0, c.style, kText, 0, 100, 30, "A", s, false);
    }
    EXPECT_EQ(Ink(s), c.ink) << c.name;
  }
}

}  // namespace
