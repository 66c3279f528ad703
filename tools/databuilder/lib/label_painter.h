// Writes words onto generated pictures with the game's own font: the glyph
// files of a data folder (written by the glyph writer first) are loaded into
// the client's text renderer, which draws GBK text onto the picture exactly
// as the game draws its texts. The renderer is the program's one text
// renderer: a painter lives only while a data folder is being written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "widget_pictures.h"

namespace databuilder {

class LabelPainter {
 public:
  // Loads the simplified glyph files under dataDir. Throws FileError when
  // they are missing.
  explicit LabelPainter(const std::filesystem::path& dataDir);
  ~LabelPainter();
  LabelPainter(const LabelPainter&) = delete;
  LabelPainter& operator=(const LabelPainter&) = delete;

  // Draws GBK text with its top-left corner at (x, y) of the picture in the
  // 16-pixel glyphs (big: the 24-pixel ones), wrapping at the picture's
  // right edge; the picture's pixels under the text's gaps stay.
  void Paint(NamedPicture& picture, int32_t x, int32_t y, const std::string& gbkText, uint16_t colour,
             bool big = false) const;
  // The width of the text in pixels.
  int32_t Width(const std::string& gbkText, bool big = false) const;

 private:
  std::string savedDataDir_;
};

}  // namespace databuilder
