#include "demo_farm.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "demo_districts.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "widget_pictures.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

namespace {

// A palette picture of w x h from a colour function (0 transparent).
std::vector<uint8_t> FarmSheet(int32_t w, int32_t h, const std::function<uint16_t(int32_t, int32_t)>& colour) {
  std::vector<uint16_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + x] = colour(x, y);
  return PaletteSheetEntry(w, h, pixels);
}

bool InEllipse(int32_t x, int32_t y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// An archive writer that remembers its names, for MergeGameArchive.
struct FarmArchive {
  MrgWriter writer;
  std::vector<std::string> names;
  void Add(const std::string& name, std::vector<uint8_t> bytes) {
    writer.Add(name, std::move(bytes));
    names.push_back(name);
  }
};

const uint16_t kLeaf = Rgb(40, 120, 45), kLeafDark = Rgb(25, 85, 30), kBark = Rgb(110, 70, 35);
const uint16_t kSoil = Rgb(120, 85, 50), kSoilDark = Rgb(90, 60, 35), kSprout = Rgb(120, 190, 60);
const uint16_t kRice = Rgb(225, 200, 90), kSand = Rgb(220, 195, 140), kSandDark = Rgb(180, 150, 100);
const uint16_t kSnow = Rgb(245, 245, 250), kStoneGrey = Rgb(140, 140, 150);

// A round-crowned tree of w x h with its trunk; the crown's colour varies.
std::vector<uint8_t> TreePicture(int32_t w, int32_t h, uint16_t crown) {
  return FarmSheet(w, h, [w, h, crown](int32_t x, int32_t y) -> uint16_t {
    if (InEllipse(x, y, w / 2.0, h * 0.38, w * 0.45, h * 0.36)) return (x + y) % 9 == 0 ? kLeafDark : crown;
    if (std::abs(x - w / 2) < w / 14 && y > h / 2) return kBark;
    return 0;
  });
}

// The wish tree: a tall fir with a pot, 220 x 330.
std::vector<uint8_t> WishTreePicture() {
  return FarmSheet(220, 330, [](int32_t x, int32_t y) -> uint16_t {
    if (y >= 290) return std::abs(x - 110) < 30 + (y - 290) / 4 ? Rgb(160, 40, 40) : 0;
    if (y >= 270) return std::abs(x - 110) < 12 ? kBark : 0;
    // Three tiers, each wider at its foot.
    const int32_t tier = y < 100 ? 0 : y < 190 ? 1 : 2;
    const int32_t top = tier == 0 ? 0 : tier == 1 ? 60 : 140;
    const int32_t half = (y - top) * (50 + 25 * tier) / (tier == 0 ? 100 : tier == 1 ? 130 : 130);
    if (std::abs(x - 110) > half) return 0;
    return (x * 3 + y) % 17 == 0 ? kSnow : (x + y) % 5 == 0 ? kLeafDark : kLeaf;
  });
}

std::vector<uint8_t> LightPicture(int32_t size, uint16_t colour) {
  return FarmSheet(size, size, [size, colour](int32_t x, int32_t y) -> uint16_t {
    return InEllipse(x, y, size / 2.0 - 0.5, size / 2.0 - 0.5, size / 2.0, size / 2.0) ? colour : 0;
  });
}

std::vector<uint8_t> SnowmanPicture(bool hat) {
  return FarmSheet(70, 90, [hat](int32_t x, int32_t y) -> uint16_t {
    if (hat && y < 14 && std::abs(x - 35) < 12) return Rgb(30, 30, 30);
    if (InEllipse(x, y, 35, 26, 14, 13)) return (std::abs(x - 30) < 2 || std::abs(x - 40) < 2) && y == 22 ? 1 : kSnow;
    if (InEllipse(x, y, 35, 64, 26, 25)) return kSnow;
    return 0;
  });
}

// A sand castle of style s at stage picture p (1 a heap .. 5 the finished
// castle with towers and a flag), 130 x 130, on a dark wet-sand board: the
// castle's name (pink) and its 完成度 (yellow) are written over its lower
// part, from (24, 85) to about (112, 121).
std::vector<uint8_t> CastlePicture(int32_t style, int32_t picture) {
  return FarmSheet(130, 130, [style, picture](int32_t x, int32_t y) -> uint16_t {
    const int32_t base = 120, height = 20 + picture * 18;
    const uint16_t face = style == 1 ? kSand : style == 2 ? Rgb(230, 180, 120) : Rgb(200, 190, 170);
    if (y > base + 2) return 0;
    if (x >= 18 && x < 128 && y >= 82) return Rgb(56, 38, 22);
    if (InEllipse(x, y, 65, base, 60, 10)) return kSandDark;
    if (picture >= 3 && (std::abs(x - 25) < 10 || std::abs(x - 105) < 10) && y > base - height - 10) return face;
    if (std::abs(x - 65) < 40 && y > base - height) return (x + y) % 11 == 0 ? kSandDark : face;
    if (picture == 5 && std::abs(x - 65) < 2 && y > base - height - 30) return kBark;
    if (picture == 5 && x > 65 && x < 80 && y > base - height - 30 && y < base - height - 20) return Rgb(200, 30, 30);
    return 0;
  });
}

// An effect strip of 13 frames of 150 x 150 stacked downwards: a ring that
// widens frame by frame.
std::vector<uint8_t> RingStrip(uint16_t colour) {
  return FarmSheet(150, 150 * 13, [colour](int32_t x, int32_t y) -> uint16_t {
    const int32_t f = y / 150, ly = y % 150;
    const double d = std::hypot(x - 75.0, ly - 75.0), r = 10.0 + f * 5.0;
    return std::abs(d - r) < 3.0 ? colour : 0;
  });
}

// Five frames of an ore heap, 96 x 48 each, stacked downwards; a glint
// moves over it.
std::vector<uint8_t> OrePicture(uint16_t colour) {
  return FarmSheet(96, 240, [colour](int32_t x, int32_t y) -> uint16_t {
    const int32_t f = y / 48, ly = y % 48;
    if (!InEllipse(x, ly, 48, 34, 42, 14)) return 0;
    if (std::abs(x - (20 + f * 14)) < 3 && std::abs(ly - 30) < 3) return kSnow;
    return (x + ly) % 7 == 0 ? kStoneGrey : colour;
  });
}

// Five frames of a fish leaping, 48 x 96 each, stacked downwards.
std::vector<uint8_t> FishPicture(uint16_t colour) {
  return FarmSheet(48, 480, [colour](int32_t x, int32_t y) -> uint16_t {
    const int32_t f = y / 96, ly = y % 96;
    const double cy = 70 - 12.0 * std::sin(f * 3.14159 / 4);
    if (InEllipse(x, ly, 24, cy, 12, 6)) return colour;
    if (InEllipse(x, ly, 24, 86, 16 + f * 2, 4) && !InEllipse(x, ly, 24, 86, 12 + f * 2, 2)) return kSnow;
    return 0;
  });
}

// A seed plot: furrowed soil with sprouts, w x h.
std::vector<uint8_t> PlotPicture(int32_t w, int32_t h, uint16_t sprout, int32_t sprouts) {
  return FarmSheet(w, h, [w, h, sprout, sprouts](int32_t x, int32_t y) -> uint16_t {
    if (y < h / 3) {
      if (sprouts == 0) return 0;
      const int32_t column = x * sprouts / w;
      const int32_t cx = (2 * column + 1) * w / (2 * sprouts);
      return std::abs(x - cx) < 2 && y > h / 3 - 4 - sprouts * 3 ? sprout : 0;
    }
    return (y / 6) % 2 == 0 ? kSoil : kSoilDark;
  });
}

}  // namespace

