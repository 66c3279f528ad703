#include "demo_dock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "cursor_writer.h"
#include "demo_labels.h"
#include "demo_sea.h"
#include "glyph_writer.h"
#include "ground_map.h"
#include "mrg_writer.h"
#include "picture_archives.h"
#include "ship_tables.h"
#include "tables.h"
#include "res/gk_file.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

namespace {

const uint16_t kDockInk = Rgb(250, 240, 210);
const uint16_t kDockWood = Rgb(92, 62, 36);
const uint16_t kDockPaper = Rgb(236, 226, 196);
const uint16_t kDockDeep = Rgb(28, 44, 70);
const uint16_t kDockWell = Rgb(16, 24, 40);
const uint16_t kDockBrass = Rgb(150, 120, 50);
const uint16_t kDockRope = Rgb(200, 170, 110);
const uint16_t kDockEdge = Rgb(40, 28, 16);

void AddDockPicture(std::vector<NamedPicture>& out, NamedPicture p) {
  // Archive names compare without case; the first writer of a name keeps it.
  const auto same = [&p](const NamedPicture& q) { return MrgNameCompare(q.name, p.name) == 0; };
  if (std::find_if(out.begin(), out.end(), same) == out.end()) out.push_back(std::move(p));
}

NamedPicture DockPanel(const std::string& name, int32_t w, int32_t h, uint16_t face, const char* title,
                       const LabelPainter& painter, uint16_t ink = kDockInk) {
  NamedPicture p = Filled(name, w, h, 0);
  Bevel(p, 0, 0, w, h, face, false);
  Bevel(p, 6, 6, w - 6, h - 6, face, true);
  if (title != nullptr) painter.DrawCentred(p, Rect{0, 18, w, 36}, title, ink);
  return p;
}

// A 2-frame button strip (normal, pressed) with its word in each frame. A
// word that fills its button (the cannon's 35 x 17 装弹 and 瞄准) would lay
// its first stroke on the light edge of a bevel and seem to start outside
// the button: such a button gets a thin dark frame instead.
NamedPicture DockButton(const std::string& name, int32_t w, int32_t h, const std::string& word,
                        const LabelPainter& painter) {
  NamedPicture p = Filled(name, 2 * w, h, 0);
  const bool tight = LabelPainter::Width(word) + 6 > w || LabelPainter::kCellHeight + 4 > h;
  for (int32_t f = 0; f < 2; ++f) {
    const uint16_t face = f == 0 ? kDockBrass : kDockWood;
    if (tight) {
      Box(p, f * w, 0, f * w + w, h, kDockEdge);
      Box(p, f * w + 1, 1, f * w + w - 1, h - 1, face);
    } else {
      Bevel(p, f * w, 0, f * w + w, h, face, f == 1);
    }
    painter.DrawCentred(p, Rect{f * w, 0, f * w + w, h}, word, kDockInk);
  }
  return p;
}

// A line of width 3 from (x0, y0) toward an angle (degrees, 0 east,
// counter-clockwise as the panel counts its headings).
void Ray(NamedPicture& p, int32_t x0, int32_t y0, double degrees, int32_t length, uint16_t color) {
  const double a = degrees * 3.14159265358979 / 180.0;
  for (int32_t i = 0; i < length; ++i) {
    const int32_t x = x0 + static_cast<int32_t>(std::lround(std::cos(a) * i));
    const int32_t y = y0 - static_cast<int32_t>(std::lround(std::sin(a) * i));
    Box(p, x - 1, y - 1, x + 2, y + 2, color);
  }
}

// A sheet of 76x76 compass cells: columns x rows, each with a ray at the
// angle its cell gives.
template <class F>
NamedPicture CompassSheet(const std::string& name, int32_t columns, int32_t rows, uint16_t color, F angle) {
  NamedPicture p = Filled(name, 76 * columns, 76 * rows, 0);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) Ray(p, 76 * c + 38, 76 * r + 38, angle(c, r), 30, color);
  return p;
}

constexpr std::array<int32_t, 17> kDockHeadings = {0,   90,  113, 135, 158, 180, 203, 225, 248,
                                                   270, 293, 315, 338, 0,   23,  45,  68};

