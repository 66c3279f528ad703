// Words of the windows as the font draws them: the text drawers turn each GB
// character into the Big5 code of its glyph, and a GBK character outside
// GB2312 (a traditional character written as such) passes unconverted and is
// read as some other Big5 character. Each word reaches the glyphs of its own
// characters.
#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"
#include "text/code_tables.h"
#include "windows/gk_channelform.h"
#include "windows/vrn_gmform.h"

namespace {

std::string DrawnAs(const std::string& gb) { return CodePage::Big5ToUtf8(GbToBig5(gb, true)); }

TEST(WindowWordsTest, EachWordReachesTheGlyphsOfItsOwnCharacters) {
  const struct {
    std::string text;
    const char* drawn;
  } cases[] = {
      {Tgk_ChannelForm::ItemLabel(10, false), "情話綿綿 關"},
      {Tgk_ChannelForm::ItemLabel(10, true), "情話綿綿 開"},
      {Tgk_ChannelForm::ItemLabel(7, false), "輕聲細語 關"},
      {VRN_GMForm::LabelsFor(70).at(18), "解鎖"},
      {VRN_GMForm::LabelsFor(70).at(20), "戰鬥插槽"},
  };
  for (const auto& c : cases) EXPECT_EQ(DrawnAs(c.text), CodePage::GbkToUtf8(c.drawn)) << CodePage::GbkToUtf8(c.text);
}

}  // namespace