NpcRecord DemoFarmKeeperRecord() {
  NpcRecord r;
  r.SetId(kDemoFarmKeeperId);
  r.SetName("农场管事");
  r.SetFigure(10001);
  return r;
}

void AddDemoFarmKeeper(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts) {
  PadDemoEvents(pack, kDemoFarmKeeperEvent);
  const int32_t t = kDemoFarmKeeperText;
  TTev_Effect question;
  question.Type = 9;
  question.Code = t;
  for (int32_t k = 0; k < 3; ++k) question.Pairs.push_back({t + 1 + k, kDemoCampfireEvent + k});
  AddDemoEffectEvent(pack, question);
  // Each answer's condition always holds: the client asks the server, whose
  // answer brings the objects.
  for (int32_t k = 0; k < 3; ++k) AddDemoServerEvent(pack, kDemoCampfireEvent + k, t + 4 + k);
  objects.push_back(DemoDistrictObject(kDemoFarmKeeperSlot, MapNpcObject, kDemoFarmKeeperId, "农场管事", {kDemoFarmKeeperEvent}));
  texts.push_back({t, "农场管事：生火烤肉、许愿堆沙，还是去农场干活？"});
  texts.push_back({t + 1, "生一堆营火"});
  texts.push_back({t + 2, "看许愿树和沙堡"});
  texts.push_back({t + 3, "去演武农场"});
  texts.push_back({t + 4, "农场管事：营火生好了，有鸡可烤，也可把自己的烤鱼放上去。"});
  texts.push_back({t + 5, "农场管事：用许愿卡写下心愿，挂到树上吧。"});
  texts.push_back({t + 6, "农场管事：带上斧头、锄头和种子，这就去农场。"});
}

