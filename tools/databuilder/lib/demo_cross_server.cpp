/*
 * Builds what the cross-server battle demo needs: the envoy's object, event and text, the NPC
 * records, the lobby map with its objects and artwork, and the windows' pictures. The parts find
 * each other through ids and picture names, so a number or name changed in one place must change
 * in its partners. The pictures are painted in code from filled boxes, bevels and words, and share
 * one small palette.
 */
#include "demo_cross_server.h"

#include <memory>

#include "demo_labels.h"
#include "glyph_writer.h"
#include "pictures.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

namespace {

const uint16_t kHall = Rgb(40, 52, 84);
const uint16_t kBar = Rgb(70, 90, 130);
const uint16_t kGold = Rgb(200, 160, 60);
const uint16_t kCrossInk = Rgb(255, 250, 230);
const uint16_t kCrossDark = Rgb(20, 24, 40);

// The caller owns the source. Without a font file the pattern glyphs stand in, so the pictures can
// be built with no font at hand.
std::unique_ptr<GlyphSource> CrossServerGlyphs(const std::string& fontFile) {
  if (fontFile.empty()) return std::make_unique<PatternGlyphSource>(0);
  return std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
}

NamedPicture CrossPanel(const std::string& name, int32_t w, int32_t h, uint16_t face) {
  NamedPicture p = Filled(name, w, h, face);
  Bevel(p, 0, 0, w - 1, h - 1, face, false);
  return p;
}

// A two-frame button strip (normal, pressed) with its word.
NamedPicture Strip(const std::string& name, int32_t w, int32_t h, const char* word, const LabelPainter& painter) {
  // Frame f starts at x = f * w: with w = 95 the strip is 190 wide and the pressed frame begins at
  // 95.
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int32_t f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w - 1, h - 1, f == 0 ? kGold : kBar, f == 1);
    // The ink changes with the face: dark on the gold normal frame, light on the blue pressed one.
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, f == 0 ? kCrossDark : kCrossInk);
  }
  return p;
}

// A frame with a see-through middle, for the own and the hovered seat.
NamedPicture Outline(const std::string& name, int32_t w, int32_t h, uint16_t colour) {
  NamedPicture p = Filled(name, w, h, 0);
  // Two nested one-pixel rings make the border two pixels thick. The right and bottom bounds are
  // exclusive: at h = 35 the lower edges are rows 34 and 33.
  for (int32_t t = 0; t < 2; ++t) {
    Box(p, t, t, w - t, t + 1, colour);
    Box(p, t, h - t - 1, w - t, h - t, colour);
    Box(p, t, t, t + 1, h - t, colour);
    Box(p, w - t - 1, t, w - t, h - t, colour);
  }
  return p;
}

}  // namespace

void AddDemoEnvoy(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                  std::vector<std::pair<int32_t, std::string>>& texts) {
  // The client reports the event; the server says the envoy's line and then
  // moves the connection to the battle server.
  AddDemoServerEvent(pack, kDemoEnvoyEvent, kDemoEnvoyText);
  // The object gets its cell later, when the district list picks it out by this name; a name that
  // matches no object makes that step throw.
  objects.push_back(
      DemoDistrictObject(kDemoEnvoySlot, MapNpcObject, kDemoEnvoyId, "跨服使者", {kDemoEnvoyEvent}));
  texts.push_back({kDemoEnvoyText, "跨服使者：各路英雄齐聚跨服战场，我这就送你过去！"});
}

std::vector<NpcRecord> DemoCrossServerNpcRecords() {
  std::vector<NpcRecord> records;
  // The names are repeated in the map objects, and the ids link the two. All three people share
  // one figure.
  for (const auto& [id, name] : {std::pair<uint16_t, const char*>{kDemoEnvoyId, "跨服使者"},
                                 {kDemoLobbyKeeperId, "跨服对战官"},
                                 {kDemoRecordKeeperId, "战绩官"}}) {
    NpcRecord r;
    r.SetId(id);
    r.SetName(name);
    r.SetFigure(10001);
    records.push_back(r);
  }
  return records;
}

std::vector<TTev_Object> DemoLobbyObjects() {
  // Unlike the envoy, the keepers have fixed cells and an empty event list.
  return {DemoObject(0, MapNpcObject, kDemoLobbyKeeperX, kDemoLobbyKeeperY, kDemoLobbyKeeperId, "跨服对战官", {}),
          DemoObject(1, MapNpcObject, kDemoRecordKeeperX, kDemoRecordKeeperY, kDemoRecordKeeperId, "战绩官", {})};
}

