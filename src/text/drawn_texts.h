// What a test sees of each text drawn onto a surface: a watcher, installed
// by tests only (null in the program), is told of every text just before
// its glyphs are put and again just after, with the cells the layout gives
// each glyph, so that it can read the pixels under the text and the ink the
// text left. Texts drawn onto pictures are not reported. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/surface.h"

struct DrawnGlyph {
  Rect Cell;       // in the target surface's coordinates
  uint16_t Code;   // the byte of a half-width glyph, else its glyph index
  bool DoubleByte;
  // A blank (a space, a full-width space, a pair drawn as two blanks).
  bool Blank;
};

struct DrawnText {
  Surface* Target = nullptr;
  std::string_view Text;
  uint8_t Style = 0;  // 0 plain, 1 outlined, 2 shadowed
  uint16_t TextColor = 0;
  uint16_t OutlineColor = 0;
  uint16_t BackColor = 0;
  bool Transparent = false;
  std::vector<DrawnGlyph> Glyphs;
};

class DrawnTextWatcher {
 public:
  virtual ~DrawnTextWatcher() = default;
  virtual void Before(const DrawnText& text) = 0;
  virtual void After(const DrawnText& text) = 0;
};

extern DrawnTextWatcher* DrawnTextWatch;
