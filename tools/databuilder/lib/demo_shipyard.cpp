#include "demo_shipyard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

#include "demo_labels.h"
#include "demo_sea.h"
#include "glyph_writer.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "role_sprites.h"
#include "ship_tables.h"
#include "tables.h"
#include "res/gk_file.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

namespace {

const uint16_t kYardInk = Rgb(250, 240, 210);
const uint16_t kYardDiscard = Rgb(120, 30, 30);
const uint16_t kYardDark = Rgb(40, 30, 20);
const uint16_t kYardWood = Rgb(110, 74, 40);
const uint16_t kYardPlank = Rgb(150, 104, 60);
const uint16_t kYardSky = Rgb(150, 190, 225);
const uint16_t kYardSea = Rgb(40, 90, 150);
const uint16_t kYardBrass = Rgb(170, 140, 60);
const uint16_t kYardFrame = Rgb(220, 200, 120);

// Runs fn with a painter of the game's font (the pattern glyphs without a
// font file, as the other demo pictures).
void WithPainter(const std::string& fontFile, const std::function<void(const LabelPainter&)>& fn) {
  std::unique_ptr<GlyphSource> glyphs;
  if (fontFile.empty())
    glyphs = std::make_unique<PatternGlyphSource>(0);
  else
    glyphs = std::make_unique<FreeTypeGlyphSource>(fontFile, 0);
  fn(LabelPainter(*glyphs));
}

void AddOnce(std::vector<NamedPicture>& out, NamedPicture p) {
  const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

// A button strip of two frames (normal, pressed) side by side, its word in
// each.
NamedPicture YardButton(const std::string& name, int32_t w, int32_t h, const std::string& word,
                        const LabelPainter& painter) {
  NamedPicture p = Filled(name, 2 * w, h, 0);
  for (int32_t f = 0; f < 2; ++f) {
    Bevel(p, f * w, 0, f * w + w, h, f == 0 ? kYardBrass : kYardWood, f == 1);
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kYardInk);
  }
  return p;
}

// The first character of a part's name (GBK: two bytes), or its number.
std::string PartWord(uint8_t id) {
  if (id == 70) return "舱";
  for (const ShipItemRecord& r : DemoShipItems())
    if (r.PartId == id && r.Name.size() >= 2) return r.Name.substr(0, 2);
  switch (id) {
    case 31: return "粮";
    case 81: return "水";
    case 91: return "弹";
    default: return std::to_string(id);
  }
}

std::string PartName(uint8_t id) {
  if (id == 70) return "船长室";
  for (const ShipItemRecord& r : DemoShipItems())
    if (r.PartId == id) return r.Name;
  switch (id) {
    case 31: return "粮仓";
    case 81: return "水手舱";
    case 91: return "弹药库";
    default: return std::to_string(id);
  }
}

// A part's strip: three 52 x 52 frames of its making, the third the part
// whole, each with the part's first character.
NamedPicture PartStrip(uint8_t id, const LabelPainter& painter) {
  char name[8];
  std::snprintf(name, sizeof name, "B%.3d", id);
  NamedPicture p = Filled(name, 156, 52, 0);
  for (int32_t f = 0; f < 3; ++f) {
    const int32_t x = 52 * f;
    const int32_t fill = 12 + 13 * f;  // the part grows from the keel up
    Box(p, x + 4, 48 - 2 * fill + 4, x + 48, 48, f == 2 ? kYardPlank : kYardWood);
    Bevel(p, x + 2, 2, x + 50, 50, kYardFrame, false);
    painter.DrawCentred(p, Rect{x, 18, x + 52, 34}, PartWord(id), f == 2 ? kYardDark : kYardInk);
  }
  return p;
}

// The making picture of a part: its whole name on a board.
NamedPicture MakingPicture(uint8_t id, const LabelPainter& painter) {
  char name[8];
  std::snprintf(name, sizeof name, "m%.3d", id);
  NamedPicture p = Filled(name, 120, 100, kYardPlank);
  Bevel(p, 0, 0, 120, 100, kYardPlank, false);
  painter.DrawCentred(p, Rect{0, 20, 120, 40}, PartWord(id), kYardDark);
  painter.DrawCentred(p, Rect{0, 60, 120, 80}, PartName(id), kYardDark);
  return p;
}

// A builder's figure: 8 frames of 50 x 50 stacked, a worker swinging a
// hammer (P003, P004) or carrying the finished part up (P001, P002).
NamedPicture BuilderFigure(const std::string& name, uint16_t coat) {
  NamedPicture p = Filled(name, 50, 400, 0);
  for (int32_t f = 0; f < 8; ++f) {
    const int32_t y = 50 * f;
    Box(p, 21, y + 6, 29, y + 14, Rgb(230, 190, 150));   // head
    Box(p, 19, y + 14, 31, y + 34, coat);                // body
    Box(p, 19, y + 34, 24, y + 48, kYardDark);           // legs
    Box(p, 26, y + 34, 31, y + 48, kYardDark);
    const int32_t lift = (f % 4) * 4;                    // the arm goes up and down
    Box(p, 31, y + 16 + lift, 41, y + 20 + lift, coat);
    Box(p, 39, y + 10 + lift, 45, y + 18 + lift, Rgb(120, 120, 130));
  }
  return p;
}

// The discard spot's mark at (x, y): "丢" over "弃", 32 wide and as tall
// as the spot less its foot: the notice ticker runs along the screen's last
// line from y 578 across the spot's lowest 6 rows, and would cover a mark
// down to the spot's end.
constexpr int32_t kDiscardMarkHeight = 578 - 540;
void DiscardMark(NamedPicture& p, int32_t x, int32_t y, const LabelPainter& painter) {
  Bevel(p, x, y, x + 32, y + kDiscardMarkHeight, kYardDiscard, false);
  painter.DrawCentred(p, Rect{x, y + 2, x + 32, y + 19}, "丢", kYardInk);
  painter.DrawCentred(p, Rect{x, y + 19, x + 32, y + 36}, "弃", kYardInk);
}

NamedPicture YardBackground(const LabelPainter& painter) {
  NamedPicture p = Filled("bsea001", 800, 600, kYardSky);
  Box(p, 0, 260, 800, 490, kYardSea);
  // The slipway and the hull on it.
  Box(p, 0, 440, 720, 490, kYardWood);
  for (int32_t x = 0; x < 720; x += 40) Box(p, x, 440, x + 2, 490, kYardDark);
  for (int32_t y = 70; y < 470; ++y) {
    const int32_t half = std::min(330, 120 + (y - 70));
    Box(p, 360 - half, y, 360 + half, y + 1, y < 100 ? kYardPlank : kYardWood);
  }
  // The builders' column and the stock row.
  Bevel(p, 720, 60, 800, 490, kYardPlank, true);
  Bevel(p, 0, 490, 800, 600, kYardWood, false);
  Bevel(p, 70, 522, 660, 596, kYardDark, true);
  painter.Draw(p, 736, 40, "工匠", kYardDark);
  painter.Draw(p, 664, 8, "造船厂", kYardDark);
  // The discard spot (716, 540 to 748, 584): a dropped part is thrown away
  // only inside it, so its mark fills it, the word stacked inside.
  DiscardMark(p, 716, 540, painter);
  return p;
}

NamedPicture NamePlate(const LabelPainter& painter) {
  NamedPicture p = Filled("bname", 200, 32, kYardPlank);
  Bevel(p, 0, 0, 200, 32, kYardPlank, false);
  painter.Draw(p, 6, 8, "船名", kYardDark);
  return p;
}

NamedPicture MakingPanel(const LabelPainter& painter) {
  NamedPicture p = Filled("bcomp1", 399, 507, kYardWood);
  Bevel(p, 0, 0, 399, 507, kYardWood, false);
  Bevel(p, 20, 40, 379, 370, kYardPlank, true);
  painter.DrawCentred(p, Rect{0, 10, 399, 30}, "制造零件", kYardInk);
  painter.Draw(p, 40, 60, "零件", kYardDark);
  // Above the chosen part's lines, which start at (160, 208), below its
  // picture (185, 65 to 305, 165).
  painter.Draw(p, 160, 182, "材料", kYardDark);
  return p;
}

// Facility sprites: 8 frames of one picture in all 8 directions, the
// drawing point at the foot.
enum : uint8_t { kStone = 1, kStoneDark, kWood, kIron, kFire, kTrough };

Palette256 FacilityPalette() {
  Palette256 p{};
  p[kStone] = Rgb(150, 150, 140);
  p[kStoneDark] = Rgb(90, 90, 85);
  p[kWood] = Rgb(120, 80, 40);
  p[kIron] = Rgb(50, 50, 60);
  p[kFire] = Rgb(250, 150, 40);
  p[kTrough] = Rgb(200, 230, 250);
  return p;
}

template <class F>
std::vector<uint8_t> FacilitySprite(int16_t x, int16_t y, uint16_t w, uint16_t h, F px) {
  std::vector<SpriteFrame> all;
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t f = 0; f < 8; ++f) all.push_back(ShapeFrame(x, y, w, h, [&](int c, int r) { return px(c, r, f); }));
  return BuildSpriteFrameEntry(FacilityPalette(), all);
}

