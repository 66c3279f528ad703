// Words on the demo's interface pictures. A picture's words are drawn from
// the same glyph source that writes the demo's glyph files, in the game's
// 16-pixel cells (8 pixels a byte), so they look like the text the client
// draws itself. Labels are placed from the widget layouts of the windows, so
// that each word stands beside the editor, on the button or in the box it
// names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "glyph_writer.h"
#include "platform/surface.h"
#include "widget_pictures.h"

namespace databuilder {

class LabelPainter {
 public:
  static constexpr int32_t kCellHeight = 15;

  explicit LabelPainter(GlyphSource& glyphs) : glyphs_(glyphs) {}

  // Width of a GBK text in pixels: 8 a byte, as the client's 16-pixel drawer.
  static int32_t Width(std::string_view gbk) { return static_cast<int32_t>(gbk.size()) * 8; }
  // Draws a GBK text with its top-left corner at (x, y); pixels outside the
  // picture are dropped. A pair without a glyph is left blank.
  void Draw(NamedPicture& picture, int32_t x, int32_t y, std::string_view gbk, uint16_t ink) const;
  // The same, centred in a box.
  void DrawCentred(NamedPicture& picture, const Rect& box, std::string_view gbk, uint16_t ink) const;
  // The ink pixels of a text as a list of (x, y) offsets from its corner, for
  // tests that look for the words on screen.
  std::vector<std::pair<int32_t, int32_t>> InkOf(std::string_view gbk) const;

 private:
  GlyphSource& glyphs_;
};

// Paints the words of the login stage's windows (login, second password,
// birthplace map, character creation) and of the shared dialogs on the
// pictures of the list, by picture name, and adds the panels the demo lacked
// (the month and day pop-ups, the text prompt and the OK/cancel box). The
// traditional variants take their shapes from the second source.
void LabelLoginStagePictures(std::vector<NamedPicture>& pictures, GlyphSource& simplified,
                             GlyphSource& traditional);

// Where the labels of the login window stand in its picture, for tests.
struct PlacedLabel {
  const char* text;  // GBK
  int32_t x;
  int32_t y;
  uint16_t ink;
};
std::vector<PlacedLabel> LoginWindowLabels();

// The demo's labels, drawn from the font file the glyph files are made of,
// or from the synthetic pattern glyphs when there is none.
void WriteDemoLabels(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
