#include "demo_real_name_window.h"

#include <algorithm>

#include "demo_labels.h"
#include "glyph_writer.h"

namespace databuilder {

namespace {

const uint16_t kRealNameInk = Rgb(250, 240, 210);
const uint16_t kRealNamePaper = Rgb(225, 210, 170);
const uint16_t kRealNameWell = Rgb(60, 50, 40);

void AddRealNamePicture(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return q.name == p.name; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

// Two frames (normal, pressed), each 48 x 20, with the word in both.
NamedPicture RealNameButton(const char* name, const char* word, uint16_t face, const LabelPainter& painter) {
  NamedPicture p = Filled(name, 96, 20, 0);
  for (int f = 0; f < 2; ++f) {
    Bevel(p, 48 * f, 0, 48 * f + 48, 20, f == 0 ? face : kRealNameWell, f == 1);
    painter.DrawCentred(p, Rect{48 * f, 0, 48 * f + 48, 20}, word, kRealNameInk);
  }
  return p;
}

void AddRealNameAll(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  // The client writes the title and the field names itself and the editors
  // draw their own wells: the panel is plain paper. It also draws the
  // panel's columns 180 and on a second time, further right, so wells here
  // would show again there as stray bars.
  NamedPicture panel = Filled("add002", 254, 240, kRealNamePaper);
  Bevel(panel, 0, 0, 254, 240, kRealNamePaper, false);
  AddRealNamePicture(out, std::move(panel));
  // Editors draw their back picture from 10 pixels left of themselves: the
  // well reaches past the widest editor that uses it (198, the stall's),
  // so that no text runs out of it.
  NamedPicture editor = Filled("cwugon26", 208, 32, kRealNameWell);
  Bevel(editor, 0, 0, 208, 32, kRealNameWell, true);
  AddRealNamePicture(out, std::move(editor));
  AddRealNamePicture(out, RealNameButton("m9_001", "重填", Rgb(170, 60, 40), painter));
  AddRealNamePicture(out, RealNameButton("m9_002", "确定", Rgb(60, 140, 60), painter));
}

}  // namespace

void AddRealNameWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddRealNameAll(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddRealNameAll(pictures, LabelPainter(glyphs));
  }
}

}  // namespace databuilder