// damage 0 whole, 1 cracked, 2 fallen.
std::vector<uint8_t> GateSprite(int32_t damage, bool open) {
  return FacilitySprite(-60, -90, 120, 90, [=](int c, int r, int) -> uint8_t {
    const bool tower = c < 24 || c >= 96;
    if (tower) return damage == 2 && r < 45 ? 0 : (r % 12 == 0 ? kStoneDark : kStone);
    if (open) return r < 14 ? kWood : 0;
    if (damage == 2) return r > 70 ? kWood : 0;
    if (damage == 1 && (c + r) % 17 == 0) return 0;
    return c % 8 == 0 ? kIron : kWood;
  });
}

std::vector<uint8_t> FortSprite(int32_t damage) {
  return FacilitySprite(-50, -80, 100, 80, [=](int c, int r, int) -> uint8_t {
    if (r < 12 && (c / 12) % 2 == 1) return 0;  // battlements
    if (damage == 2 && r < 40 && c > 30) return 0;
    if (damage >= 1 && (c * 3 + r) % 23 == 0) return kStoneDark;
    if (r > 40 && r < 56 && c > 40 && c < 60) return kIron;
    return r % 10 == 0 ? kStoneDark : kStone;
  });
}

std::vector<uint8_t> BatterySprite() {
  return FacilitySprite(-30, -50, 60, 50, [](int c, int r, int f) -> uint8_t {
    if (r > 30) return kWood;
    if (r > 18 && r <= 30 && c > 10 && c < 50) return kIron;
    if (r >= 8 && r <= 18 && c > 26 && c < 60) return kIron;  // the barrel
    return (f == 0 && r < 8 && c > 52) ? kFire : 0;
  });
}

