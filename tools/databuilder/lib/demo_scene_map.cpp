// The demo's scene map 1305: a village yard with a pillared hall, trees, a
// lamp and the village sign.
#include <cstdlib>
#include <memory>

#include "battle_field_files.h"
#include "demo_cross_server.h"
#include "demo_vexa.h"
#include "demo_district.h"
#include "demo_districts.h"
#include "demo_labels.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "pictures.h"
#include "scene_map.h"
#include "tables.h"
#include "world/map/vrn_scenehandle.h"

namespace databuilder {

namespace {

// The pictures of the yard.
NamedPicture FloorPicture() {
  NamedPicture p = Filled("130501", 360, 240, DemoSceneColours::Floor);
  for (int32_t y = 0; y < 240; y += 30) Box(p, 0, y, 360, y + 2, Rgb(96, 96, 104));
  // Each 30-pixel course shifts its upright joints by half a stone: the course at y 0 has them at
  // x 0, 40, 80, the one at y 30 at x 20, 60, 100.
  for (int32_t y = 0; y < 240; y += 30)
    for (int32_t x = (y / 30) % 2 * 20; x < 360; x += 40) Box(p, x, y, x + 2, y + 30, Rgb(96, 96, 104));
  return p;
}

NamedPicture PillarPicture() {
  NamedPicture p = Filled("130510", 28, 150, DemoSceneColours::Pillar);
  Box(p, 0, 0, 4, 150, Rgb(230, 80, 60));
  Box(p, 22, 0, 28, 150, Rgb(120, 24, 20));
  // The stone foot is painted last, so it covers the lower ends of the light and dark edge strips.
  Box(p, 0, 136, 28, 150, Rgb(110, 100, 90));
  return p;
}

NamedPicture TreePicture() {
  NamedPicture p = Filled("130520", 90, 150, 0);
  Box(p, 38, 80, 52, 150, Rgb(110, 70, 30));
  for (int32_t y = 0; y < 96; ++y)
    for (int32_t x = 0; x < 90; ++x) {
      const int dx = x - 45, dy = y - 46;
      // Doubling dy squared flattens the crown into an ellipse: it reaches 44 pixels to either
      // side of (45, 46) but only 31 up and down.
      if (dx * dx + dy * dy * 2 > 44 * 44) continue;
      // The leaf speckle is computed from the position alone, 3 of every 11 remainders being
      // light, so each run gives the same picture.
      const bool light = (x * 7 + y * 13) % 11 < 3;
      p.pixels[static_cast<size_t>(y) * 90 + static_cast<size_t>(x)] = light ? Rgb(80, 170, 70) : Rgb(40, 120, 45);
    }
  return p;
}

// Four frames of 20 x 60 stacked: the post stays, the flame flickers.
NamedPicture LampPicture() {
  NamedPicture p = Filled("130530", 20, 240, 0);
  for (int32_t f = 0; f < 4; ++f) {
    const int32_t top = f * 60;
    Box(p, 8, top + 20, 12, top + 60, Rgb(60, 50, 40));
    Box(p, 4, top + 14, 16, top + 22, Rgb(90, 80, 60));
    // The flame's base stays at top + 14 and only its tip moves: the heights over the four frames
    // are 6, 9, 6 and 7. LampFlames is indexed by frame, so it needs a colour for each of the
    // four.
    const int32_t h = 6 + (f == 1 ? 3 : f == 3 ? 1 : 0);
    Box(p, 6, top + 14 - h, 14, top + 14, DemoSceneColours::LampFlames[f]);
  }
  return p;
}

NamedPicture SignPicture(GlyphSource& glyphs) {
  NamedPicture p = Filled("130540", 120, 70, 0);
  Box(p, 14, 34, 20, 70, Rgb(90, 60, 30));
  Box(p, 100, 34, 106, 70, Rgb(90, 60, 30));
  // The board goes on after the posts and hides their tops, which start at y 34; they show from y
  // 38 down.
  Box(p, 0, 0, 120, 38, DemoSceneColours::Sign);
  Box(p, 0, 0, 120, 2, Rgb(200, 160, 100));
  const LabelPainter painter(glyphs);
  painter.DrawCentred(p, Rect{0, 2, 120, 36}, "演武村", Rgb(250, 240, 210));
  return p;
}

NamedPicture RoofPicture() {
  NamedPicture p = Filled("130550", 460, 70, DemoSceneColours::Roof);
  for (int32_t x = 0; x < 460; x += 12) Box(p, x, 0, x + 2, 60, Rgb(40, 50, 70));
  // The eave starts at y 58, two rows above the ends of the tile ribs, so it trims them to a
  // straight edge.
  Box(p, 0, 58, 460, 70, DemoSceneColours::Eave);
  return p;
}

// Two frames of a warm glow, 96 x 96, added to what lies under it.
NamedPicture GlowPicture() {
  NamedPicture p = Filled("130560", 96, 192, 0);
  for (int32_t f = 0; f < 2; ++f)
    for (int32_t y = 0; y < 96; ++y)
      for (int32_t x = 0; x < 96; ++x) {
        const int d2 = (x - 48) * (x - 48) + (y - 48) * (y - 48);
        const int r = f == 0 ? 46 : 40;
        if (d2 >= r * r) continue;
        // Brightness falls in whole steps from 6 at the centre to 1 at the rim. At 30 pixels out,
        // d2 is 900: frame 0 (radius 46) gives 6 - 5400 / 2116 = 4, frame 1 (radius 40) gives 6 -
        // 5400 / 1600 = 3, so the glow pulses.
        const int level = 6 - 6 * d2 / (r * r);
        if (level <= 0) continue;
        p.pixels[static_cast<size_t>(f * 96 + y) * 96 + static_cast<size_t>(x)] =
            Rgb(level * 12, level * 8, level * 3);
      }
  return p;
}

std::vector<uint8_t> YardBackgroundJpeg() {
  constexpr int32_t w = 1000, h = 700;
  std::vector<uint8_t> bgr(static_cast<size_t>(w) * h * 3);
  uint32_t seed = 1305;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // A fixed seed and unsigned arithmetic, which wraps by definition, give the same speckle on
      // every run. The value is taken from the upper bits because the low bits of such a generator
      // repeat after short periods.
      seed = seed * 1103515245u + 12345u;
      const int speck = static_cast<int>((seed >> 16) % 14);
      // Pixels are stored blue, green, red. The largest speck is 13, so the brightest channel
      // reaches 190 + 13 = 203 and fits its byte.
      uint8_t* p = &bgr[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 3];
      if (y < 90) {  // the yard wall
        // Bricks are 40 wide and 18 high, with every second course shifted by 20: in the course
        // from y 18 the upright joints stand at x 20, 60, 100.
        const bool joint = y % 18 == 0 || (x + (y / 18) % 2 * 20) % 40 == 0;
        p[0] = static_cast<uint8_t>(joint ? 70 : 120 + speck);
        p[1] = static_cast<uint8_t>(joint ? 80 : 130 + speck);
        p[2] = static_cast<uint8_t>(joint ? 90 : 140 + speck);
      } else {  // beaten earth
        p[0] = static_cast<uint8_t>(90 + speck);
        p[1] = static_cast<uint8_t>(150 + speck);
        p[2] = static_cast<uint8_t>(190 + speck);
      }
    }
  return EncodeJpeg(w, h, 3, bgr, 90);
}

}  // namespace

