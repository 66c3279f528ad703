// Type 188, the houses of a housing district: the whole district (16), one
// plot (34), the own houses (31) and a house door (10). The district's
// houses live in the house handle; their buildings, doors and signboards
// are scene elements of the district's scene map, given by the element
// table that these handlers keep.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "chars/gk_role.h"
#include "features/dov_kdraw.h"
#include "features/housing/houses/house_form_look.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/qel_pickupform.h"
#include "platform/errors.h"
#include "res/filelog.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/color_markup.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/map/vrn_scenehandle.h"

namespace {

void HouseNotice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

constexpr size_t kWireRecordSize = 30;
constexpr size_t kMaxHouseRecords = 255;

bool FirstDistricts(int32_t m) { return m >= 21000 && m <= 21009; }
bool SecondDistricts(int32_t m) { return m >= 22000 && m <= 22006; }

// Entries (building, door, signboard) of plots 1..23 and 1..22.
constexpr std::array<std::array<uint8_t, 3>, 23> kFirstPlotEntries = {{
    {0, 3, 8},    {1, 4, 6},    {7, 11, 12},  {13, 14, 19}, {20, 21, 27}, {33, 34, 37}, {25, 26, 22}, {32, 35, 31},
    {50, 51, 49}, {57, 58, 56}, {64, 66, 62}, {67, 69, 65}, {72, 73, 71}, {77, 78, 75}, {84, 87, 81}, {89, 94, 88},
    {85, 86, 83}, {91, 92, 90}, {17, 18, 15}, {29, 30, 28}, {38, 40, 36}, {45, 48, 46}, {54, 55, 52},
}};
constexpr std::array<std::array<uint8_t, 3>, 22> kSecondPlotEntries = {{
    {0, 3, 6},    {7, 10, 13},  {12, 18, 20}, {22, 24, 26}, {27, 29, 32}, {35, 36, 38}, {41, 43, 47}, {31, 37, 34},
    {39, 42, 40}, {48, 51, 46}, {71, 76, 79}, {77, 82, 84}, {1, 4, 2},    {8, 11, 9},   {15, 17, 16}, {45, 49, 50},
    {52, 54, 53}, {57, 59, 58}, {61, 64, 62}, {67, 70, 69}, {65, 68, 66}, {73, 75, 74},
}};
constexpr uint8_t kFirstFixed[] = {2,  5,  9,  10, 16, 23, 24, 39, 41, 42, 43, 44, 47, 53, 59, 60,
                                   61, 63, 68, 70, 74, 76, 79, 80, 82, 93, 95, 96, 97, 98, 99};
constexpr uint8_t kSecondFixed[] = {5, 14, 19, 21, 23, 25, 28, 30, 33, 44, 55, 56, 60, 63, 72, 78, 80, 81, 83, 85, 86};

constexpr int32_t kHidden = 5, kFixed = 2;
constexpr int32_t kEmptyPlotStyle = 3000000;
constexpr int32_t kFirstPicture = 21002, kLastPicture = 2200806;

// The element table of a district map, all hidden but its fixed entries;
// empty for any other map.
std::vector<int32_t> FreshDistrictTable(int32_t m) {
  std::vector<int32_t> t;
  if (FirstDistricts(m)) {
    t.assign(100, kHidden);
    for (uint8_t e : kFirstFixed) t[e] = kFixed;
  } else if (SecondDistricts(m)) {
    t.assign(87, kHidden);
    for (uint8_t e : kSecondFixed) t[e] = kFixed;
  }
  return t;
}

size_t DistrictTableSize(int32_t m) { return FirstDistricts(m) ? 100 : SecondDistricts(m) ? 87 : 0; }

// The (entry, value) pairs of one house on district m; none for a plot
// outside the district's table or a map that is no district.
std::vector<std::pair<size_t, int32_t>> HouseElementValues(int32_t m, uint8_t plot, uint8_t style, uint8_t door,
                                                           uint8_t sign) {
  const int32_t f = style != 0 ? style : kEmptyPlotStyle;
  const int32_t signValue = sign != 0 ? 21030 + sign : kHidden;
  if (FirstDistricts(m)) {
    if (plot < 1 || plot > kFirstPlotEntries.size()) return {};
    const auto& e = kFirstPlotEntries[plot - 1];
    const int32_t base = plot <= 2 ? 2100200 : (plot == 3 || plot == 23) ? 2100300 : 2100000;
    return {{e[0], base + f}, {e[1], door == 2 ? 2100600 + f : kHidden}, {e[2], signValue}};
  }
  if (SecondDistricts(m)) {
    if (plot < 1 || plot > kSecondPlotEntries.size()) return {};
    const auto& e = kSecondPlotEntries[plot - 1];
    if (plot == 13) {
      // Plot 13 has a building of its own whatever the style.
      return {{e[0], style != 0 ? 2200806 : 2200806 + kEmptyPlotStyle},
              {e[1], door == 2 ? 2200606 : 2200606 + kEmptyPlotStyle},
              {e[2], signValue}};
    }
    const int32_t base = (plot == 1 || plot == 15 || plot == 20) ? 2200700 : 2200000;
    return {{e[0], base + f - 11}, {e[1], door == 2 ? 2200600 + f - 11 : kHidden}, {e[2], signValue}};
  }
  return {};
}

struct WireHouse {
  int32_t Owner = 0, Tenant = 0;
  uint8_t Plot = 0, Style = 0, Door1 = 0, Door2 = 0, Sign = 0;
  std::string Name;
};

// One 30-byte house record; the two ids are copied as they are.
WireHouse ReadWireHouse(MessageReader& r) {
  WireHouse h;
  h.Owner = r.I32();
  h.Tenant = r.I32();
  h.Plot = r.U8();
  h.Style = r.U8();
  h.Door1 = r.U8();
  h.Door2 = r.U8();
  h.Sign = r.U8();
  const std::string name = r.Bytes(17);
  const size_t length = std::min<size_t>(static_cast<uint8_t>(name[0]), Tqel_homeHandle::SignNameLimit);
  h.Name = name.substr(1, length);
  return h;
}

Rqel_EmptySpace HouseRecord(uint16_t m, const WireHouse& w) {
  Rqel_EmptySpace h;
  h.Map = m;
  h.OwnerId = w.Owner;
  h.RenterId = w.Tenant;
  h.PlotNo = w.Plot;
  h.Kind = w.Style;
  h.LowerDoor = w.Door1;
  h.UpperDoor = w.Door2;
  h.ThirdByte = w.Sign;
  const uint16_t floor1 = Tqel_homeHandle::HouseMapOfPlot(m, w.Plot);
  h.HouseMaps = {floor1, static_cast<uint16_t>(floor1 + 1)};
  // Drawn over the housing map: no colour markup, no broken characters.
  h.SignName = PlainPlayerText(w.Name);
  return h;
}

// A plot the map does not have is dropped before any table look-up.
bool PlotOnMap(uint16_t m, uint8_t plot) { return plot >= 1 && plot <= Tqel_homeHandle::PlotsOfMap(m); }

void LogDroppedPlot(int sub, uint16_t m, uint8_t plot) {
  if (ErrorLog != nullptr)
    ErrorLog->WriteError("type 188/" + std::to_string(sub) + ": plot " + std::to_string(plot) + " is not on map " +
                         std::to_string(m));
}

bool OnSceneMap() { return GameScene != nullptr && GameScene->SceneKind == 1; }

}  // namespace