void AddPanelPictures(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  // The panel: the deck on the left and right, the compass well in the
  // middle, the counters' wells on the right and the chat line below.
  NamedPicture panel = Filled("seaf37", 800, 158, 0);
  Bevel(panel, 0, 24, 800, 158, kDockWood, false);
  Bevel(panel, 130, 30, 290, 120, kDockDeep, true);
  Bevel(panel, 532, 30, 672, 120, kDockDeep, true);
  Bevel(panel, 352, 28, 440, 115, kDockWell, true);
  Bevel(panel, 676, 38, 796, 132, kDockDeep, true);
  Bevel(panel, 4, 32, 128, 132, kDockDeep, true);
  Bevel(panel, 136, 134, 570, 158, kDockWell, true);
  Bevel(panel, 590, 140, 664, 151, kDockWell, true);
  Bevel(panel, 710, 140, 784, 151, kDockWell, true);
  // The bars' names: 动力 above its bar; 耐久 left of its own, since above
  // it the panel writes its fourth counter's row (其他, at 699, 112).
  painter.Draw(panel, 592, 122, "动力", kDockInk);
  painter.Draw(panel, 676, 138, "耐久", kDockInk);
  AddDockPicture(out, panel);
  // The eight action buttons (36x36, the last two 25x25).
  const std::array<std::pair<const char*, const char*>, 8> actions = {{{"seaf61", "肉搏"},
                                                                       {"seaf62", "起锚"},
                                                                       {"seaf60", "收帆"},
                                                                       {"seaf59", "援助"},
                                                                       {"seaf58", "分配"},
                                                                       {"seaf57", "划桨"},
                                                                       {"seaf73", "修"},
                                                                       {"seaf70", "岸"}}};
  for (size_t i = 0; i < actions.size(); ++i) {
    const int32_t size = i < 6 ? 36 : 25;
    AddDockPicture(out, DockButton(actions[i].first, size, size, actions[i].second, painter));
  }
  AddDockPicture(out, DockButton("seaf52", 19, 19, "OK", painter));
  AddDockPicture(out, DockButton("seaf53", 19, 19, "ok", painter));
  AddDockPicture(out, DockButton("seaf54", 19, 19, "X", painter));
  AddDockPicture(out, DockButton("seaf50", 19, 19, "<", painter));
  AddDockPicture(out, DockButton("seaf51", 19, 19, ">", painter));
  AddDockPicture(out, DockButton("seaf47", 35, 17, "瞄準", painter));
  AddDockPicture(out, DockButton("seaf47s", 35, 17, "瞄准", painter));
  AddDockPicture(out, DockButton("seaf76", 35, 17, "装弹", painter));
  AddDockPicture(out, DockButton("seaf48", 20, 17, "<", painter));
  AddDockPicture(out, DockButton("seaf49", 20, 17, ">", painter));
  // The counters' labels: food, ammunition, sailors, the fourth counter and
  // the firing angle, one 16-pixel row each.
  for (const char* name : {"seaf44", "seaf65"}) {
    NamedPicture labels = Filled(name, 102, 80, 0);
    const char* words[] = {"粮食：", "弹药：", "水手：", "其他：", "射角："};
    for (int32_t i = 0; i < 5; ++i) painter.Draw(labels, 0, 16 * i, words[i], kDockInk);
    AddDockPicture(out, labels);
  }
  // The mast markers, the four gauges and the sea chart corner.
  NamedPicture mast = Filled("seaf77", 25, 25, 0);
  Bevel(mast, 0, 0, 25, 25, kDockRope, false);
  AddDockPicture(out, mast);
  NamedPicture gauges = Filled("seaf63", 18, 72, 0);
  for (int32_t g = 0; g < 4; ++g) Bevel(gauges, 0, 18 * g, 18, 18 * g + 18, g % 2 == 0 ? kDockBrass : kDockRope, false);
  AddDockPicture(out, gauges);
  NamedPicture chart = Filled("seaf69", 24, 24, 0);
  Bevel(chart, 0, 0, 24, 24, kDockDeep, false);
  Ray(chart, 12, 12, 90, 9, kDockInk);
  AddDockPicture(out, chart);
  // The sail frames: 8 x 2 cells of 22x23, the sail turned with its heading.
  NamedPicture sails = Filled("seaf56", 176, 46, 0);
  for (int32_t h = 1; h <= 16; ++h) {
    const int32_t x = ((h - 1) % 8) * 22 + 11, y = (h > 8 ? 23 : 0) + 11;
    Ray(sails, x, y, kDockHeadings[static_cast<size_t>(h)] + 90, 9, Rgb(240, 240, 230));
    Ray(sails, x, y, kDockHeadings[static_cast<size_t>(h)] - 90, 9, Rgb(240, 240, 230));
  }
  AddDockPicture(out, sails);
  // The compass: the mast's sail, the ship's direction, the confirmed and
  // the pending heading, and the wind by sector.
  AddDockPicture(out, CompassSheet("seaf38", 16, 1, Rgb(240, 240, 230), [](int32_t c, int32_t) {
                   return kDockHeadings[static_cast<size_t>(c % 16 + 1)] + 90.0;
                 }));
  AddDockPicture(out, CompassSheet("seaf39", 8, 1, Rgb(200, 150, 90), [](int32_t c, int32_t) {
                   return 90.0 + 45.0 * c;
                 }));
  AddDockPicture(out, CompassSheet("seaf40", 8, 2, Rgb(80, 220, 80), [](int32_t c, int32_t r) {
                   return static_cast<double>(kDockHeadings[static_cast<size_t>(r * 8 + c + 1)]);
                 }));
  AddDockPicture(out, CompassSheet("seaf41", 8, 2, Rgb(250, 220, 60), [](int32_t c, int32_t r) {
                   return static_cast<double>(kDockHeadings[static_cast<size_t>(r * 8 + c + 1)]);
                 }));
  AddDockPicture(out, CompassSheet("seaf42", 4, 8, Rgb(120, 180, 250), [](int32_t, int32_t r) {
                   return 90.0 - 45.0 * r;
                 }));
  // The sheet of small parts: the compass without a mast, the power,
  // durability and loading bars and the six ammunition icons.
  NamedPicture parts = Filled("seaf45", 170, 170, 0);
  Bevel(parts, 0, 92, 75, 169, kDockDeep, true);
  painter.DrawCentred(parts, Rect{0, 92, 75, 169}, "罗盘", kDockInk);
  Box(parts, 74, 126, 143, 133, Rgb(80, 200, 80));
  Box(parts, 74, 132, 143, 139, Rgb(220, 60, 40));
  Box(parts, 74, 138, 143, 145, Rgb(240, 200, 60));
  for (const auto& [x, y] : {std::pair{70, 0}, {96, 26}, {70, 26}, {122, 26}, {122, 0}, {143, 0}})
    for (int32_t dy = 0; dy < 26; ++dy)
      for (int32_t dx = 0; dx < 26; ++dx)
        if ((dx - 13) * (dx - 13) + (dy - 13) * (dy - 13) < 100) Box(parts, x + dx, y + dy, x + dx + 1, y + dy + 1, Rgb(70, 70, 80));
  AddDockPicture(out, parts);
  // The muzzle flash: four frames of 86x83.
  NamedPicture flash = Filled("seaf43", 344, 83, 0);
  for (int32_t f = 0; f < 4; ++f) {
    const int32_t cx = 86 * f + 43, cy = 41, r = 10 + 8 * f;
    for (int32_t y = cy - r; y < cy + r; ++y)
      for (int32_t x = cx - r; x < cx + r; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r) Box(flash, x, y, x + 1, y + 1, f < 2 ? Rgb(255, 220, 120) : Rgb(160, 160, 160));
  }
  AddDockPicture(out, flash);
}

