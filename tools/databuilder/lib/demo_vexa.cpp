#include "demo_vexa.h"

#include "demo_labels.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

namespace {

const uint16_t kVexaGold = Rgb(210, 170, 60);
const uint16_t kVexaInk = Rgb(255, 250, 230);

NpcRecord VexaNpc(uint16_t id, const char* name, uint16_t sprite, int32_t life) {
  NpcRecord r;
  r.SetId(id);
  r.SetName(name);
  r.SetFigure(sprite);
  r.SetLife(life);
  r.SetI32(37, life);
  return r;
}

}  // namespace

void AddDemoHeroHerald(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                   std::vector<std::pair<int32_t, std::string>>& texts) {
  // The client reports the event; the server fills the hero slots, moves
  // the character to the battlefield and starts the hero battle.
  AddDemoServerEvent(pack, kDemoHeroHeraldEvent, kDemoHeroHeraldText);
  objects.push_back(
      DemoDistrictObject(kDemoHeroHeraldSlot, MapNpcObject, kDemoHeroHeraldId, "英雄战场使者", {kDemoHeroHeraldEvent}));
  texts.push_back({kDemoHeroHeraldText, "英雄战场使者：选好英雄，随我去英雄战场！"});
}

void AddDemoLaneGate(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                     std::vector<std::pair<int32_t, std::string>>& texts) {
  // The step is reported; the server moves the character onto the lane
  // map and starts the fight there.
  AddDemoServerEvent(pack, kDemoLaneGateEvent, kDemoLaneGateText);
  objects.push_back(DemoDistrictObject(kDemoLaneGateSlot, MapTriggerArea, 1, "英雄战道",
                               {kDemoLaneGateEvent}));
  texts.push_back({kDemoLaneGateText, "英雄战道：石磊已在战道上等你。"});
}

std::vector<NpcRecord> DemoVexaNpcRecords() {
  return {VexaNpc(kDemoHeroHeraldId, "英雄战场使者", 10001, 0), VexaNpc(kDemoSoldierKind, "守城兵", 20001, 800),
          VexaNpc(kDemoMansionKind, "总督府", 10001, 10000)};
}

SceneMapSpec DemoHeroFieldMap() {
  // The battle lays its cells out from the field's middle: a cell's centre
  // is half the field's width (its right edge plus 100) less 48, plus 48
  // for every column more than rows. The shop cells (rows 73..74, columns
  // 43..45) and the heroes' start lie 24 to 31 columns short of their rows,
  // so the field is 3200 wide to hold them near its left edge, the shop's
  // sign beside the shop cells.
  SceneMapSpec map(kDemoHeroFieldWidth, 1800);
  map.Background = "17001bg";
  map.Layers[1].push_back({0, "1700110", 240, 60, 1530, 40, 4, 0, 1});
  map.Layers[1].push_back({0, "1700111", 120, 50, 290, 1000, 66, 0, 1});
  SceneBattleFieldSpec field;
  field.Left = 0;
  field.Top = 0;
  field.Right = kDemoHeroFieldWidth - 100;
  field.Bottom = 1600;
  field.GridSize = kDemoHeroFieldCells;
  field.Cells.assign(static_cast<size_t>(kDemoHeroFieldCells) * kDemoHeroFieldCells, {1, 0, 0, 0});
  map.Fields.push_back(field);
  return map;
}

std::vector<NamedPicture> DemoHeroFieldPictures(GlyphSource& glyphs) {
  const LabelPainter painter(glyphs);
  NamedPicture banner = Filled("1700110", 240, 60, Rgb(120, 30, 30));
  Box(banner, 0, 0, 240, 3, kVexaGold);
  Box(banner, 0, 57, 240, 60, kVexaGold);
  painter.DrawCentred(banner, Rect{0, 4, 240, 56}, "英雄战场", kVexaInk);
  NamedPicture sign = Filled("1700111", 120, 50, Rgb(60, 40, 20));
  Box(sign, 0, 0, 120, 2, kVexaGold);
  painter.DrawCentred(sign, Rect{0, 2, 120, 48}, "商店", kVexaGold);
  return {banner, sign};
}

// Trampled earth with lanes of stone.
std::vector<uint8_t> DemoHeroFieldJpeg() {
  const int32_t w = kDemoHeroFieldWidth, h = 1800;
  std::vector<uint8_t> bgr(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* px = &bgr[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 3];
      const bool lane = (x + 2 * y) % 600 < 60;
      px[0] = static_cast<uint8_t>(lane ? 120 : 60);
      px[1] = static_cast<uint8_t>(lane ? 120 : 90);
      px[2] = static_cast<uint8_t>(lane ? 125 : 110);
    }
  return EncodeJpeg(w, h, 3, bgr, 80);
}

SceneMapSpec DemoLaneMap() {
  SceneMapSpec map(1600, 1200);
  map.Background = "17003bg";
  map.Layers[1].push_back({0, "1700310", 240, 60, 680, 20, 4, 0, 1});
  // The field is as high as the battlefield's: a hundred rows of sixteen
  // pixels, all open (the lane is the background's).
  SceneBattleFieldSpec field;
  field.Right = 1600;
  field.Bottom = 1600;
  field.GridSize = kDemoHeroFieldCells;
  field.Cells.assign(static_cast<size_t>(kDemoHeroFieldCells) * kDemoHeroFieldCells, {1, 0, 0, 0});
  map.Fields.push_back(field);
  return map;
}

NamedPicture DemoLaneBanner(GlyphSource& glyphs) {
  const LabelPainter painter(glyphs);
  NamedPicture banner = Filled("1700310", 240, 60, Rgb(30, 60, 110));
  Box(banner, 0, 0, 240, 3, kVexaGold);
  Box(banner, 0, 57, 240, 60, kVexaGold);
  painter.DrawCentred(banner, Rect{0, 4, 240, 56}, "英雄战道", kVexaInk);
  return banner;
}

// Grass with one paved lane from the top down the middle.
std::vector<uint8_t> DemoLaneJpeg() {
  const int32_t w = 1600, h = 1200;
  std::vector<uint8_t> bgr(static_cast<size_t>(w) * h * 3);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* px = &bgr[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 3];
      const bool lane = x > 640 && x < 960;
      px[0] = static_cast<uint8_t>(lane ? 110 : 40);
      px[1] = static_cast<uint8_t>(lane ? 120 : 110);
      px[2] = static_cast<uint8_t>(lane ? 130 : 50);
    }
  return EncodeJpeg(w, h, 3, bgr, 80);
}

}  // namespace databuilder