SceneMapSpec DemoLobbyMap() {
  // The size equals that of the picture DemoLobbyJpeg paints.
  SceneMapSpec map(1000, 700);
  map.Background = "15044bg";
  // The banner is centred: 400 + 200 / 2 = 500, half the map's width. Row 8 follows the district
  // map's rule, bottom / 20 - 1, here (120 + 60) / 20 - 1.
  map.Layers[1].push_back({0, "1504401", 200, 60, 400, 120, 8, 0, 1});
  return map;
}

NamedPicture DemoLobbyBanner(GlyphSource& glyphs) {
  // Name and size must agree with the element in DemoLobbyMap.
  NamedPicture p = Filled("1504401", 200, 60, 0);
  Box(p, 10, 30, 16, 60, Rgb(90, 60, 30));
  Box(p, 184, 30, 190, 60, Rgb(90, 60, 30));
  // Painted after the posts, the cloth covers their top four rows (30..33), so they seem to hang
  // from behind it.
  Box(p, 0, 0, 200, 34, Rgb(150, 30, 30));
  Box(p, 0, 0, 200, 2, kGold);
  const LabelPainter painter(glyphs);
  painter.DrawCentred(p, Rect{0, 2, 200, 32}, "跨服战场", kCrossInk);
  return p;
}

// A stone hall: grey slabs with darker joints.
std::vector<uint8_t> DemoLobbyJpeg() {
  const int32_t w = 1000, h = 700;
  std::vector<uint8_t> bgr(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* px = &bgr[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 3];
      // Joints run across every 50 rows and down every 100 columns, shifted by 50 in odd courses.
      // At y = 10 they fall on x = 0, 100, 200; at y = 60 on x = 50, 150, 250.
      const bool joint = y % 50 == 0 || (x + (y / 50) % 2 * 50) % 100 == 0;
      px[0] = static_cast<uint8_t>(joint ? 70 : 110);
      px[1] = static_cast<uint8_t>(joint ? 70 : 105);
      px[2] = static_cast<uint8_t>(joint ? 75 : 100);
    }
  return EncodeJpeg(w, h, 3, bgr, 80);
}

void AddCrossServerPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  // Declared before the painter that draws with it, so it is destroyed after it.
  const std::unique_ptr<GlyphSource> glyphs = CrossServerGlyphs(fontFile);
  const LabelPainter painter(*glyphs);
  // The lobby's and the side window's buttons, simplified and traditional.
  const std::pair<const char*, const char*> buttons[] = {
      {"cser_15", "加入"}, {"cser_16", "创立"}, {"cser_17", "离开"}, {"cser_20", "开始"},
      {"cser_9", "加入"},  {"cser_10", "創立"}, {"cser_11", "離開"}, {"cser_12", "開始"}};
  // Pictures are appended here without a look-up for a name already in the list.
  for (const auto& [name, word] : buttons) pictures.push_back(Strip(name, 95, 32, word, painter));
  // A seat's bar: the name part (0..120) and the camp part (120..180).
  NamedPicture bar = CrossPanel("cser_4", 180, 35, kBar);
  Box(bar, 120, 3, 121, 32, kCrossDark);
  pictures.push_back(std::move(bar));
  NamedPicture options = CrossPanel("cser_6", 220, 26, kHall);
  pictures.push_back(std::move(options));
  NamedPicture size = Filled("cser_7", 36, 18, 0);
  // Two 18-pixel frames; the dark mark keeps its place in both, at x 6..12 and 24..30.
  for (int32_t f = 0; f < 2; ++f) {
    Bevel(size, 18 * f, 0, 18 * f + 17, 17, f == 0 ? kGold : kBar, f == 1);
    Box(size, 18 * f + 6, 7, 18 * f + 12, 11, kCrossDark);
  }
  pictures.push_back(std::move(size));
  NamedPicture campBox = CrossPanel("cser_8", 24, 24, kCrossDark);
  // A second, sunken bevel one pixel inside the raised one gives the box a rim.
  Bevel(campBox, 1, 1, 22, 22, kCrossDark, true);
  pictures.push_back(std::move(campBox));
  pictures.push_back(CrossPanel("color_b1", 20, 20, Rgb(40, 90, 220)));
  pictures.push_back(CrossPanel("color_y2", 20, 20, Rgb(230, 200, 40)));
  pictures.push_back(Outline("wcsel_r", 150, 35, Rgb(60, 220, 90)));
  pictures.push_back(Outline("wcsel_b", 150, 35, kGold));
  NamedPicture closed = Filled("wcsel_c", 150, 25, Rgb(60, 60, 60));
  // The word is centred in the left 110 pixels, around x = 55 instead of 75, which keeps the right
  // end of the bar free.
  painter.DrawCentred(closed, Rect{0, 4, 110, 21}, "此位已关", Rgb(180, 180, 180));
  pictures.push_back(std::move(closed));
  // The ranking window's search field is the top of "sghost03", a picture
  // of the imp window's (demo_rebirth_imp.cpp).
}

}  // namespace databuilder