void AddDockPictures(std::vector<NamedPicture>& out, const LabelPainter& painter) {
  // The dock, the shipyard and the consignment market.
  AddDockPicture(out, DockPanel("seaf06", 335, 436, kDockWood, "船坞", painter));
  // The shipyard's rows are dark blue: its sheet is pale paper. The holy
  // beast's feeding window stands on it too, under its own title 圣兽喂养:
  // the sheet carries no word of its own.
  AddDockPicture(out, DockPanel("seaf01", 335, 436, kDockPaper, nullptr, painter, kDockWood));
  NamedPicture market = DockPanel("seaf17", 399, 507, kDockDeep, "寄卖船只", painter);
  Bevel(market, 34, 90, 356, 462, kDockWell, true);
  AddDockPicture(out, market);
  AddDockPicture(out, DockButton("seaf08", 23, 23, "X", painter));
  AddDockPicture(out, DockButton("seaf20", 23, 23, "X", painter));
  // The supply window: a well per row for its editor, for the seven rows
  // that a supply shows (the aid's eighth row, the bomb, writes its number
  // on the wood: a well there stood empty under every supply).
  NamedPicture supply = DockPanel("seaf10", 399, 507, kDockWood, "补给", painter);
  static constexpr std::array<int32_t, 7> kRowY = {81, 116, 154, 189, 230, 265, 303};
  for (const int32_t y : kRowY) Bevel(supply, 166, y - 2, 238, y + 20, kDockWell, true);
  AddDockPicture(out, supply);
  AddDockPicture(out, DockButton("seaf11", 64, 28, "确定", painter));
  AddDockPicture(out, DockButton("seaf12", 64, 28, "重来", painter));
  AddDockPicture(out, DockButton("seaf13", 15, 15, "+", painter));
  AddDockPicture(out, DockButton("seaf14", 15, 15, "-", painter));
  // The crew work, the new-ship window and its six ship pictures.
  NamedPicture work = DockPanel("seaf07", 330, 489, kDockWood, nullptr, painter);
  for (int32_t row = 0; row < 6; ++row) Bevel(work, 186, 98 + 40 * row, 290, 122 + 40 * row, kDockWell, true);
  AddDockPicture(out, work);
  // The new-ship window writes its six kinds dark blue (0x0015) in the
  // left column (x 60..140, y 90..236) and the holy beast's window (which
  // stands on the same sheet) its scale 0 .. 75000 dark blue at (204, 246):
  // both on paper wells in the wood. The beast's window writes its three
  // title lines red 0xF800 from (310, 80): a near-black well there.
  NamedPicture newShip = DockPanel("seaf09", 489, 331, kDockWood, nullptr, painter);
  Bevel(newShip, 40, 82, 160, 244, kDockPaper, true);
  Bevel(newShip, 196, 242, 448, 264, kDockPaper, true);
  Bevel(newShip, 302, 76, 482, 172, Rgb(14, 10, 8), true);
  AddDockPicture(out, newShip);
  NamedPicture ships = Filled("seaf36", 1020, 105, 0);
  for (int32_t k = 0; k < 6; ++k) {
    const int32_t x = 170 * k, hull = 60 + 16 * k;
    Box(ships, x + 85 - hull / 2, 70, x + 85 + hull / 2, 88, kDockWood);
    Box(ships, x + 84, 20, x + 87, 70, kDockRope);
    Box(ships, x + 70, 28, x + 84, 60, Rgb(240, 240, 230));
  }
  AddDockPicture(out, ships);
  // The invitation window's background, which the martial-art records and
  // a stall's price window stand on as well: all three write dark blue
  // (0x0015, 0x001F) or near black (0x0841) on it, so it is plain paper
  // inside its rim (the records' rows run from x 15 and y 70 to 280).
  NamedPicture invite = DockPanel("ash001", 270, 350, kDockPaper, nullptr, painter);
  AddDockPicture(out, invite);
  AddPanelPictures(out, painter);
}

