// The demo's battle panel pictures: every command button of "Table2" in
// both looks at the cell the battle screen cuts it from, with its word in
// the game's font.
#include "battle_panels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "widget_pictures.h"

namespace {

const databuilder::BattlePictureFile* PanelPicture(const std::vector<databuilder::BattlePictureFile>& all,
                                                   const std::string& name) {
  for (const auto& p : all)
    if (p.Name == name) return &p;
  return nullptr;
}

int32_t InkIn(const databuilder::BattlePictureFile& p, int32_t x0, int32_t y0, int32_t w, int32_t h, uint16_t ink) {
  int32_t n = 0;
  for (int32_t y = y0; y < y0 + h && y < p.Height; ++y)
    for (int32_t x = x0; x < x0 + w && x < p.Width; ++x) n += p.Pixels[static_cast<size_t>(y) * p.Width + x] == ink;
  return n;
}

TEST(DemoBattlePanels, EveryButtonOfTheMainPictureHasBothLooksAndItsWord) {
  databuilder::PatternGlyphSource glyphs(0);
  const auto all = databuilder::BattlePanelPictures(&glyphs);
  const databuilder::BattlePictureFile* table = PanelPicture(all, "Table2");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Archive, "FightPic\\FightP2.mrg");
  const uint16_t normalInk = databuilder::Rgb(255, 240, 160), pressedInk = databuilder::Rgb(255, 255, 255);
  for (int32_t i : {1, 2, 3, 7, 10, 14, 26}) {
    SCOPED_TRACE(i);
    const int32_t left = 48 * (i - 1);
    EXPECT_EQ(table->Pixels[static_cast<size_t>(48 + 24) * table->Width + left + 4], databuilder::DemoButtonFace());
    EXPECT_GT(InkIn(*table, left, 48, 48, 48, normalInk), 0) << "the normal look's word";
    EXPECT_GT(InkIn(*table, left, 96, 48, 48, pressedInk), 0) << "the pressed look's word";
    EXPECT_EQ(table->Pixels[static_cast<size_t>(96 + 24) * table->Width + left + 4],
              databuilder::DemoButtonPressedFace());
  }
  // Row 0 is no look: nothing is drawn there.
  EXPECT_EQ(InkIn(*table, 0, 0, table->Width, 48, normalInk), 0);
  for (const char* name : {"Table4", "Table7", "Table8", "Table9", "Table10", "Table30s", "m9_004", "TalkWin2",
                           "Table5a", "Table6a"})
    EXPECT_NE(PanelPicture(all, name), nullptr) << name;
  // Without glyphs the buttons are there without words.
  const auto plain = databuilder::BattlePanelPictures(nullptr);
  EXPECT_EQ(InkIn(*PanelPicture(plain, "Table2"), 0, 48, 48, 48, normalInk), 0);
}

}  // namespace
