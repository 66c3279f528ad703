#include "own_art_pictures.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "move_files.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "res/gk_file.h"

namespace databuilder {

namespace {

constexpr uint16_t kArtInk = Rgb(250, 235, 190);
constexpr uint16_t kStone = Rgb(60, 52, 46);
constexpr uint16_t kWell = Rgb(26, 22, 20);
constexpr uint16_t kFace = Rgb(120, 90, 50);
constexpr uint16_t kPressed = Rgb(80, 60, 34);
// The paper of the plates dark and blue texts are written on.
constexpr uint16_t kPlate = Rgb(236, 226, 196);

// Eight colours the lights take in turn.
constexpr uint16_t kLightColours[8] = {0xFBE0, 0x07FF, 0xF81F, 0xFFE0, 0x07E0, 0xF800, 0x001F, 0xFD20};

struct NamedArchive {
  MrgWriter writer;
  std::vector<std::string> names;
  void Add(const std::string& name, const std::vector<uint8_t>& bytes) {
    writer.Add(name, bytes);
    names.push_back(name);
  }
};

std::vector<uint8_t> Palette(const NamedPicture& p) { return PaletteSheetEntry(p.width, p.height, p.pixels); }

// The choice scene, the whole 800 x 600 work picture: the four slots the
// lights are dragged to (x 160 j - 40, y 98), the two rows of eight cells
// (y 204 and 288, x 84 i - 18), a pale plate under the page counter that
// the light window writes dark at (750, 263..293) between its page buttons,
// and below 380 the band the light window lies on, with a pale plate under
// its blue "音效挑选" at (85, 400).
NamedPicture ChoiceScene(const LabelPainter& painter) {
  NamedPicture p = Filled("cwugon", 800, 600, kStone);
  Bevel(p, 0, 0, 800, 380, kStone, false);
  for (int32_t j = 1; j <= 4; ++j) {
    Bevel(p, 160 * j - 44, 94, 160 * j + 44, 182, kWell, true);
    painter.DrawCentred(p, Rect{160 * j - 44, 182, 160 * j + 44, 198}, "第" + std::to_string(j) + "式", kArtInk);
  }
  for (int32_t i = 1; i <= 8; ++i)
    for (int32_t top : {204, 288}) Bevel(p, 84 * i - 20, top - 2, 84 * i + 64, top + 82, kWell, true);
  Bevel(p, 745, 260, 771, 312, kPlate, false);
  Bevel(p, 0, 380, 800, 600, kStone, false);
  Bevel(p, 78, 394, 154, 422, kPlate, false);
  return p;
}

NamedPicture TitleStrips(const LabelPainter& painter) {
  NamedPicture p = Filled("cwtitle", 294, 120, 0);
  Bevel(p, 0, 0, 294, 60, kFace, false);
  Bevel(p, 0, 60, 294, 120, kFace, false);
  painter.DrawCentred(p, Rect{0, 0, 294, 60}, "自創武功光影", kArtInk);
  painter.DrawCentred(p, Rect{0, 60, 294, 120}, "自创武功光影", kArtInk);
  return p;
}

// The preview's scene: a courtyard floor under an evening sky.
std::vector<uint8_t> PreviewScene() {
  constexpr int32_t w = 1200, h = 600;
  std::vector<uint16_t> px(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint16_t c;
      if (y < 260) {
        c = Rgb(200 - y / 4, 120 - y / 5, 90 + y / 4);
      } else {
        const bool seam = (y - 260) % 48 == 0 || (x + (y - 260) / 48 * 40) % 96 == 0;
        c = seam ? Rgb(70, 60, 50) : Rgb(150 - (y - 260) / 6, 130 - (y - 260) / 6, 100 - (y - 260) / 8);
      }
      px[static_cast<size_t>(y) * w + x] = c;
    }
  return JpegEntry(w, h, px);
}

// The bars: the own above (red), the other's below (blue).
std::vector<uint8_t> PreviewBars() {
  NamedPicture p = Filled("chip2", 840, 24, 0);
  Box(p, 768, 10, 834, 14, Rgb(230, 40, 30));
  Box(p, 768, 16, 834, 20, Rgb(40, 90, 230));
  return Palette(p);
}

NamedPicture Strip(const char* name, std::string_view word, const LabelPainter& painter, int32_t width = 90) {
  NamedPicture p = Filled(name, 2 * width, 25, 0);
  Bevel(p, 0, 0, width, 25, kFace, false);
  Bevel(p, width, 0, 2 * width, 25, kPressed, true);
  painter.DrawCentred(p, Rect{0, 0, width, 25}, word, kArtInk);
  painter.DrawCentred(p, Rect{width + 1, 1, 2 * width + 1, 26}, word, kArtInk);
  return p;
}

template <class Each>
void WithPainter(const std::string& fontFile, Each each) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    each(LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    each(LabelPainter(glyphs));
  }
}

}  // namespace

