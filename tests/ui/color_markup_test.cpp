/*
 * Checks text with colour tags between triple brackets: how it is cut into coloured pieces and
 * placed, how tags are stripped, and how colour names are looked up. The drawing tests go through
 * Record, which draws onto a scratch surface while a global observer collects each piece, so they
 * compare positions, 16-bit colours and bytes, not pixels.
 */
#include "ui/color_markup.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/surface.h"
#include "ui/widget_text.h"

namespace {

struct Piece {
  int32_t x, y;
  int32_t color, back;
  std::string text;
  bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Piece& p) {
  // The stream is set back to decimal so that numbers printed after a piece are not in hex.
  return os << "(" << p.x << "," << p.y << " " << std::hex << p.color << "/" << p.back << std::dec
            << " '" << p.text << "')";
}

std::vector<Piece> Record(std::string_view text, int32_t width = 400, int32_t fontSize = 0) {
  std::vector<Piece> out;
  // The observer is global and its lambda refers to the local list, so it must be cleared before
  // this function returns.
  WidgetTextObserver = [&](const WidgetTextDraw& d) {
    out.push_back({d.X, d.Y, d.TextColor, d.BackColor, d.Text});
  };
  Surface s(800, 600);
  DrawMarkupText(s, 10, 20, width, 0xFFFF, 0, fontSize, text);
  WidgetTextObserver = nullptr;
  return out;
}

TEST(ColorMarkupTest, DrawsRunByRun) {
  struct Case {
    const char* text;
    std::vector<Piece> want;
  };
  // A colour holds until another tag changes it, and the next piece starts 8 pixels further per
  // byte: after "ab" at 10 comes 26. Tag and colour names ignore case. An unknown colour name ends
  // the drawing at its tag, while an unknown attribute or one without a value is skipped and the
  // text goes on.
  const Case cases[] = {
      {"[[[fontcolor=Gold]]]abc", {{10, 20, 0xFE04, 0, "abc"}}},
      {"ab[[[FontColor=Red]]]cd", {{10, 20, 0xFFFF, 0, "ab"}, {26, 20, 0xF800, 0, "cd"}}},
      {"[[[FontColor=Red BackColor=Blue]]]x", {{10, 20, 0xF800, 0x001F, "x"}}},
      {"[[[FontColor=Bogus]]]x", {}},
      {"a[[[FontColor=Bogus]]]x", {{10, 20, 0xFFFF, 0, "a"}}},
      {"[[[Size=3]]]x", {{10, 20, 0xFFFF, 0, "x"}}},
      {"[[[FontColor]]]x", {{10, 20, 0xFFFF, 0, "x"}}},
      {"x]]]y[[[z", {{10, 20, 0xFFFF, 0, "x]]]y[[[z"}}},
      {"a]]]b[[[c]]]d", {{10, 20, 0xFFFF, 0, "a]]]b[[[c]]]d"}}},
      {"[[[BACKCOLOR=darkblue]]]q[[[FontColor=NearBlack]]]r",
       {{10, 20, 0xFFFF, 0x0015, "q"}, {18, 20, 0x0841, 0x0015, "r"}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Record(c.text), c.want) << c.text;
}

// The next run continues where the last piece ended, at 10 + 10 * 8 = 90, even though that line is
// already full.
TEST(ColorMarkupTest, LongSegmentsAreLaidOutInCells) {
  // 10 cells a line (80 px of 8-pixel cells): 14 bytes give 4 on the first
  // line and the last 10 at the start of the next.
  EXPECT_EQ(Record("abcdefghijklmn[[[FontColor=Red]]]z", 80),
            (std::vector<Piece>{{10, 20, 0xFFFF, 0, "abcd"},
                                {10, 35, 0xFFFF, 0, "efghijklmn"},
                                {90, 35, 0xF800, 0, "z"}}));
  // Font size 2 uses 12x24 cells.
  EXPECT_EQ(Record("ab[[[FontColor=Red]]]c", 120, 2),
            (std::vector<Piece>{{10, 20, 0xFFFF, 0, "ab"}, {34, 20, 0xF800, 0, "c"}}));
}

TEST(ColorMarkupTest, PiecesNeverSplitADoubleByteCharacter) {
  // 11 bytes, 10 cells: the first piece would be 1 byte, the lead byte of 中.
  const std::string text = "\xD6\xD0" "abcdefghi[[[FontColor=Red]]]z";
  const auto got = Record(text, 80);
  // Stops the test here if there are fewer than two pieces, before the indexing below.
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0].text, "\xD6\xD0");
  EXPECT_EQ(got[1].text, "abcdefghi");
}

// Five pixels hold no 8-pixel cell, so there are zero cells a line. The text must then stay in one
// piece instead of being divided by zero cells.
TEST(ColorMarkupTest, ZeroColumnsStillDraws) {
  const auto got = Record("abc[[[FontColor=Red]]]d", 5);
  EXPECT_EQ(got, (std::vector<Piece>{{10, 20, 0xFFFF, 0, "abc"}, {34, 20, 0xF800, 0, "d"}}));
}

TEST(ColorMarkupTest, StripRemovesCompleteRuns) {
  struct Case {
    const char* text;
    const char* plain;
  };
  const Case cases[] = {
      {"a[[[FontColor=Red]]]b[[[BackColor=Sky]]]c", "abc"},
      {"x]]]y[[[z", "x]]]y[[[z"},
      {"a]]]b[[[c]]]d", "a]]]b[[[c]]]d"},  // its first "]]]" lies before its "[[["
      {"[[[]]]", ""},
      {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(StripMarkup(c.text), c.plain) << c.text;
}

// Black is the value 0, so an unknown name needs the empty optional to be told apart from it.
TEST(ColorMarkupTest, PaletteNames) {
  EXPECT_EQ(ColorByName("Gold"), 0xFE04);
  EXPECT_EQ(ColorByName("darkgray"), 0x528A);
  EXPECT_EQ(ColorByName("Black"), 0x0000);
  EXPECT_EQ(ColorByName("Bogus"), std::nullopt);
  EXPECT_EQ(ColorByName(""), std::nullopt);
}

}  // namespace
