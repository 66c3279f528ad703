/*
 * Paints the attribute windows' frame, health maps, step figures, point button and portraits as
 * plain boxes and bevels. The one public function picks a glyph source and wraps it in a painter;
 * a single routine then draws the set and offers each picture to the caller's list. Pictures are
 * painted before the list is searched, so a name already present costs the work but changes
 * nothing.
 */
#include "demo_attribute_windows.h"

#include <algorithm>

#include "demo_labels.h"
#include "glyph_writer.h"

namespace databuilder {

namespace {

const uint16_t kAttrInk = Rgb(250, 240, 210);
const uint16_t kAttrPanel = Rgb(70, 55, 90);
const uint16_t kAttrDark = Rgb(35, 28, 48);

// The name must match exactly for a picture to count as present. The first holder of a name wins,
// so pictures that should replace these must be in the list before this code runs.
void AddAttrMissing(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return q.name == p.name; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

// The health map: 100 x 104 ground in the state's colour with paths along
// the figure's graph and the state's word at the bottom.
NamedPicture HealthMap(const char* name, uint16_t ground, const char* word, const LabelPainter& painter) {
  NamedPicture p = Filled(name, 100, 104, ground);
  Bevel(p, 0, 0, 100, 104, ground, true);
  const uint16_t path = Rgb(200, 190, 150);
  Box(p, 40, 20, 44, 90, path);
  Box(p, 20, 40, 70, 44, path);
  Box(p, 16, 66, 72, 70, path);
  // The word goes on last: the upright path runs down to row 90 and the word's box begins at row
  // 86, so the word has to lie over the path's end.
  painter.DrawCentred(p, Rect{0, 86, 100, 102}, word, kAttrInk);
  return p;
}

// Two 12 x 12 step frames of a small figure in the colour.
NamedPicture FigureStrip(const char* name, uint16_t color) {
  NamedPicture p = Filled(name, 24, 12, 0);
  for (int f = 0; f < 2; ++f) {
    const int32_t x = 12 * f;
    Box(p, x + 4, 0, x + 8, 4, color);   // head
    Box(p, x + 5, 4, x + 7, 8, color);   // body
    Box(p, x + 2, 5, x + 10, 6, color);  // arms
    // Frame 0 stands with the legs apart, frame 1 with them together; alternating the two gives
    // the walk.
    if (f == 0) {
      Box(p, x + 3, 8, x + 5, 12, color);
      Box(p, x + 7, 8, x + 9, 12, color);
    } else {
      Box(p, x + 5, 8, x + 7, 12, color);
    }
  }
  return p;
}

// The attribute window's portrait of the first head (kind 1, piece 1): a
// head over shoulders on a dark ground.
NamedPicture HeadPortrait(const char* name, uint16_t hair, uint16_t robe) {
  NamedPicture p = Filled(name, 88, 68, Rgb(30, 26, 40));
  const uint16_t skin = Rgb(230, 190, 150);
  // Painted from back to front: the neck covers the robe's top rows, the hair covers rows 12 to 15
  // of the face, and the eyes come last.
  Box(p, 16, 50, 72, 68, robe);
  Box(p, 38, 40, 50, 52, skin);
  Box(p, 30, 12, 58, 42, skin);
  Box(p, 28, 6, 60, 16, hair);
  Box(p, 36, 24, 40, 28, Rgb(20, 20, 20));
  Box(p, 48, 24, 52, 28, Rgb(20, 20, 20));
  return p;
}

void AddAttributePictures(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  NamedPicture frame = Filled("inf007", 523, 458, 0);
  // The panel comes first and the wells are cut into it. Each well leaves a margin round its
  // picture: 94 x 74 for the 88 x 68 portrait (3 pixels), 104 x 108 for the 100 x 104 health map
  // (2 pixels).
  Bevel(frame, 60, 60, 463, 400, kAttrPanel, false);
  Bevel(frame, 205, 125, 450, 345, kAttrDark, true);
  Bevel(frame, 100, 127, 194, 201, kAttrDark, true);  // the portrait well
  Bevel(frame, 84, 237, 188, 345, kAttrDark, true);   // the health map's well
  painter.Draw(frame, 232, 68, "属性", kAttrInk);
  AddAttrMissing(out, std::move(frame));
  AddAttrMissing(out, HealthMap("inf001", Rgb(150, 40, 40), "受伤", painter));
  AddAttrMissing(out, HealthMap("inf002", Rgb(150, 120, 40), "不适", painter));
  AddAttrMissing(out, HealthMap("inf003", Rgb(50, 120, 60), "健康", painter));
  AddAttrMissing(out, HealthMap("inf008", Rgb(90, 90, 110), "自宫", painter));
  AddAttrMissing(out, FigureStrip("inf004", Rgb(255, 220, 220)));
  AddAttrMissing(out, FigureStrip("inf005", Rgb(255, 240, 180)));
  AddAttrMissing(out, FigureStrip("inf006", Rgb(255, 255, 255)));
  AddAttrMissing(out, FigureStrip("inf009", Rgb(220, 220, 255)));
  NamedPicture button = Filled("lottery3", 33, 11, 0);
  for (int f = 0; f < 3; ++f) {
    const int32_t x = 11 * f;
    Bevel(button, x, 0, x + 11, 11, f == 2 ? Rgb(110, 110, 110) : Rgb(160, 60, 40), f == 1);
    Box(button, x + 3, 5, x + 8, 6, kAttrInk);
  }
  AddAttrMissing(out, std::move(button));
  AddAttrMissing(out, HeadPortrait("hbd101", Rgb(40, 30, 20), Rgb(60, 90, 150)));
  AddAttrMissing(out, HeadPortrait("hgd101", Rgb(20, 20, 30), Rgb(170, 70, 110)));
}

}  // namespace

void AddAttributeWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  // The two glyph sources are different types, hence the two branches. Each is a local that lives
  // until the painting is done. A path that is not empty goes to FreeType as it is, with no
  // fallback here.
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddAttributePictures(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddAttributePictures(pictures, LabelPainter(glyphs));
  }
}

}  // namespace databuilder