void WriteOwnArtPictures(const std::filesystem::path& dir, const std::string& fontFile) {
  NamedArchive game4;
  WithPainter(fontFile, [&game4](const LabelPainter& painter) {
    game4.Add("cwugon", Palette(ChoiceScene(painter)));
    game4.Add("cwtitle", Palette(TitleStrips(painter)));
  });
  // The rings are drawn once per colour and size and shared by the lights.
  std::map<std::pair<int32_t, int32_t>, std::vector<uint8_t>> rings;
  const auto ring = [&rings](int32_t size, int32_t frames, int32_t n) -> const std::vector<uint8_t>& {
    const int32_t colour = n % 8;
    std::vector<uint8_t>& bytes = rings[{size * 100 + frames, colour}];
    if (bytes.empty()) bytes = MoveRingStrip(size, frames, kLightColours[colour]);
    return bytes;
  };
  NamedArchive kongFu6;
  for (int32_t n = 1; n <= kOwnArtLightCount; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "L%.2d", n);
    game4.Add(name, ring(80, 6, n));
    std::snprintf(name, sizeof name, "1%.3d", n);
    kongFu6.Add(name, ring(350, n <= 80 ? 6 : 12, n));
  }
  MergeGameArchive(dir, "pic\\MirGame4.mrg", game4.writer, game4.names);
  MergeGameArchive(dir, "pic\\KongFu6.mrg", kongFu6.writer, kongFu6.names);
  NamedArchive scenes;
  scenes.Add("g10002", PreviewScene());
  MergeGameArchive(dir, "pic\\SceneBG.mrg", scenes.writer, scenes.names);
  NamedArchive fight;
  fight.Add("chip2", PreviewBars());
  MergeGameArchive(dir, "FightPic\\FightPic.mrg", fight.writer, fight.names);
}

void AddOwnArtWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  const auto add = [&pictures](NamedPicture p) {
    const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
    if (std::find_if(pictures.begin(), pictures.end(), same) == pictures.end()) pictures.push_back(std::move(p));
  };
  WithPainter(fontFile, [&add](const LabelPainter& painter) {
    add(Strip("cwugon11", "創造武功", painter));
    add(Strip("cwugon12", "创造武功", painter));
    add(Strip("cwugon13", "預覽", painter));
    add(Strip("cwugon14", "预览", painter));
    add(Strip("cwugon17", "試聽", painter));
    add(Strip("cwugon18", "试听", painter));
    // The preview's replay and close buttons (its close in both scripts).
    add(Strip("cwugon10", "重播", painter));
    add(Strip("cwugon19", "關閉", painter, 50));
    add(Strip("cwugon20", "关闭", painter, 50));
  });
  // The panel the preview's two buttons stand on, at the screen's top right
  // (565, 10): the buttons at (595, 40) and (700, 40).
  NamedPicture panel = Filled("cwugon5", 200, 62, 0);
  Bevel(panel, 0, 0, 200, 62, kStone, false);
  add(std::move(panel));
  // The light window's sound list (184 x 180): dark blue rows, the hovered
  // one green, on paper with a bevelled edge; its scroll track is its own.
  NamedPicture sounds = Filled("cwugon29", 184, 180, Rgb(236, 226, 196));
  Bevel(sounds, 0, 0, 184, 180, Rgb(236, 226, 196), false);
  add(std::move(sounds));
  NamedPicture frame = Filled("cwugon28", 82, 82, 0);
  for (int32_t k = 0; k < 2; ++k) {
    Box(frame, k, k, 82 - k, k + 1, 0xFFE0);
    Box(frame, k, 81 - k, 82 - k, 82 - k, 0xFFE0);
    Box(frame, k, k, k + 1, 82 - k, 0xFFE0);
    Box(frame, 81 - k, k, 82 - k, 82 - k, 0xFFE0);
  }
  add(std::move(frame));
}

}  // namespace databuilder