void AddFarmItems(std::vector<ItemRecord>& items) {
  const auto item = [&items](uint16_t id, const char* name, uint8_t kind, uint8_t weight, uint8_t full,
                             const char* description) {
    ItemRecord r{};
    r.SetPrice(100);
    r.SetName(name);
    r.SetId(id);
    r.SetKind(kind);
    r.SetWeight(weight);
    r.SetFullValue(full);
    r.SetDescription(description);
    items.push_back(r);
  };
  item(kDemoRoastFish, "生鱼", 34, 1, 1, "放到营火上烤的鱼");
  item(kDemoCampfireChicken, "烤鸡", 20, 1, 1, "营火上烤得香喷喷的鸡");
  // The work tools are of the tool kind: page 3, where the work holds them.
  item(kDemoAxe, "斧头", 35, 3, 100, "砍树用的工具");
  item(kDemoHoe, "锄头", 35, 3, 100, "耕种用的工具");
  // Weightless, so the bag stays within its load.
  item(kDemoAdvancedHoe, "进阶锄头", 35, 0, 100, "种下进阶种子后耕种用的锄头");
  item(kDemoRiceSeed, "稻种", 34, 1, 1, "种在农田里的种子");
  item(kDemoWishCard, "许愿卡", 26, 1, 1, "写下心愿挂到许愿树上");
}

void AddFarmCarried(std::vector<DemoCarried>& carried) {
  for (int i = 0; i < 3; ++i) carried.push_back({kDemoRoastFish, 0, 1});
  carried.push_back({kDemoAxe, 1, 100});
  carried.push_back({kDemoHoe, 1, 100});
  carried.push_back({kDemoAdvancedHoe, 1, 100});
  for (int i = 0; i < 2; ++i) carried.push_back({kDemoRiceSeed, 0, 1});
  carried.push_back({kDemoWishCard, 0, 1});
}