namespace {

// The battle ground: beaten earth inside a rope ring, 1000 x 800.
std::vector<uint8_t> BattleGroundJpeg() {
  const int32_t w = 1000, h = 800;
  std::vector<uint8_t> bgr(static_cast<size_t>(w) * h * 3);
  uint32_t seed = 5609;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      seed = seed * 1103515245u + 12345u;
      const int speck = static_cast<int>((seed >> 16) % 12);
      uint8_t* p = &bgr[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 3];
      // Each rope is five rows thick, 108 to 112 and 558 to 562, and runs from x 81 to 919.
      const bool rope = (std::abs(y - 110) < 3 || std::abs(y - 560) < 3) && x > 80 && x < 920;
      p[0] = static_cast<uint8_t>(rope ? 40 : 70 + speck);
      p[1] = static_cast<uint8_t>(rope ? 90 : 120 + speck);
      p[2] = static_cast<uint8_t>(rope ? 160 : 160 + speck);
    }
  return EncodeJpeg(w, h, 3, bgr, 90);
}

NamedPicture BattleGroundSign(GlyphSource& glyphs) {
  NamedPicture p = Filled("139001", 140, 44, 0);
  Box(p, 0, 0, 140, 40, DemoSceneColours::Sign);
  Box(p, 0, 0, 140, 2, Rgb(200, 160, 100));
  const LabelPainter painter(glyphs);
  painter.DrawCentred(p, Rect{0, 2, 140, 38}, "比武场", Rgb(250, 240, 210));
  return p;
}

}  // namespace

// The size given here must agree with the picture BattleGroundJpeg encodes, and the background and
// sign names with the entries WriteDemoSceneMap adds. They are plain strings, so the compiler does
// not notice a mismatch.
SceneMapSpec DemoBattleGroundMap() {
  SceneMapSpec map(1000, 800);
  map.Background = "1390bg";
  map.Layers[0].push_back({0, "139001", 140, 44, 430, 112, 6, 0, 1});
  map.Fields.push_back(DemoBattleGroundField());
  return map;
}

