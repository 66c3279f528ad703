// The dock's words as the font draws them: the text drawers turn each GB
// character into the Big5 code of its glyph, and a GBK character outside
// GB2312 (a traditional character written as such) passes unconverted and
// is read as some other Big5 character (賣 showed as 敤, 補 as 娗). Each
// word of the dock's menus reaches the glyphs of its own characters.
#include <gtest/gtest.h>

#include <string>

#include "features/ships/sea_geometry.h"
#include "features/ships/ship_windows.h"
#include "platform/code_page.h"
#include "text/code_tables.h"

namespace {

// The word the glyph codes stand for (traditional, as Big5 spells it).
std::string Drawn(const std::string& gb) { return CodePage::Big5ToUtf8(GbToBig5(gb, true)); }

TEST(DockTextsTest, EachWordReachesTheGlyphsOfItsOwnCharacters) {
  TMir_MainSelForm dock(2, 3), supply(2, 4);
  dock.FillChoices(std::string());
  supply.FillChoices(std::string());
  const struct {
    std::string text;
    const char* drawn;
  } cases[] = {
      {dock.Rows.at(0), "領船出海"},
      {dock.Rows.at(1), "買    船"},
      {dock.Rows.at(2), "賣    船"},
      {dock.Rows.at(3), "補    給"},
      {supply.Rows.at(0), "補    給"},
      {TMir_SelReBuildShip::ActionWord(3), "補給"},
      {TMir_SelReBuildShip::ActionWord(4), "變賣"},
      {ShipKindNames[4], "樓船"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Drawn(c.text), CodePage::GbkToUtf8(c.drawn)) << CodePage::GbkToUtf8(c.text);
}

}  // namespace
