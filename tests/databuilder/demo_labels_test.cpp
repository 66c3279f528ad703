// The demo's label painter: words from a glyph source, in the client's
// 16-pixel cells, placed on the pictures by name.
#include "demo_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "glyph_writer.h"

namespace {

using databuilder::LabelPainter;
using databuilder::NamedPicture;

// Writes a distinct value per glyph kind and index, so a test sees which
// glyph a word was drawn with.
class MarkGlyphs : public databuilder::GlyphSource {
 public:
  void Draw(databuilder::GlyphKind kind, int index, uint16_t big5, uint8_t* bits) override {
    calls.push_back({kind, index, big5});
    databuilder::SetGlyphBit(kind, bits, 0, 0);  // one pixel at the cell's corner
  }
  struct Call {
    databuilder::GlyphKind kind;
    int index;
    uint16_t big5;
  };
  std::vector<Call> calls;
};

TEST(LabelPainter, DrawsEachCharacterInItsCellByItsBig5Glyph) {
  MarkGlyphs glyphs;
  const LabelPainter painter(glyphs);
  const struct {
    const char* text;
    int32_t width;
    std::vector<int32_t> cellStarts;
  } cases[] = {
      {"账号", 32, {0, 16}},     // two GB2312 characters
      {"Tab键", 40, {0, 8, 16, 24}},  // half-width bytes, then a character
      {"", 0, {}},
  };
  for (const auto& c : cases) {
    glyphs.calls.clear();
    EXPECT_EQ(LabelPainter::Width(c.text), c.width) << c.text;
    std::vector<int32_t> starts;
    for (const auto& [x, y] : painter.InkOf(c.text)) {
      EXPECT_EQ(y, 0);
      starts.push_back(x);
    }
    EXPECT_EQ(starts, c.cellStarts) << c.text;
  }
  // "号" (GB BAC5) is Big5 B8B9: its glyph is asked for by that code.
  glyphs.calls.clear();
  painter.InkOf("号");
  ASSERT_EQ(glyphs.calls.size(), 1u);
  EXPECT_EQ(glyphs.calls[0].kind, databuilder::GlyphKind::SmallDouble);
  EXPECT_EQ(glyphs.calls[0].big5, 0xB8B9);
}

TEST(LabelPainter, DrawingIsClippedToThePicture) {
  MarkGlyphs glyphs;
  const LabelPainter painter(glyphs);
  NamedPicture p{"p", 20, 10, std::vector<uint16_t>(200, 0)};
  painter.Draw(p, 10, 2, "账号", 0x1234);  // the second cell starts outside
  painter.Draw(p, -16, -1, "账号", 0x5678);  // the corner pixels lie above the picture
  EXPECT_EQ(std::count(p.pixels.begin(), p.pixels.end(), 0x1234), 1);
  EXPECT_EQ(p.pixels[2 * 20 + 10], 0x1234);
  EXPECT_EQ(std::count(p.pixels.begin(), p.pixels.end(), 0x5678), 0);
}

// Every window of the login stage gets words in both variants, and the
// panels the demo lacked are added once.
TEST(LabelPainter, LabelsTheLoginStagePicturesAndAddsTheMissingPanels) {
  std::vector<NamedPicture> pictures = databuilder::LoginWindowPictures();
  const std::vector<NamedPicture> before = pictures;
  databuilder::PatternGlyphSource simplified(0), traditional(1);
  databuilder::LabelLoginStagePictures(pictures, simplified, traditional);
  auto find = [&pictures](const std::string& name) -> const NamedPicture* {
    for (const auto& p : pictures)
      if (p.name == name) return &p;
    return nullptr;
  };
  for (const auto& old : before) {
    const NamedPicture* now = find(old.name);
    ASSERT_NE(now, nullptr) << old.name;
    const bool changed = now->pixels != old.pixels;
    const bool labelled = old.name.rfind("log01", 0) == 0 || old.name.rfind("xchgps", 0) == 0 ||
                          old.name.rfind("frm016", 0) == 0 || old.name.rfind("map006", 0) == 0 ||
                          old.name == "add004" || old.name == "yes001";
    if (labelled) {
      EXPECT_TRUE(changed) << old.name;
    }
  }
  // The two forms draw from their own glyphs.
  EXPECT_NE(find("log010")->pixels, find("log010s")->pixels);
  for (const char* added : {"new011", "new012", "add001", "add009", "yes002", "yes003"}) {
    const NamedPicture* p = find(added);
    ASSERT_NE(p, nullptr) << added;
    EXPECT_EQ(std::count_if(pictures.begin(), pictures.end(), [&](const NamedPicture& q) { return q.name == added; }),
              1);
  }
  EXPECT_EQ(find("new011")->width, 40);
  EXPECT_EQ(find("new011")->height, 220);
  EXPECT_EQ(find("add004")->width, 196);
  EXPECT_EQ(find("add004")->height, 144);
}

// The message box panel's title band ends above the first text line of the
// windows on it, a row of the face between: the board games' box writes
// from row 20, the shared message box from 24; the band is not empty.
TEST(LabelPainter, TheMessageBoxTitleBandEndsAboveItsText) {
  std::vector<NamedPicture> pictures = databuilder::LoginWindowPictures();
  databuilder::PatternGlyphSource simplified(0), traditional(1);
  databuilder::LabelLoginStagePictures(pictures, simplified, traditional);
  const auto box = std::find_if(pictures.begin(), pictures.end(), [](const NamedPicture& p) { return p.name == "add004"; });
  ASSERT_NE(box, pictures.end());
  const auto at = [&](int32_t x, int32_t y) { return box->pixels[static_cast<size_t>(y) * box->width + x]; };
  const uint16_t face = at(10, 60);
  for (int32_t y : {19, 20, 24})
    for (int32_t x = 4; x < box->width - 4; ++x) ASSERT_EQ(at(x, y), face) << x << "," << y;
  EXPECT_NE(at(10, 10), face);
}

}  // namespace

// The shared panels that windows of different layouts stand on carry no
// part of one of them: the text prompt's panel add001, which the owl's list
// and the skill deletion use too, is one face all over inside its frame (its
// title and input well showed under their rows).
TEST(LabelPainter, TheSharedPromptPanelCarriesNoTitleOrWell) {
  std::vector<NamedPicture> pictures = databuilder::LoginWindowPictures();
  databuilder::PatternGlyphSource simplified(0), traditional(1);
  databuilder::LabelLoginStagePictures(pictures, simplified, traditional);
  const auto it = std::find_if(pictures.begin(), pictures.end(), [](const NamedPicture& p) { return p.name == "add001"; });
  ASSERT_NE(it, pictures.end());
  const uint16_t face = it->pixels[static_cast<size_t>(it->height / 2) * it->width + it->width / 2];
  int off = 0;
  for (int32_t y = 3; y < it->height - 3; ++y)
    for (int32_t x = 3; x < it->width - 3; ++x) off += it->pixels[static_cast<size_t>(y) * it->width + x] != face;
  EXPECT_EQ(off, 0) << "pixels inside the panel's frame that are not its face";
}