namespace {

// The lantern square (map 2808) at night: dark paving where the 36 wishing
// lights stand, 1800 x 1100 so that the view reaches the lights far down.
std::vector<uint8_t> LanternSquareJpeg() {
  const int32_t w = 1800, h = 1100;
  std::vector<uint8_t> bgr(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = &bgr[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 3];
      // Slabs are 80 wide and 40 high, with alternate rows shifted by 40, so the row from y 40 has
      // its upright joints at x 40, 120, 200. There is no speckle here, only two flat colours.
      const bool joint = y % 40 == 0 || (x + (y / 40) % 2 * 40) % 80 == 0;
      p[0] = static_cast<uint8_t>(joint ? 50 : 80);
      p[1] = static_cast<uint8_t>(joint ? 40 : 62);
      p[2] = static_cast<uint8_t>(joint ? 40 : 58);
    }
  return EncodeJpeg(w, h, 3, bgr, 80);
}

NamedPicture LanternSquareSign(GlyphSource& glyphs) {
  NamedPicture p = Filled("280801", 140, 70, 0);
  Box(p, 16, 34, 22, 70, Rgb(90, 60, 30));
  Box(p, 118, 34, 124, 70, Rgb(90, 60, 30));
  Box(p, 0, 0, 140, 38, DemoSceneColours::Sign);
  Box(p, 0, 0, 140, 2, Rgb(200, 160, 100));
  const LabelPainter painter(glyphs);
  painter.DrawCentred(p, Rect{0, 2, 140, 36}, "灯会广场", Rgb(250, 240, 210));
  return p;
}

}  // namespace

// The right post is measured from the width constant, so the board stays symmetric when that
// changes. HangWayBackBoard passes the same width and height constants to the map, which keeps the
// placed size equal to the painted one.
NamedPicture DemoWayBackBoard(GlyphSource& glyphs) {
  const int32_t w = kDemoWayBackBoardWidth, h = kDemoWayBackBoardHeight;
  NamedPicture p = Filled(kDemoWayBackBoardPicture, w, h, 0);
  Box(p, 10, 30, 16, h, Rgb(90, 60, 30));
  Box(p, w - 16, 30, w - 10, h, Rgb(90, 60, 30));
  Box(p, 0, 0, w, 34, DemoSceneColours::Sign);
  Box(p, 0, 0, w, 2, Rgb(200, 160, 100));
  const LabelPainter painter(glyphs);
  painter.DrawCentred(p, Rect{0, 2, w, 32}, "回村", Rgb(250, 240, 210));
  return p;
}

// Hangs one board for each way back listed for this map number; a map without one is left as it
// was. The board positions are narrowed to 16 unsigned bits, so a negative or larger coordinate
// would wrap round.
void HangWayBackBoard(SceneMapSpec& map, uint16_t number) {
  for (const DemoWayBack& w : DemoWayBacks())
    if (w.Map == number)
      map.Layers[0].push_back({0, kDemoWayBackBoardPicture, kDemoWayBackBoardWidth, kDemoWayBackBoardHeight,
                               static_cast<uint16_t>(w.BoardX), static_cast<uint16_t>(w.BoardY), 0, 0, 1});
}

SceneMapSpec DemoLanternSquareMap() {
  SceneMapSpec map(1800, 1100);
  map.Background = "2808bg";
  map.Layers[1].push_back({0, "280801", 140, 70, 500, 220, 14, 0, 1});
  HangWayBackBoard(map, 2808);
  return map;
}

