#include "demo_world_extras.h"

#include <cstdio>
#include <memory>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "world/overlays/b_jpganim.h"

namespace databuilder {

namespace {

std::unique_ptr<GlyphSource> ExtrasGlyphs(const std::string& fontFile) {
  if (fontFile.empty()) return std::make_unique<PatternGlyphSource>(0);
  return std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
}

NamedPicture ExtrasPanel(const char* name, int32_t w, int32_t h, uint16_t face) {
  NamedPicture p = Filled(name, w, h, face);
  Bevel(p, 0, 0, w, h, face, false);
  return p;
}

void Disc(NamedPicture& p, int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint16_t colour) {
  for (int32_t y = cy - ry; y <= cy + ry; ++y)
    for (int32_t x = cx - rx; x <= cx + rx; ++x) {
      if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
      const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) p.pixels[static_cast<size_t>(y) * p.width + static_cast<size_t>(x)] = colour;
    }
}

// A lantern on a pole, five frames of 95 x 204 stacked; the flame inside
// flickers and the paper carries one word.
NamedPicture Lantern(const char* name, uint16_t paper, const char* word, const LabelPainter& painter) {
  NamedPicture p = Filled(name, 95, 204 * 5, 0);
  for (int32_t f = 0; f < 5; ++f) {
    const int32_t top = f * 204;
    Box(p, 45, top + 90, 50, top + 204, Rgb(90, 60, 30));   // pole
    Box(p, 30, top + 4, 65, top + 10, Rgb(60, 40, 20));     // hook bar
    Box(p, 46, top + 10, 49, top + 22, Rgb(60, 40, 20));
    Disc(p, 47, top + 56, 34, 36, paper);
    Disc(p, 47, top + 56, 14 + (f % 3) * 2, 18 + (f % 2) * 3, Rgb(255, 230, 120));
    Box(p, 28, top + 90, 67, top + 96, Rgb(200, 160, 40));  // bottom rim
    painter.DrawCentred(p, Rect{0, top + 48, 95, top + 64}, word, Rgb(120, 20, 10));
  }
  return p;
}

NamedPicture WordStrip(const char* name, int32_t w, int32_t h, const char* word, const LabelPainter& painter,
                       uint16_t face) {
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int32_t f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, face, f == 1);
    painter.DrawCentred(p, Rect{f * w + f, f, f * w + w + f, h + f}, word, 0xFFFF);
  }
  return p;
}

struct RegionPlace {
  int32_t x, y;
  const char* name;
};

// A region of the region map: hills, a river and the places at their
// anchors, named.
NamedPicture RegionArt(const char* name, int32_t w, int32_t h, const std::vector<RegionPlace>& places,
                       const LabelPainter& painter) {
  NamedPicture p = Filled(name, w, h, Rgb(196, 180, 130));
  for (int32_t y = 0; y < h; y += 4)
    for (int32_t x = (y / 4) % 2 * 6; x < w; x += 12) Box(p, x, y, x + 2, y + 1, Rgb(180, 164, 118));
  for (int32_t x = 0; x < w; ++x) {
    const int32_t y = h * 7 / 10 + (x % 300 < 150 ? x % 150 : 150 - x % 150) / 3;
    Box(p, x, y, x + 1, y + 14, Rgb(90, 140, 200));
  }
  for (const RegionPlace& pl : places) {
    Disc(p, pl.x, pl.y, 7, 7, Rgb(150, 40, 30));
    painter.Draw(p, pl.x + 10, pl.y - 20, pl.name, Rgb(40, 30, 20));
  }
  return p;
}

// The frame over the region: a border with the title; the middle is clear.
NamedPicture RegionFrame(const LabelPainter& painter) {
  NamedPicture p = Filled("SMap001", 800, 600, 0);
  const uint16_t wood = Rgb(110, 70, 35);
  Box(p, 0, 0, 800, 16, wood);
  Box(p, 0, 584, 800, 600, wood);
  Box(p, 0, 0, 16, 600, wood);
  Box(p, 784, 0, 800, 600, wood);
  Box(p, 300, 0, 500, 24, wood);
  painter.DrawCentred(p, Rect{300, 4, 500, 20}, "区域地图", Rgb(250, 240, 210));
  return p;
}

}  // namespace

void AddWorldExtrasPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  const std::unique_ptr<GlyphSource> glyphs = ExtrasGlyphs(fontFile);
  const LabelPainter painter(*glyphs);
  const uint16_t ink = Rgb(60, 30, 10);
  // The wishing lights and their windows.
  pictures.push_back(Lantern("glt001", Rgb(230, 60, 40), "福", painter));
  pictures.push_back(Lantern("glt002", Rgb(240, 120, 40), "愿", painter));
  NamedPicture editor = ExtrasPanel("org016s", 353, 217, Rgb(225, 205, 160));
  Box(editor, 44, 52, 306, 162, Rgb(250, 244, 225));
  painter.Draw(editor, 44, 168, "一天只能许一次愿", ink);
  pictures.push_back(std::move(editor));
  NamedPicture title = Filled("wish3", 160, 24, 0);
  painter.DrawCentred(title, Rect{0, 0, 160, 24}, "写下你的心愿", Rgb(150, 30, 20));
  pictures.push_back(std::move(title));
  pictures.push_back(WordStrip("org007s", 48, 20, "确定", painter, Rgb(150, 100, 50)));
  NamedPicture reader = ExtrasPanel("Beatify", 376, 251, Rgb(120, 30, 30));
  Box(reader, 40, 30, 336, 220, Rgb(150, 45, 40));
  painter.DrawCentred(reader, Rect{0, 6, 376, 24}, "心愿", Rgb(255, 230, 150));
  painter.DrawCentred(reader, Rect{0, 226, 376, 244}, "点一下关闭", Rgb(255, 230, 150));
  pictures.push_back(std::move(reader));
  // The region map: the frame, region 1, the markers and the scroll buttons.
  pictures.push_back(RegionFrame(painter));
  // Region 1 (the village, maps 13xx) and region 2 (the lantern square's,
  // maps 28xx).
  pictures.push_back(RegionArt("SMap002", 1374, 600,
                               {{56, 83, "演武村"}, {311, 183, "东山"}, {594, 280, "河谷"}, {310, 376, "南林"},
                                {879, 328, "古道"}, {1102, 218, "关隘"}, {1230, 230, "城门"}, {40, 355, "村口"}},
                               painter));
  pictures.push_back(RegionArt("SMap003", 820, 600,
                               {{470, 50, "灯会广场"}, {24, 402, "渡口"}, {518, 424, "竹林"}, {592, 205, "石桥"},
                                {46, 90, "茶馆"}, {777, 260, "城隍庙"}},
                               painter));
  // The own and party markers are the small figures "inf005" and "inf006"
  // of the attribute window's pictures; the found person's flag "fpoint" and
  // the scroll arrows "map011".."map014" are the world map's, shared.
}

void WriteDemoCutScenes(const std::filesystem::path& dir, const std::string& fontFile) {
  const std::unique_ptr<GlyphSource> glyphs = ExtrasGlyphs(fontFile);
  const LabelPainter painter(*glyphs);
  MrgWriter frames;
  for (uint8_t sequence = 0; sequence < 2; ++sequence) {
    // Both character modes' names: the simplified frames are the same
    // pictures under their own names.
    std::vector<std::string> names = TB_JPGAnim::FrameNames(sequence, false);
    for (const std::string& extra : TB_JPGAnim::FrameNames(sequence, true))
      if (extra[0] == 'G') names.push_back(extra);
    const int32_t count = sequence == 0 ? 157 : 239;
    for (const std::string& name : names) {
      const int32_t n = std::stoi(name.substr(3));
      NamedPicture p = Filled(name, TB_JPGAnim::kFrameWidth, TB_JPGAnim::kFrameHeight,
                              sequence == 0 ? Rgb(30, 40, 70) : Rgb(60, 30, 30));
      // A ball crosses the frame while the sequence runs.
      const int32_t x = 20 + (200 * n) / count;
      Disc(p, x, 110 + (n % 20 < 10 ? n % 10 : 10 - n % 10) * 3, 14, 14, Rgb(240, 200, 60));
      painter.DrawCentred(p, Rect{0, 10, 240, 28}, sequence == 0 ? "过场动画（一）" : "过场动画（二）", 0xFFFF);
      char label[32];
      std::snprintf(label, sizeof label, "%s / %d", name.c_str(), count);
      painter.DrawCentred(p, Rect{0, 150, 240, 168}, label, Rgb(220, 220, 220));
      std::vector<uint8_t> bgr(static_cast<size_t>(p.width) * p.height * 3);
      for (size_t i = 0; i < p.pixels.size(); ++i) {
        const uint16_t c = p.pixels[i];
        bgr[i * 3 + 0] = static_cast<uint8_t>((c & 0x1F) << 3);
        bgr[i * 3 + 1] = static_cast<uint8_t>(((c >> 5) & 0x3F) << 2);
        bgr[i * 3 + 2] = static_cast<uint8_t>(((c >> 11) & 0x1F) << 3);
      }
      frames.Add(name, EncodeJpeg(p.width, p.height, 3, bgr, 70));
    }
  }
  WriteGameArchive(dir, "pic\\smlanti.mrg", frames);
  // The background: a carved frame around the picture, clear inside.
  const int32_t w = 254, h = 194;
  const std::vector<uint16_t> palette = {0, Rgb(110, 70, 35), Rgb(200, 160, 90)};
  std::vector<uint8_t> indexes(static_cast<size_t>(w) * h, 0);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const bool edge = x < 7 || y < 7 || x >= w - 7 || y >= h - 7;
      if (edge) indexes[static_cast<size_t>(y) * w + static_cast<size_t>(x)] = (x + y) % 6 == 0 ? 2 : 1;
    }
  MrgWriter background;
  background.Add("antibg", PalettePicEntry(w, h, 0, 0, palette, indexes));
  WriteGameArchive(dir, "pic\\MirGame4.mrg", background);
}

}  // namespace databuilder