std::vector<uint8_t> MineSprite(int32_t radius) {
  const int32_t s = 2 * radius + 8;
  return FacilitySprite(static_cast<int16_t>(-s / 2), static_cast<int16_t>(-s), static_cast<uint16_t>(s),
                        static_cast<uint16_t>(s), [=](int c, int r, int f) -> uint8_t {
                          const double dx = c - s / 2.0, dy = r - s / 2.0;
                          const double d = std::hypot(dx, dy);
                          if (d < radius) return kIron;
                          if (d < radius + 4 && (std::abs(dx) < 2 || std::abs(dy) < 2)) return kIron;
                          if (d < radius + 4 && r > s / 2 + radius / 2 && (c + f) % 5 == 0) return kTrough;
                          return 0;
                        });
}

}  // namespace

void AddDemoShipwright(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts) {
  PadDemoEvents(pack, kDemoShipwrightEvent);
  // The shipyard menu: a new ship, 改造 and 修理.
  TTev_Effect yard;
  yard.Type = 19;
  yard.Code = kDemoShipyardAction;
  TTev_Event open;
  open.Effects = {AddDemoEffect(pack, yard)};
  open.Status = 1;
  pack.Events.push_back(open);
  objects.push_back(DemoDistrictObject(kDemoShipwrightSlot, MapNpcObject, kDemoFerrymanId,
                               "造船厂管事", {kDemoShipwrightEvent}));
  // The ferryman asks where to: out to sea (his voyage) or the sea base,
  // whose event asks the server to take the player there.
  const int32_t t = kDemoShipwrightText;
  TTev_Effect question;
  question.Type = 9;
  question.Code = t;
  question.Pairs.push_back({t + 1, kDemoFerrymanEvent});
  question.Pairs.push_back({t + 2, kDemoSeaBaseEvent});
  AddDemoEffectEvent(pack, question);
  AddDemoServerEvent(pack, kDemoSeaBaseEvent, t + 3);
  const auto ferryman = std::find_if(objects.begin(), objects.end(),
                                     [](const TTev_Object& o) { return o.Index == kDemoFerrymanSlot; });
  if (ferryman == objects.end()) throw std::logic_error("the ferryman's object comes before his question");
  ferryman->Events = {kDemoFerrymanQuestionEvent};
  texts.push_back({t, "渡口船夫：客官要出海，还是去海上基地？"});
  texts.push_back({t + 1, "出海"});
  texts.push_back({t + 2, "去海上基地"});
  texts.push_back({t + 3, "渡口船夫：基地的船就在码头，客官请上船。"});
}

void AddShipyardPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  WithPainter(fontFile, [&](const LabelPainter& painter) {
    AddOnce(pictures, YardButton("seaf21", 55, 26, "完成", painter));
    AddOnce(pictures, YardButton("seaf15", 39, 37, "上页", painter));
    AddOnce(pictures, YardButton("seaf16", 39, 37, "下页", painter));
    AddOnce(pictures, YardButton("seaf34", 64, 28, "僱用", painter));
    AddOnce(pictures, YardButton("seaf34s", 64, 28, "雇用", painter));
    AddOnce(pictures, YardButton("seaf35", 64, 28, "自製", painter));
    AddOnce(pictures, YardButton("seaf35s", 64, 28, "自制", painter));
    AddOnce(pictures, YardButton("seaf25", 10, 11, "", painter));
    AddOnce(pictures, YardButton("seaf26", 10, 11, "", painter));
    AddOnce(pictures, YardButton("seaf27", 16, 16, "<", painter));
    AddOnce(pictures, YardButton("seaf28", 16, 16, ">", painter));
    AddOnce(pictures, YardButton("seaf29", 28, 28, "<", painter));
    AddOnce(pictures, YardButton("seaf30", 28, 28, ">", painter));
    // The place marks: an empty place, the chosen tab, the discard spot and
    // the chat line's frame.
    NamedPicture empty = Filled("seaf22", 60, 60, 0);
    Bevel(empty, 0, 0, 60, 60, kYardFrame, true);
    AddOnce(pictures, empty);
    NamedPicture chosen = Filled("seaf23", 60, 60, 0);
    for (int32_t i = 0; i < 3; ++i) {
      Box(chosen, i, i, 60 - i, i + 1, Rgb(250, 230, 60));
      Box(chosen, i, 59 - i, 60 - i, 60 - i, Rgb(250, 230, 60));
      Box(chosen, i, i, i + 1, 60 - i, Rgb(250, 230, 60));
      Box(chosen, 59 - i, i, 60 - i, 60 - i, Rgb(250, 230, 60));
    }
    AddOnce(pictures, chosen);
    // The spot lit while a part is dragged over it: its own size.
    NamedPicture discard = Filled("seaf31", 32, 44, 0);
    DiscardMark(discard, 0, 0, painter);
    Box(discard, 0, 0, 32, 2, Rgb(250, 230, 60));
    Box(discard, 0, kDiscardMarkHeight - 2, 32, kDiscardMarkHeight, Rgb(250, 230, 60));
    AddOnce(pictures, discard);
    // A builder place's timer bar: the empty bar under the place's name and
    // the full one, whose left part grows into it (6, 3) in from its corner.
    NamedPicture barEmpty = Filled("tbr002", 60, 12, kYardDark);
    Bevel(barEmpty, 0, 0, 60, 12, kYardFrame, true);
    Box(barEmpty, 6, 3, 54, 9, 0x0015);
    AddOnce(pictures, barEmpty);
    AddOnce(pictures, Filled("tbr001", 48, 6, Rgb(90, 200, 250)));
    NamedPicture chat = Filled("seaf33", 440, 30, 0);
    Bevel(chat, 0, 0, 440, 30, kYardWood, true);
    AddOnce(pictures, chat);
  });
}

