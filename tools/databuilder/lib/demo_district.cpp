#include "demo_district.h"

#include <array>
#include <string>
#include <vector>

#include "demo_labels.h"

#include "widget_pictures.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

namespace {

// Entries (building, door, signboard) of plots 1..23 and the fixed entries,
// as the client's district table has them.
constexpr std::array<std::array<uint8_t, 3>, 23> kPlotEntries = {{
    {0, 3, 8},    {1, 4, 6},    {7, 11, 12},  {13, 14, 19}, {20, 21, 27}, {33, 34, 37}, {25, 26, 22}, {32, 35, 31},
    {50, 51, 49}, {57, 58, 56}, {64, 66, 62}, {67, 69, 65}, {72, 73, 71}, {77, 78, 75}, {84, 87, 81}, {89, 94, 88},
    {85, 86, 83}, {91, 92, 90}, {17, 18, 15}, {29, 30, 28}, {38, 40, 36}, {45, 48, 46}, {54, 55, 52},
}};
constexpr uint8_t kFixed[] = {2,  5,  9,  10, 16, 23, 24, 39, 41, 42, 43, 44, 47, 53, 59, 60,
                              61, 63, 68, 70, 74, 76, 79, 80, 82, 93, 95, 96, 97, 98, 99};

constexpr int32_t kWidth = 3300, kHeight = 2500;
constexpr int32_t kHouseW = 150, kHouseH = 120;

// The top left corner of the rectangle a press on plot p hits on a village
// map (the client's address table): the plot's signboard stands in it and
// its house just below.
constexpr std::array<std::array<int16_t, 2>, 23> kPlotCorners = {{
    {2900, 120}, {870, 120},   {1300, 260},  {1740, 400},  {2180, 545},  {2905, 793},  {440, 640},  {890, 783},
    {2190, 1210}, {2595, 1355}, {3020, 1500}, {1110, 1570}, {1545, 1705}, {1980, 1855}, {2400, 2000}, {2840, 2140},
    {530, 2010},  {985, 2165},  {2565, 440},  {1560, 770},  {1150, 885},  {560, 1090},  {140, 1250},
}};
int32_t PlotLeft(int32_t p) { return kPlotCorners[static_cast<size_t>(p - 1)][0]; }
int32_t PlotTop(int32_t p) { return kPlotCorners[static_cast<size_t>(p - 1)][1]; }

constexpr int32_t kSignboardDrop = 40;

int16_t RowOf(int32_t bottom) { return static_cast<int16_t>(bottom / 20 - 1); }

NamedPicture GrassPicture() {
  NamedPicture p = Filled("21000g", 400, 250, Rgb(70, 130, 60));
  for (int32_t y = 5; y < 250; y += 25)
    for (int32_t x = (y / 25) % 2 * 20; x < 400; x += 40) Box(p, x, y, x + 3, y + 3, Rgb(100, 160, 80));
  return p;
}

// Roof colours of the village house styles 1..6 (those a village plot can
// be built with).
constexpr uint16_t kDistrictRoofColours[6] = {Rgb(170, 40, 30),  Rgb(40, 90, 160), Rgb(60, 120, 60),
                                              Rgb(150, 90, 30), Rgb(110, 50, 130), Rgb(70, 70, 80)};

// A house of a style (named by its plots' base and the style): walls, a
// roof of the style's colour and two windows.
NamedPicture DistrictHousePicture(int32_t base, int32_t style) {
  NamedPicture p = Filled(std::to_string(base + style), kHouseW, kHouseH, Rgb(220, 200, 160));
  Box(p, 0, 0, kHouseW, 40, kDistrictRoofColours[style - 1]);
  Box(p, 0, 38, kHouseW, 42, Rgb(90, 30, 20));
  Box(p, 15, 60, 45, 85, Rgb(90, 130, 180));
  Box(p, 105, 60, 135, 85, Rgb(90, 130, 180));
  return p;
}

// The closed door of a house of a style.
NamedPicture DistrictDoorPicture(int32_t style) {
  NamedPicture p = Filled(std::to_string(2100600 + style), 30, 45, Rgb(110, 70, 30));
  Box(p, 14, 0, 16, 45, Rgb(60, 40, 20));
  Box(p, 22, 22, 26, 26, Rgb(220, 190, 60));
  return p;
}

// Signboards 1..6: a board with the trade's name in the game's font.
NamedPicture DistrictSignboardPicture(const LabelPainter& painter, int32_t sign) {
  static constexpr const char* kTrades[6] = {"门派", "武器店", "杂货店", "防具店", "木工所", "食堂"};
  NamedPicture p = Filled(std::to_string(21030 + sign), 60, 30, Rgb(150, 100, 50));
  Box(p, 2, 2, 58, 28, Rgb(240, 220, 160));
  painter.DrawCentred(p, Rect{2, 2, 58, 28}, kTrades[sign - 1], Rgb(90, 40, 20));
  return p;
}

NamedPicture LanternPicture() {
  NamedPicture p = Filled("21000a", 16, 40, 0);
  Box(p, 6, 12, 10, 40, Rgb(90, 90, 90));
  Box(p, 2, 0, 14, 14, Rgb(230, 120, 40));
  return p;
}

}  // namespace