// The aiming cursor: a ring with a cross; the landing cursor: an anchor.
CursorPicture SightCursor(uint32_t argb) {
  CursorPicture c;
  c.hotX = c.hotY = 16;
  c.pixels.assign(32 * 32, 0);
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x) {
      const int32_t d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
      if ((d >= 100 && d <= 144) || (x == 16 && (y < 10 || y > 22)) || (y == 16 && (x < 10 || x > 22)))
        c.pixels[static_cast<size_t>(y) * 32 + x] = argb;
    }
  return c;
}

CursorPicture AnchorCursor(uint32_t argb) {
  CursorPicture c;
  c.hotX = 16;
  c.hotY = 30;
  c.pixels.assign(32 * 32, 0);
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x) {
      const int32_t d = (x - 16) * (x - 16) + (y - 5) * (y - 5);
      const bool ring = d >= 9 && d <= 16;
      const bool shank = (x == 15 || x == 16) && y >= 8 && y <= 30;
      const bool bar = y == 12 && x >= 10 && x <= 22;
      const bool arms = y >= 22 && y <= 30 && (std::abs((x - 16) * (x - 16) - (30 - y) * 4) < 8);
      if (ring || shank || bar || arms) c.pixels[static_cast<size_t>(y) * 32 + x] = argb;
    }
  return c;
}

