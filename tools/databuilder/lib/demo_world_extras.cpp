#include "demo_world_extras.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "battle_field_files.h"
#include "scene_map.h"
#include "tables.h"
#include "world/overlays/b_jpganim.h"
#include "world/overlays/b_weathermanager.h"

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
  // The wish is typed white (the memo's colour) into the dark well; the
  // rule stands below the OK button (154, 169, 48 x 20).
  NamedPicture editor = ExtrasPanel("org016s", 353, 217, Rgb(225, 205, 160));
  Box(editor, 44, 52, 306, 162, Rgb(70, 50, 35));
  painter.Draw(editor, 44, 195, "一天只能许一次愿", ink);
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
  // Regions 3 (maps 33xx) and 4 (maps 81xx, 8204, 8205): the demo has no
  // maps there, but the region map shows them to anyone who stands there.
  pictures.push_back(RegionArt("SMap004", 1100, 650,
                               {{537, 350, "海港"}, {272, 262, "渔村"}, {510, 153, "山寨"}, {701, 207, "古庙"},
                                {762, 419, "灯塔"}, {1000, 176, "盐场"}, {214, 22, "松林"}, {368, 580, "码头"}},
                               painter));
  pictures.push_back(RegionArt("SMap005", 1374, 600,
                               {{900, 440, "边城"}, {544, 280, "草原"}, {284, 173, "雪山"}, {665, 308, "驿站"},
                                {1267, 132, "关外"}, {535, 500, "沙洲"}, {51, 109, "冰湖"}, {1072, 104, "烽火台"}},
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

namespace {

// A weather piece of the given size: a round badge with one word on it
// (ice, flame, zodiac, lucky piece); the landing frames (frame > 0) break it
// into sparks that spread.
NamedPicture WeatherBadge(const std::string& name, int32_t size, uint16_t face, uint16_t ink, const char* word,
                          int32_t frame, const LabelPainter& painter) {
  NamedPicture p = Filled(name, size, size, 0);
  const int32_t c = size / 2;
  if (frame == 0) {
    Disc(p, c, c, c - 1, c - 1, face);
    if (word != nullptr) painter.DrawCentred(p, Rect{0, (size - 16) / 2, size, (size - 16) / 2 + 16}, word, ink);
    return p;
  }
  for (int32_t k = 0; k < 8; ++k) {
    static constexpr int32_t kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr int32_t kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    const int32_t r = frame * (c - 2) / 5 + 1;
    Disc(p, c + kDx[k] * r, c + kDy[k] * r, 1, 1, (k + frame) % 2 == 0 ? face : ink);
  }
  return p;
}

void AddBadge(MrgWriter& archive, const NamedPicture& p) { archive.Add(p.name, ScenePictureEntry(p)); }

}  // namespace

void WriteDemoWeatherExtras(const std::filesystem::path& dir, const std::string& fontFile) {
  const std::unique_ptr<GlyphSource> glyphs = ExtrasGlyphs(fontFile);
  const LabelPainter painter(*glyphs);
  // Kinds 7 (ice) and 8 (flames): five sizes, then four landing frames.
  MrgWriter twelve2;
  for (uint8_t kind : {7, 8}) {
    const bool ice = kind == 7;
    const uint16_t face = ice ? Rgb(200, 230, 255) : Rgb(255, 150, 40);
    const uint16_t ink = ice ? Rgb(30, 80, 160) : Rgb(140, 20, 10);
    // The landing frames are shared by the five sizes: each name once.
    std::vector<std::string> added;
    for (int32_t set = 0; set < 5; ++set)
      for (int32_t frame = 0; frame < 5; ++frame) {
        const std::string name = TB_WeatherManager::EntryName(kind, set, frame);
        if (std::find(added.begin(), added.end(), name) != added.end()) continue;
        added.push_back(name);
        AddBadge(twelve2, WeatherBadge(name, 18 + 2 * set, face, ink, ice ? "冰" : "火", frame, painter));
      }
  }
  WriteGameArchive(dir, "pic\\Twelve2.mrg", twelve2);
  // Kind 9 (zodiac): the animals of the twelve, beside the battle ground's
  // pictures of the same archive.
  MrgWriter twelve;
  for (const BattlePictureFile& b : BattlePictures())
    if (b.Archive == "pic\\Twelve.mrg") twelve.Add(b.Name, ScenePictureEntry(NamedPicture{b.Name, b.Width, b.Height, b.Pixels}));
  static const char* const kAnimals[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
  std::vector<std::string> done;
  for (int32_t set = 0; set < 5; ++set)
    for (int32_t frame = 0; frame < 5; ++frame) {
      const std::string name = TB_WeatherManager::EntryName(9, set, frame);
      if (std::find(done.begin(), done.end(), name) != done.end()) continue;
      done.push_back(name);
      const int32_t n = std::stoi(name.substr(6));
      AddBadge(twelve, WeatherBadge(name, 28, Rgb(240, 210, 90), Rgb(120, 40, 20), kAnimals[(n - 31) % 12], 0, painter));
    }
  WriteGameArchive(dir, "pic\\Twelve.mrg", twelve);
  // Kind 10 (the lucky-ball draw's pieces): seven colours, six frames.
  MrgWriter pieces;
  static constexpr uint16_t kPieceFaces[7] = {Rgb(230, 60, 50), Rgb(240, 150, 40), Rgb(240, 220, 60), Rgb(80, 190, 80),
                                              Rgb(60, 170, 220), Rgb(70, 90, 210), Rgb(170, 80, 200)};
  for (int32_t set = 0; set < 7; ++set)
    for (int32_t frame = 0; frame < 6; ++frame)
      AddBadge(pieces, WeatherBadge(TB_WeatherManager::EntryName(10, set, frame), 20, kPieceFaces[set], 0xFFFF, "福",
                                    frame, painter));
  WriteGameArchive(dir, "pic\\ItemNpc6.mrg", pieces);
}

std::string DemoSchoolTextFile() {
  // School names by entry (faction id - 10; the activity refusals quote
  // them) and the names of the arts the games' notices raise, for every
  // school (school 0), in the demo's own words.
  return "# demo school texts: role, game or entry, school, text\n"
         "name\t1\t0\t演武门\n"
         "name\t2\t0\t青竹帮\n"
         "name\t5\t0\t铁掌派\n"
         "name\t9\t0\t飞燕门\n"
         "name\t22\t0\t五毒教\n"
         "name\t23\t0\t神鹰堡\n"
         "name\t26\t0\t天音寺\n"
         "move\t2\t0\t本门轻功\n"
         "move\t4\t0\t本门身法\n"
         "art\t5\t0\t射鸟术\n"
         "art\t6\t0\t剪纸功\n"
         "art\t8\t0\t鹰击术\n"
         "art2\t8\t0\t鹰爪功\n"
         "art\t13\t0\t捕蜂术\n";
}

void WriteDemoSchoolTexts(const std::filesystem::path& dir) {
  const std::string text = DemoSchoolTextFile();
  WriteTableFile(dir, "dat\\SchoolText.dat", std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace databuilder