SceneMapSpec DemoSceneMap() {
  // The size matches the w and h of YardBackgroundJpeg; change them together.
  SceneMapSpec map(1000, 700);
  map.Background = "1305bg";
  map.Layers[0].push_back({0, "130501", 360, 240, 520, 300, 26, 0, 1});
  // Layer 3: pillars at the front of the hall, trees, the lamp, the sign.
  for (uint16_t x : {560, 680, 800, 920}) {
    map.Layers[1].push_back({0, "130510", 28, 150, x, 230, 18, 0, 1});
    // Only the last 20 rows of the pillar are blocked, its foot from y 360 to 380; the ground
    // behind the shaft stays open.
    map.BlockPixels(x, 360, x + 28, 380);
  }
  for (const auto& [x, y] : {std::pair<uint16_t, uint16_t>{100, 450}, {330, 380}, {40, 520}}) {
    // The row number is worked out from the tree's foot in steps of 20 pixels, rounding down: y
    // 450 gives 600 / 20 - 1 = 29, y 380 gives 530 / 20 - 1 = 25. The pillars' fixed 18 agrees
    // with the same sum, (230 + 150) / 20 - 1, and has to be changed by hand if they move.
    map.Layers[1].push_back({0, "130520", 90, 150, x, y, static_cast<int16_t>((y + 150) / 20 - 1), 0, 1});
    // The blocked strip is the trunk as TreePicture paints it, columns 38 to 52, so a wider trunk
    // there needs a wider block here.
    map.BlockPixels(x + 38, y + 130, x + 52, y + 150);
  }
  // The size is that of a single frame, 20 x 60, while the picture is 240 high; the closing 4 is
  // the number of frames stacked in it.
  map.Layers[1].push_back({150, "130530", 20, 60, 470, 290, 17, 1, 4});
  map.BlockPixels(478, 330, 482, 350);
  map.Layers[1].push_back({0, "130540", 120, 70, 300, 160, 10, 0, 1});
  // The two blocks stand under the sign's posts, painted at columns 14 and 100: 300 + 14 = 314 and
  // 300 + 100 = 400. The gap between the posts stays passable.
  map.BlockPixels(314, 200, 320, 230);
  map.BlockPixels(400, 200, 406, 230);
  // Over everything: the roof of the hall and the glow of the lamp.
  map.Layers[2].push_back({0, "130550", 460, 70, 520, 170, 0, 0, 1});
  // The glow is centred on the flame: 432 + 48 = 480 is also the lamp's middle, 470 + 10, and 252
  // + 48 = 300 lies within the flame. Moving the lamp means moving this entry and the lamp's block
  // as well.
  map.Layers[3].push_back({400, "130560", 96, 96, 432, 252, 0, 2, 2});
  SceneBattleFieldSpec field;
  // The field's rectangle lies clear of the blocks set above: the pillar feet end at y 380, and
  // the trees, lamp and sign are all left of x 600.
  field.Left = 600;
  field.Top = 480;
  field.Right = 900;
  field.Bottom = 640;
  map.Fields.push_back(field);
  HangWayBackBoard(map, 1305);
  return map;
}

void WriteDemoSceneMap(const std::filesystem::path& dir, const std::string& fontFile) {
  std::unique_ptr<GlyphSource> glyphs;
  // Without a font file the signs are drawn with pattern glyphs, so the archives can be written on
  // a machine that has no font.
  if (fontFile.empty())
    glyphs = std::make_unique<PatternGlyphSource>(0);
  else
    glyphs = std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
  MrgWriter pictures;
  for (const NamedPicture& p : {FloorPicture(), PillarPicture(), TreePicture(), LampPicture(), SignPicture(*glyphs),
                                RoofPicture(), GlowPicture(), BattleGroundSign(*glyphs), LanternSquareSign(*glyphs)})
    pictures.Add(p.name, ScenePictureEntry(p));
  // One entry serves every map that hangs the board, since they all refer to it by this name.
  pictures.Add(kDemoWayBackBoardPicture, ScenePictureEntry(DemoWayBackBoard(*glyphs)));
  pictures.Add("1504401", ScenePictureEntry(DemoLobbyBanner(*glyphs)));
  AddDemoDistrictPictures(pictures, *glyphs);
  for (const NamedPicture& p : DemoHeroFieldPictures(*glyphs)) pictures.Add(p.name, ScenePictureEntry(p));
  pictures.Add("1700310", ScenePictureEntry(DemoLaneBanner(*glyphs)));
  WriteGameArchive(dir, "pic\\Scene2.mrg", pictures);
  MrgWriter backgrounds;
  // Each name here is the one a map puts in its Background field, and must change along with it.
  backgrounds.Add("1305bg", YardBackgroundJpeg());
  backgrounds.Add("1390bg", BattleGroundJpeg());
  backgrounds.Add("2808bg", LanternSquareJpeg());
  backgrounds.Add("15044bg", DemoLobbyJpeg());
  backgrounds.Add("17001bg", DemoHeroFieldJpeg());
  backgrounds.Add("17003bg", DemoLaneJpeg());
  WriteGameArchive(dir, "pic\\SceneBG2.mrg", backgrounds);
  MrgWriter maps;
  // Maps are stored under their number written as text, so the entry name has to equal the number
  // the map is known by elsewhere, as with 1305 in HangWayBackBoard.
  maps.Add("1305", SceneMapFile(DemoSceneMap()));
  maps.Add(kDemoBattleScene, SceneMapFile(DemoBattleGroundMap()));
  maps.Add("2808", SceneMapFile(DemoLanternSquareMap()));
  maps.Add(std::to_string(kDemoDistrictMap), SceneMapFile(DemoDistrictMap()));
  maps.Add(std::to_string(kDemoLobbyMap), SceneMapFile(DemoLobbyMap()));
  maps.Add(std::to_string(kDemoHeroMap), SceneMapFile(DemoHeroFieldMap()));
  maps.Add(std::to_string(kDemoLaneMap), SceneMapFile(DemoLaneMap()));
  WriteGameArchive(dir, "dat\\WSG.dat", maps);
  // The village's other yards share its scene map.
  WriteTableFile(dir, kSceneRemapFile, SceneRemapFile({{1301, 1304, 1305}}));
}

}  // namespace databuilder