void WriteDockCursor(const std::filesystem::path& dir, const char* name, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(dir / "cursor");
  std::ofstream f(dir / "cursor" / name, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

void AddDemoDockMaster(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts) {
  // Events are numbered by position: a builder of later numbers run first
  // would give the master's object another builder's event.
  if (pack.Events.size() > static_cast<size_t>(kDemoDockEvent))
    throw std::logic_error("the dock master's event " + std::to_string(kDemoDockEvent) + " is taken");
  PadDemoEvents(pack, kDemoDockEvent);
  TTev_Effect dock;
  dock.Type = 19;
  dock.Code = kDemoDockAction;
  pack.Effects.push_back(dock);
  TTev_Event talk;
  talk.Effects = {static_cast<int32_t>(pack.Effects.size() - 1)};
  talk.Status = 1;
  pack.Events.push_back(talk);
  objects.push_back(DemoDistrictPost(kDemoDockSlot, "船坞管事", {kDemoDockEvent}));
  texts.push_back({kDemoDockText, "船坞管事：要出海的，来我这里领船。"});
}

void AddDockWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile) {
  if (fontFile.empty()) {
    PatternGlyphSource glyphs(0);
    AddDockPictures(pictures, LabelPainter(glyphs));
  } else {
    FreeTypeGlyphSource glyphs(fontFile, 0);
    AddDockPictures(pictures, LabelPainter(glyphs));
  }
}

void WriteDemoDock(const std::filesystem::path& dir) {
  // The harbour draws the sea map's water under the dock maps' file name;
  // the ship waits at the dock maps' landing point, in open water.
  // A quay south of it is the shore a landing pick may choose: marked in
  // the sea mask and free to walk.
  GroundMapSpec harbour = DemoSeaMap();
  std::vector<std::pair<int32_t, int32_t>> mask = DemoSeaMaskTiles();
  for (int32_t x = kDemoQuayLeft; x <= kDemoQuayRight; ++x)
    for (int32_t y = kDemoQuayTop; y <= kDemoQuayBottom; ++y) {
      harbour.Cell(x, y)[0] = 44;
      mask.push_back({x, y});
    }
  MrgWriter maps;
  maps.Add("9120", GroundMapFile(harbour));
  MergeGameArchive(dir, "pic\\MapMrg7.mrg", maps, {"9120"});
  MrgWriter seas;
  seas.Add(std::to_string(kDemoHarbourMap), SeaMaskFile(mask));
  MergeGameArchive(dir, "dat\\SeaBK1.mrg", seas, {std::to_string(kDemoHarbourMap)});
  // The dock's ship carries food, sailors and ammunition: the parts that
  // hold them join the demo's ship parts.
  std::vector<ShipItemRecord> parts = DemoShipItems();
  const struct {
    uint8_t Id;
    const char* Name;
    uint8_t Kind, Capacity;
  } holds[] = {{31, "粮仓", 3, 100}, {81, "水手舱", 8, 60}, {91, "弹药库", 9, 50}};
  for (const auto& h : holds) {
    ShipItemRecord r;
    r.PartId = h.Id;
    r.Name = h.Name;
    r.Durability = 40;
    r.FittingKind = h.Kind;
    r.Capacity = h.Capacity;
    r.Materials[0] = {34902, 1};  // a piece of wood, as the mast
    parts.push_back(r);
  }
  WriteTableFile(dir, "dat\\ShipItem.dat", ShipItemFileBytes(parts));
  WriteDockCursor(dir, "cur52_02.ani", AniFile({SightCursor(0xFFF04030u), SightCursor(0xFFFFE080u)}, 20));
  WriteDockCursor(dir, "cur54_02.ani", AniFile({AnchorCursor(0xFFE0E8F0u), AnchorCursor(0xFF90C0F0u)}, 30));
}

}  // namespace databuilder