GroundMapSpec DemoFarmMap() {
  GroundMapSpec map(kDemoFarmColumns, kDemoFarmRows);
  map.StepX = 1;
  map.StepY = 0;
  for (int32_t x = 0; x < kDemoFarmColumns; ++x)
    for (int32_t y = 0; y < kDemoFarmRows; ++y) {
      auto& c = map.Cell(x, y);
      c = {44, 0, 0, 0, 0};  // grass
      if (y == 7) c[0] = 20;  // the farm road
      if (x >= kDemoPondLeft && x <= kDemoPondRight && y >= kDemoPondTop && y <= kDemoPondBottom) {
        c[0] = 80;
        map.BlockTile(x, y);
      } else if (x >= kDemoPondLeft - 1 && x <= kDemoPondRight + 1 && y >= kDemoPondTop - 1 &&
                 y <= kDemoPondBottom + 1) {
        c[4] = static_cast<uint8_t>(4 + (x + y) % 3);
      }
    }
  // The plots first: a ground object's place in its list is its plot
  // number. Flowers fill the numbers up to 20, so that the spots after them
  // are no plots.
  for (const auto& [x, y] : kDemoFarmPlots) map.Lists[0].push_back({kFarmPlotKey, x, y});
  for (int32_t i = 4; i < 20; ++i) map.Lists[0].push_back({100, 25 + (i * 7) % 12, 16 + (i * 5) % 10});
  for (const auto& [x, y] : kDemoFarmTrees) {
    map.Lists[0].push_back({kFarmTreeKey, x, y});
    map.BlockTile(x, y);
  }
  for (const auto& [x, y] : kDemoFarmOres) map.Lists[0].push_back({kFarmOreKey, x, y});
  for (const auto& [x, y] : kDemoFarmFishSpots) map.Lists[0].push_back({kFarmFishKey, x, y});
  // Its way back, marked as every district's is: stones round the door and
  // its board over it.
  BlockVillageStands(map, DemoMapObjects(kDemoFarmMap));
  HangNameBoards(map, kDemoFarmMap);
  return map;
}

std::vector<GroundObjectRecord> DemoFarmObjectRecords() {
  return {
      {kFarmPlotKey, "FarmPlot.bmp", kFarmPlotKey, 96, 48, 24, 0},
      {kFarmTreeKey, "FarmTree.bmp", kFarmTreeKey, 96, 144, 24, 96},
      {kFarmOreKey, "FarmOre.bmp", kFarmOreKey, 96, 48, 24, 0},
      {kFarmFishKey, "FarmFish.bmp", kFarmFishKey, 96, 48, 24, 0},
  };
}

