/*
 * Writes text into pictures with the game's own font, which lives in globals: the constructor
 * points DataDir at the given folder and loads glyphs and font, and the destructor frees them and
 * puts DataDir back. One painter should therefore be gone before another is made.
 */
#include "label_painter.h"

#include "platform/surface.h"
#include "res/gk_file.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"

namespace databuilder {

LabelPainter::LabelPainter(const std::filesystem::path& dataDir) : savedDataDir_(DataDir) {
  DataDir = dataDir.string() + "/";
  GlyphChineseType = 0;
  try {
    LoadGlyphFiles();
  } catch (...) {
    // A throwing constructor gets no destructor call, so the folder has to be put back here.
    DataDir = savedDataDir_;
    throw;
  }
  CreateGameFont(2);
}

LabelPainter::~LabelPainter() {
  FreeGameFont();
  FreeGlyphFiles();
  DataDir = savedDataDir_;
}

void LabelPainter::Paint(NamedPicture& p, int32_t x, int32_t y, const std::string& text, uint16_t colour,
                         bool big) const {
  if (GameFont == nullptr || p.width <= 0 || p.height <= 0) return;
  // The text is drawn onto a copy of the picture, keyed, and copied back.
  Surface s(p.width, p.height);
  for (int32_t r = 0; r < p.height; ++r)
    for (int32_t c = 0; c < p.width; ++c) s.SetPixel(c, r, p.pixels[static_cast<size_t>(r) * p.width + c]);
  // Only the room right of x is left for the text.
  const int32_t width = p.width - x;
  if (big)
    GameFont->DrawBigText(x, y, 0, colour, 0, width, 24, text, s, true);
  else
    GameFont->DrawText(x, y, 0, colour, 0, width, 16, text, s, true);
  for (int32_t r = 0; r < p.height; ++r)
    for (int32_t c = 0; c < p.width; ++c) p.pixels[static_cast<size_t>(r) * p.width + c] = s.Pixel(c, r);
}

int32_t LabelPainter::Width(const std::string& text, bool big) const {
  if (GameFont == nullptr) return 0;
  return big ? GameFont->BigTextWidth(text, 0) : GameFont->TextWidth(text, 0);
}

}  // namespace databuilder