std::vector<NamedPicture> ShipyardScenePictures(const std::string& fontFile) {
  std::vector<NamedPicture> out;
  WithPainter(fontFile, [&](const LabelPainter& painter) {
    out.push_back(YardBackground(painter));
    out.push_back(NamePlate(painter));
    out.push_back(MakingPanel(painter));
    NamedPicture empty = Filled("Empty", 60, 60, 0);
    Bevel(empty, 0, 0, 60, 60, kYardFrame, true);
    out.push_back(empty);
    NamedPicture none = Filled("BEmpty", 156, 52, 0);
    for (int32_t f = 0; f < 3; ++f) Bevel(none, 52 * f + 2, 2, 52 * f + 50, 50, kYardFrame, true);
    out.push_back(none);
    out.push_back(BuilderFigure("P001", Rgb(60, 110, 60)));
    out.push_back(BuilderFigure("P002", Rgb(60, 110, 160)));
    out.push_back(BuilderFigure("P003", Rgb(160, 90, 40)));
    out.push_back(BuilderFigure("P004", Rgb(140, 40, 40)));
    for (const uint8_t id : kDemoShipyardParts) {
      out.push_back(PartStrip(id, painter));
      out.push_back(MakingPicture(id, painter));
    }
  });
  return out;
}

NamedPicture HitDigitStrip(const std::string& fontFile) {
  NamedPicture p = Filled("613", 15, 180, 0);
  WithPainter(fontFile, [&](const LabelPainter& painter) {
    for (int32_t d = 0; d <= 9; ++d)
      painter.DrawCentred(p, Rect{0, 30 + 15 * d, 15, 45 + 15 * d}, std::to_string(d), Rgb(250, 60, 40));
  });
  return p;
}

GroundMapSpec DemoSeaBaseMap() {
  // The water and shore cells of the sea zone's map.
  GroundMapSpec sea = DemoSeaMap();
  const auto water = sea.Cell(0, 0);
  const auto land = sea.Cell(kDemoIslandLeft + 2, kDemoIslandTop + 2);
  GroundMapSpec map(kDemoSeaBaseColumns, kDemoSeaBaseRows);
  map.StepX = 1;
  map.StepY = 1;
  // Ships keep to the water (the sea mask); on foot only the island is
  // walkable, where the headquarters' towers and batteries stand.
  const auto island = [](int32_t x, int32_t y) {
    return x >= kDemoBaseIslandLeft && x <= kDemoBaseIslandRight && y >= kDemoBaseIslandTop &&
           y <= kDemoBaseIslandBottom;
  };
  for (int32_t x = 0; x < kDemoSeaBaseColumns; ++x)
    for (int32_t y = 0; y < kDemoSeaBaseRows; ++y) {
      map.Cell(x, y) = water;
      if (!island(x, y)) map.BlockTile(x, y);
    }
  for (const auto& [x, y] : DemoSeaBaseMaskTiles()) {
    map.Cell(x, y) = land;
    if (x == kDemoBaseIslandLeft || x == kDemoBaseIslandRight || y == kDemoBaseIslandTop || y == kDemoBaseIslandBottom)
      map.Cell(x, y)[4] = static_cast<uint8_t>(4 + (x + y) % 3);
  }
  return map;
}