void Tgk_StageCtrl::HandleHouseList(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t m = r.U16();
  const size_t n = r.Left() / kWireRecordSize;
  if (n > kMaxHouseRecords) throw RangeError("type 188/16: more than 255 houses");
  std::vector<Rqel_EmptySpace> list;
  // Every record joins the list, also one whose plot or map has no place
  // in the district's tables: those only set no scene element.
  for (size_t i = 0; i < n; ++i) list.push_back(HouseRecord(m, ReadWireHouse(r)));
  if (HouseState == nullptr) return;
  HouseState->Houses = std::move(list);
  HouseState->HouseItems = body.substr(2, n * kWireRecordSize);
  HouseState->PlaceLabels();
  HouseState->PlaceSigns();
}

void Tgk_StageCtrl::ApplyHouseListToScene(uint8_t, const std::string& body) {
  if (!OnSceneMap()) return;
  MessageReader r(body);
  const uint16_t m = r.U16();
  const size_t n = r.Left() / kWireRecordSize;
  if (n > kMaxHouseRecords) throw RangeError("type 188/16: more than 255 houses");
  if (DistrictTableSize(m) != 0) SceneElementStates = FreshDistrictTable(m);
  for (size_t i = 0; i < n; ++i) {
    const WireHouse w = ReadWireHouse(r);
    for (const auto& [entry, value] : HouseElementValues(m, w.Plot, w.Style, w.Door1, w.Sign))
      if (entry < SceneElementStates.size()) SceneElementStates[entry] = value;
  }
  if (SceneMap != nullptr) SceneMap->ApplyElementStates(SceneElementStates);
}

void Tgk_StageCtrl::HandleHouseRecord(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t m = r.U16();
  const WireHouse w = ReadWireHouse(r);
  if (HouseState == nullptr) return;
  std::vector<Rqel_EmptySpace>& list = HouseState->Houses;
  const Rqel_EmptySpace record = HouseRecord(m, w);
  // Plots are matched by number only (the map is not compared).
  const auto samePlot = [&](const Rqel_EmptySpace& h) { return h.PlotNo == w.Plot; };
  const bool listed = std::any_of(list.begin(), list.end(), samePlot);
  if (list.empty()) {
    list.push_back(record);
  } else if (w.Owner != 0 && !listed) {
    list.push_back(record);
  } else if (w.Owner != 0) {
    for (Rqel_EmptySpace& h : list)
      if (samePlot(h)) h = record;
  } else if (listed) {
    list.erase(std::find_if(list.begin(), list.end(), samePlot));
  }
  HouseState->PlaceLabels();
  HouseState->PlaceSigns();
}

