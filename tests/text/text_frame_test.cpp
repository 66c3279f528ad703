// A line of GBK text drawn into a full 800x600 frame from glyph files the
// data builder wrote, compared pixel for pixel with the image the glyphs'
// own bits make. Set QZ_TEXT_FRAME_BMP to a file name to keep the frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/bmp_file.h"
#include "support/bytes.h"
#include "support/glyph_fixture.h"
#include "text/gk_tpu_chin.h"

namespace {

using databuilder::GlyphKind;

struct Placed {
  int x;
  GlyphKind kind;
  int index;  // byte value or glyph position
};

TEST(TextFrame, LineOfTextMatchesTheGlyphBits) {
  GlyphFolders folders;
  GlyphChineseType = 0;
  LoadGlyphFiles();
  CreateGameFont(0);

  // "Hi 中啊一、A": 中 D6D0 is Big5 A4A4 (position 66), 啊 B0A1 is B0DA
  // (2004), 一 D2BB is A440 (0), 、 A1A2 is A142 (set 2: 13096).
  const std::string text = "Hi " + B({0xD6, 0xD0, 0xB0, 0xA1, 0xD2, 0xBB, 0xA1, 0xA2}) + "A";
  const int x0 = 20, y0 = 100;
  const std::vector<Placed> expectedGlyphs = {
      {20, GlyphKind::SmallHalf, 'H'},     {28, GlyphKind::SmallHalf, 'i'},
      {36, GlyphKind::SmallHalf, ' '},     {44, GlyphKind::SmallDouble, 66},
      {60, GlyphKind::SmallDouble, 2004},  {76, GlyphKind::SmallDouble, 0},
      {92, GlyphKind::SmallDouble, 13096}, {108, GlyphKind::SmallHalf, 'A'},
  };

  Surface frame(800, 600);
  EXPECT_EQ(GameFont->DrawText(x0, y0, 0, 0xFFFF, 0, 760, 16, text, frame, true), y0 + 16);
  if (const char* path = std::getenv("QZ_TEXT_FRAME_BMP")) {
    EXPECT_TRUE(WriteSurfaceBmp(frame, path));
  }

  // The expected 1-bit image, made from the pattern glyphs themselves.
  std::vector<uint8_t> expected(800 * 600, 0);
  databuilder::PatternGlyphSource source(0);
  for (const auto& g : expectedGlyphs) {
    uint8_t bits[72] = {};
    source.Draw(g.kind, g.index, 0, bits);
    for (int y = 0; y < databuilder::GlyphHeight(g.kind); ++y)
      for (int x = 0; x < databuilder::GlyphWidth(g.kind); ++x)
        if (databuilder::GlyphBit(g.kind, bits, x, y)) expected[static_cast<size_t>(y0 + y) * 800 + g.x + x] = 1;
  }
  int wrong = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const uint16_t p = frame.Pixel(x, y);
      const bool ink = expected[static_cast<size_t>(y) * 800 + x] != 0;
      if (p != (ink ? 0xFFFF : 0) && ++wrong <= 10) ADD_FAILURE() << "pixel " << x << "," << y << " is " << p;
    }
  }
  EXPECT_EQ(wrong, 0);
  FreeGameFont();
}

// With QZ_GLYPH_DATA_DIR naming a data folder written by "databuilder glyphs",
// draws sample lines in every size and style from its real glyphs into the
// frame file QZ_TEXT_FRAME_BMP names, for a person to judge; skipped otherwise.
TEST(TextFrame, SampleOfRealGlyphsOnRequest) {
  const char* data = std::getenv("QZ_GLYPH_DATA_DIR");
  const char* path = std::getenv("QZ_TEXT_FRAME_BMP");
  if (!data || !path) GTEST_SKIP() << "set QZ_GLYPH_DATA_DIR and QZ_TEXT_FRAME_BMP";
  GlyphFolders folders(false);
  DataDir = std::string(data) + "/";
  Surface frame(800, 600);
  frame.Fill(0x2104);
  int y = 10;
  for (int form : {0, 1}) {
    SetChineseType(form);
    CreateGameFont(2);
    const std::string text = "欢迎来到游戏世界！ 买卖谈话 Hello, World 0123 ";
    for (uint8_t style : {0, 1, 2}) {
      y = GameFont->DrawText(10, y, style, TextColorTable[static_cast<int>(TColorType::White)], 0, 780, 20, text, frame, true);
      y = GameFont->DrawMidText(10, y, style, TextColorTable[static_cast<int>(TColorType::Yellow)], 0, 780, 24, text, frame, true);
      y = GameFont->DrawBigText(10, y, style, TextColorTable[static_cast<int>(TColorType::Sky)], 0, 780, 28, text, frame, true);
    }
    FreeGameFont();
  }
  EXPECT_TRUE(WriteSurfaceBmp(frame, path));
}

}  // namespace