std::vector<std::pair<int32_t, int32_t>> DemoSeaBaseMaskTiles() {
  std::vector<std::pair<int32_t, int32_t>> tiles;
  for (int32_t x = kDemoBaseIslandLeft; x <= kDemoBaseIslandRight; ++x)
    for (int32_t y = kDemoBaseIslandTop; y <= kDemoBaseIslandBottom; ++y) tiles.push_back({x, y});
  return tiles;
}

void WriteDemoShipyard(const std::filesystem::path& dir, const std::string& fontFile) {
  MrgWriter yard;
  for (const NamedPicture& p : ShipyardScenePictures(fontFile)) yard.Add(p.name, PaletteSheetEntry(p.width, p.height, p.pixels));
  WriteGameArchive(dir, "pic\\MirBoat.mrg", yard);
  MrgWriter flash;
  const NamedPicture digits = HitDigitStrip(fontFile);
  flash.Add(digits.name, PaletteSheetEntry(digits.width, digits.height, digits.pixels));
  WriteGameArchive(dir, "pic\\FlashPic02.mrg", flash);
  // The base's map, found under its own number, and its sea mask.
  MrgWriter maps;
  maps.Add(std::to_string(kDemoSeaBaseMap), GroundMapFile(DemoSeaBaseMap()));
  WriteGameArchive(dir, "pic\\MapMrg8.mrg", maps);
  WriteTableFile(dir, "dat\\9857.sbk", SeaMaskFile(DemoSeaBaseMaskTiles()));
  // The facilities: the gates whole, cracked, fallen and open,
  // the fort's three states, the battery and the two mines.
  MrgWriter sprites;
  const auto add = [&sprites](int32_t id, std::vector<uint8_t> entry, const char* action = "") {
    sprites.Add("role\\" + std::to_string(id) + action + ".cp", std::move(entry));
  };
  // The mines bob: the client draws them in the acting action ("a"), the
  // other facilities as still pictures.
  add(41193, MineSprite(18), "a");
  add(41194, MineSprite(11), "a");
  add(41195, GateSprite(0, false));
  add(41196, GateSprite(0, true));
  add(41197, GateSprite(1, false));
  add(41198, GateSprite(1, true));
  add(41199, GateSprite(2, false));
  add(41200, BatterySprite());
  add(41201, FortSprite(0));
  add(41202, FortSprite(1));
  add(41203, FortSprite(2));
  WriteGameArchive(dir, "role\\npc25.mrg", sprites);
  WriteTableFile(dir, "dat\\snowlen.dat", ThrowRangeFileBytes(DemoThrowRanges()));
}

void AddShipyardItems(std::vector<ItemRecord>& items) {
  ItemRecord r{};
  r.SetPrice(10);
  r.SetName("雪球");
  r.SetId(kDemoSnowballItem);
  r.SetKind(26);
  r.SetWeight(0);
  // A throw takes the piece whose extra byte is 200 out of the bag.
  r.SetFullValue(200);
  r.SetDescription("点选一处地方把雪球丢过去");
  items.push_back(r);
}

void AddShipyardCarried(std::vector<DemoCarried>& carried) {
  for (int i = 0; i < 3; ++i) carried.push_back({kDemoSnowballItem, 0, 200});
}

}  // namespace databuilder