void Tgk_StageCtrl::ApplyHouseRecordToScene(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint16_t m = r.U16();
  if (OnSceneMap()) {
    MessageReader ids(body, 2);
    ids.NonNegative();
    ids.NonNegative();
    const WireHouse w = ReadWireHouse(r);
    const size_t size = DistrictTableSize(m);
    // The district's table comes with its list (sub-code 16): without one
    // of the right size the record ends here and nothing is refreshed.
    for (const auto& [entry, value] : HouseElementValues(m, w.Plot, w.Style, w.Door1, w.Sign)) {
      if (entry >= SceneElementStates.size())
        throw RangeError("type 188/34: no element table for map " + std::to_string(m));
      SceneElementStates[entry] = value;
    }
    if (SceneElementStates.size() < size)
      throw RangeError("type 188/34: no element table for map " + std::to_string(m));
    if (SceneMap == nullptr) return;
    for (size_t i = 0; i < size && i < VRN_SceneHandle::LayerSlots; ++i) {
      const int32_t v = SceneElementStates[i];
      TElmHandle& e = SceneMap->Element(3, static_cast<int32_t>(i));
      if (v >= kFirstPicture && v <= kLastPicture) {
        e.Name = std::to_string(v);
        e.State = 1;
        e.LoadPicture(e.Name);
      } else if (v == kHidden || v > kLastPicture + 1) {
        e.State = 5;
      }
    }
    return;
  }
  if (GameScene != nullptr && GameScene->SceneKind == 8) {
    const WireHouse w = ReadWireHouse(r);
    const int32_t ownPlot = (GameScene->MapNumber % 100 + 1) / 2;
    if (w.Plot == ownPlot && HomeLayout != nullptr) HomeLayout->UpperDoorState = w.Door2;
  }
}

void Tgk_StageCtrl::HandleOwnHouseList(uint8_t, const std::string& body) {
  if (HouseState == nullptr) return;
  Tqel_homeHandle& state = *HouseState;
  MessageReader r(body);
  std::vector<Rqel_EmptySpace> plots;
  state.OwnPlots.fill(Rqel_EmptySpace{});
  while (r.Has(4)) {
    // The six records read so far stay; a seventh ends the message.
    if (plots.size() >= state.OwnPlots.size()) throw RangeError("type 188/31: a seventh own plot");
    Rqel_EmptySpace h;
    h.Map = r.U16();
    h.PlotNo = r.U8();
    h.Kind = r.U8();
    if (!PlotOnMap(h.Map, h.PlotNo)) {
      LogDroppedPlot(31, h.Map, h.PlotNo);
      continue;
    }
    const uint16_t floor1 = Tqel_homeHandle::HouseMapOfPlot(h.Map, h.PlotNo);
    h.HouseMaps = {floor1, static_cast<uint16_t>(floor1 + 1)};
    state.OwnPlots[plots.size()] = h;
    plots.push_back(h);
  }
  const auto owned = static_cast<uint8_t>(plots.size());
  const auto built = static_cast<uint8_t>(
      std::count_if(plots.begin(), plots.end(), [](const Rqel_EmptySpace& h) { return h.Kind != 0; }));
  const bool asked = state.PlotsAskedByCommand != 0;
  state.PlotsAskedByCommand = 0;
  if (built == 0 || !asked) {
    if (built == 0 && asked) {
      if (CommandBar != nullptr) CommandBar->HouseCommandMark = 0;
      HouseNotice("目前你没有任何房子 无法使用此指令");
    }
    // A list nobody asked for shows nothing: no pop is left behind.
    return;
  }
  state.ChoiceMode = 4;
  Tqel_PickUpForm* pop = EnsureHeldForm(HouseActionPop);
  pop->OwnPlotCount = owned;
  pop->BuiltPlotCount = built;
  pop->ShowForm();
}

void Tgk_StageCtrl::HandleHouseDoor(uint8_t, const std::string& body) {
  MessageReader r(body);
  r.Skip(2);
  const uint8_t door = r.U8();
  if (HouseState == nullptr || GameScene == nullptr) return;
  Tqel_homeHandle& state = *HouseState;
  const bool firstFloor = GameScene->MapNumber % 2 == 1;
  const int32_t current = state.CurIndex;
  if (current >= 0 && static_cast<size_t>(current) < state.Houses.size()) {
    Rqel_EmptySpace& h = state.Houses[static_cast<size_t>(current)];
    (firstFloor ? h.LowerDoor : h.UpperDoor) = door;
  }
  if (door == 1) HouseNotice(firstFloor ? "你已经把1楼房子的门打开" : "你已经把2楼房子的门打开");
  if (door == 2) HouseNotice(firstFloor ? "你已经把1楼房子的门关闭" : "你已经把2楼房子的门关闭");
  state.SelectHouseOfMap();
  if (HomeLayout != nullptr) HomeLayout->UpperDoorState = state.CurUpperDoor;
}
