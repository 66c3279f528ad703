#include "demo_stall_pictures.h"

#include <cstdio>
#include <memory>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "picture_archives.h"

namespace databuilder {

namespace {

// The stall name colours of styles 1..10 (RGB565), as the client gives the
// holders' names.
constexpr uint16_t kStallStyleColours[10] = {0xF800, 0x0540, 0x001F, 0xAD60, 0xFC00,
                                        0xF81F, 0xA815, 0x0015, 0xAAA0, 0xA800};

// A carpet of 280 x 90 (the stall stands 140 to either side of its holder):
// a border of the style's colour around a light field with a woven check.
NamedPicture StallCarpetPicture(int32_t style) {
  char name[16];
  std::snprintf(name, sizeof name, "Vendor%02d", style);
  const uint16_t edge = kStallStyleColours[style - 1];
  NamedPicture p = Filled(name, 280, 90, edge);
  Box(p, 8, 8, 272, 82, Rgb(235, 220, 180));
  for (int32_t y = 14; y < 78; y += 12)
    for (int32_t x = 14 + (y / 12) % 2 * 12; x < 266; x += 24) Box(p, x, y, x + 4, y + 4, edge);
  return p;
}

// The sign over the holder: a board with the word 摊位 on a pole at its
// left, which stands where the holder does.
NamedPicture StallSignPicture(const LabelPainter& painter) {
  NamedPicture p = Filled("Vendor22", 56, 44, 0);
  Box(p, 4, 24, 8, 44, Rgb(90, 60, 30));
  Box(p, 0, 0, 56, 26, Rgb(120, 70, 30));
  Box(p, 2, 2, 54, 24, Rgb(250, 230, 170));
  painter.DrawCentred(p, Rect{2, 2, 54, 24}, "摊位", Rgb(160, 30, 20));
  return p;
}

// A call-out bubble of 130 x 86 (two lines of 25 pixels from 15 down, 100
// wide from 22 in) with its tail at the bottom, towards the stall's middle.
NamedPicture StallBubblePicture(const char* name, bool tailLeft) {
  NamedPicture p = Filled(name, 130, 86, 0);
  Box(p, 0, 0, 130, 72, Rgb(60, 60, 60));
  Box(p, 2, 2, 128, 70, Rgb(250, 250, 240));
  const int32_t tail = tailLeft ? 16 : 104;
  for (int32_t y = 70; y < 86; ++y) Box(p, tail + (y - 70) / 2, y, tail + 10 - (y - 70) / 2, y + 1, Rgb(250, 250, 240));
  return p;
}

}  // namespace

void WriteDemoStallPictures(const std::filesystem::path& dir, const std::string& fontFile) {
  std::unique_ptr<GlyphSource> glyphs;
  if (fontFile.empty())
    glyphs = std::make_unique<PatternGlyphSource>(0);
  else
    glyphs = std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
  const LabelPainter painter(*glyphs);
  MrgWriter archive;
  std::vector<std::string> names;
  const auto add = [&](const NamedPicture& p) {
    archive.Add(p.name, PaletteSheetEntry(p.width, p.height, p.pixels));
    names.push_back(p.name);
  };
  for (int32_t style = 1; style <= 10; ++style) add(StallCarpetPicture(style));
  add(StallSignPicture(painter));
  MergeGameArchive(dir, "pic\\ItemNpc2.mrg", archive, names);
}

void AddStallBubblePictures(std::vector<NamedPicture>& pictures) {
  pictures.push_back(StallBubblePicture("vendor03", false));
  pictures.push_back(StallBubblePicture("vendor04", true));
}

}  // namespace databuilder