SceneMapSpec DemoDistrictMap() {
  SceneMapSpec map(kWidth, kHeight);
  for (int32_t y = 0; y < kHeight; y += 250)
    for (int32_t x = 0; x < kWidth; x += 400)
      map.Layers[0].push_back({0, "21000g", 400, 250, static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, 0, 1});
  std::vector<SceneElementSpec>& elements = map.Layers[1];
  elements.resize(100);
  for (int32_t p = 1; p <= 23; ++p) {
    const auto x = static_cast<uint16_t>(PlotLeft(p)), y = static_cast<uint16_t>(PlotTop(p));
    const auto& e = kPlotEntries[static_cast<size_t>(p - 1)];
    const auto hy = static_cast<uint16_t>(y + 65);
    elements[e[0]] = {0, "", kHouseW, kHouseH, x, hy, RowOf(hy + kHouseH), 0, 1};
    elements[e[1]] = {0, "", 30, 45, static_cast<uint16_t>(x + 60), static_cast<uint16_t>(hy + 75),
                      static_cast<int16_t>(RowOf(hy + kHouseH) + 1), 0, 1};
    // The signboard hangs on the roof, below the line the client writes a
    // sold plot's "此空地已售出" on (the plot's corner + (30, 20), 18 high).
    elements[e[2]] = {0, "", 60, 30, static_cast<uint16_t>(x + 50), static_cast<uint16_t>(y + kSignboardDrop),
                      static_cast<int16_t>(RowOf(y + kSignboardDrop + 30)), 0, 1};
  }
  HangWayBackBoard(map, kDemoDistrictMap);
  // The fixed lanterns line the lanes between the rows.
  for (size_t i = 0; i < std::size(kFixed); ++i) {
    const auto x = static_cast<uint16_t>(30 + (i % 8) * 400), y = static_cast<uint16_t>(330 + (i / 8) * 560);
    elements[kFixed[i]] = {0, "21000a", 16, 40, x, y, RowOf(y + 40), 0, 1};
  }
  return map;
}

void AddDemoDistrictPictures(MrgWriter& pictures, GlyphSource& glyphs) {
  std::vector<NamedPicture> all = {GrassPicture(), LanternPicture()};
  for (int32_t style = 1; style <= 6; ++style) {
    for (int32_t base : {2100000, 2100200, 2100300}) all.push_back(DistrictHousePicture(base, style));
    all.push_back(DistrictDoorPicture(style));
  }
  const LabelPainter painter(glyphs);
  for (int32_t sign = 1; sign <= 6; ++sign) all.push_back(DistrictSignboardPicture(painter, sign));
  for (const NamedPicture& p : all) pictures.Add(p.name, ScenePictureEntry(p));
}

void AddDemoDistrictSignpost(std::vector<TTev_Object>& objects, EventPackSpec& pack) {
  PadDemoEvents(pack, kDemoDistrictEvent);
  TTev_Effect toDistrict;
  toDistrict.Type = 3;
  toDistrict.TargetMap = kDemoDistrictMap;
  toDistrict.TargetX = kDemoDistrictEntryX;
  toDistrict.TargetY = kDemoDistrictEntryY;
  toDistrict.TargetDir = 4;
  pack.Effects.push_back(toDistrict);
  pack.Events.push_back(DemoEvent({}, {static_cast<int32_t>(pack.Effects.size() - 1)}));
  objects.push_back(DemoObject(kDemoDistrictSlot, MapTriggerArea, kDemoDistrictSignX, kDemoDistrictSignY, 1, "房屋区",
                               {kDemoDistrictEvent}));
}

}  // namespace databuilder