void WriteDemoFarm(const std::filesystem::path& dir) {
  FarmArchive maps;
  maps.Add(std::to_string(kDemoFarmMap), GroundMapFile(DemoFarmMap()));
  MergeGameArchive(dir, "pic\\MapMrg7.mrg", maps.writer, maps.names);

  // The work spots, the plots' growth pictures ("farm1".."farm5") and the
  // rice crop ("Rice"), the fixed pictures of the spots' states.
  FarmArchive com;
  com.Add("FarmPlot", PlotPicture(96, 48, kSprout, 0));
  com.Add("FarmTree", TreePicture(96, 144, kLeaf));
  com.Add("FarmOre", FarmSheet(96, 48, [](int32_t x, int32_t y) -> uint16_t {
            return InEllipse(x, y, 48, 32, 40, 14) ? ((x + y) % 6 == 0 ? kSnow : kStoneGrey) : 0;
          }));
  com.Add("FarmFish", FarmSheet(96, 48, [](int32_t x, int32_t y) -> uint16_t {
            return InEllipse(x, y, 48, 24, 30, 8) && !InEllipse(x, y, 48, 24, 26, 5) ? kSnow : 0;
          }));
  for (int32_t stage = 1; stage <= 5; ++stage)
    com.Add("farm" + std::to_string(stage), PlotPicture(96, 48, kSprout, stage * 2));
  com.Add("Rice", FarmSheet(48, 24, [](int32_t x, int32_t y) -> uint16_t { return (x + y) % 5 == 0 ? kRice : 0; }));
  com.Add("DropStone", FarmSheet(48, 24, [](int32_t x, int32_t y) -> uint16_t {
            return InEllipse(x, y, 24, 16, 18, 6) ? kStoneGrey : 0;
          }));
  com.Add("KTree", FarmSheet(48, 24, [](int32_t x, int32_t y) -> uint16_t {
            return InEllipse(x, y, 24, 16, 14, 8) ? kBark : 0;
          }));
  com.Add("KSTree", FarmSheet(32, 16, [](int32_t x, int32_t y) -> uint16_t {
            return InEllipse(x, y, 16, 10, 10, 5) ? kBark : 0;
          }));
  MergeGameArchive(dir, "pic\\Tev_Com.mrg", com.writer, com.names);

  // The wish tree with its lights and snowmen, the resource areas' ores,
  // trees and fish.
  FarmArchive npc1;
  npc1.Add("XMasTree", WishTreePicture());
  for (int32_t n = 1; n <= 39; ++n) {
    const std::string name = std::string("TL") + (n < 10 ? "0" : "") + std::to_string(n);
    npc1.Add(name, n == 1 ? LightPicture(16, Rgb(255, 230, 80))
                          : LightPicture(8, n % 3 == 0 ? Rgb(255, 80, 80) : n % 3 == 1 ? Rgb(90, 160, 255)
                                                                                        : Rgb(255, 220, 90)));
  }
  npc1.Add("snowpm4", SnowmanPicture(false));
  npc1.Add("snowpm5", SnowmanPicture(true));
  npc1.Add("sun", OrePicture(Rgb(200, 160, 60)));
  npc1.Add("moon", OrePicture(Rgb(170, 180, 200)));
  npc1.Add("star", OrePicture(Rgb(110, 90, 160)));
  const uint16_t crowns[3] = {Rgb(190, 60, 40), Rgb(210, 180, 50), Rgb(60, 110, 180)};
  const char* const trees[3] = {"rTree", "yTree", "bTree"};
  for (int32_t k = 0; k < 3; ++k)
    for (int32_t v = 1; v <= 2; ++v)
      npc1.Add(std::string(trees[k]) + std::to_string(v), TreePicture(v == 1 ? 192 : 176, 236, crowns[k]));
  npc1.Add("yfish", FishPicture(Rgb(230, 200, 60)));
  npc1.Add("rfish", FishPicture(Rgb(220, 70, 60)));
  npc1.Add("bfish", FishPicture(Rgb(70, 110, 210)));
  MergeGameArchive(dir, "pic\\ItemNpc1.mrg", npc1.writer, npc1.names);

  // The castles by style and picture, and the seed plots of the areas.
  FarmArchive npc2;
  for (int32_t style = 1; style <= 3; ++style)
    for (int32_t picture = 1; picture <= 5; ++picture)
      npc2.Add("ksand" + std::to_string(style) + std::to_string(picture), CastlePicture(style, picture));
  npc2.Add("rSeed", PlotPicture(50, 64, Rgb(200, 70, 60), 3));
  npc2.Add("ySeed", PlotPicture(50, 64, kRice, 3));
  npc2.Add("bSeed", PlotPicture(50, 64, Rgb(80, 120, 210), 3));
  MergeGameArchive(dir, "pic\\ItemNpc2.mrg", npc2.writer, npc2.names);

  // The castle's finishing effects.
  FarmArchive kongfu, kongfu6;
  kongfu.Add("012", RingStrip(Rgb(250, 220, 80)));
  kongfu.Add("014", RingStrip(Rgb(250, 120, 40)));
  kongfu6.Add("374", RingStrip(Rgb(120, 200, 255)));
  MergeGameArchive(dir, "pic\\KongFu.mrg", kongfu.writer, kongfu.names);
  MergeGameArchive(dir, "pic\\KongFu6.mrg", kongfu6.writer, kongfu6.names);
}

}  // namespace databuilder
