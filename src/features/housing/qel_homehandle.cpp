#include "features/housing/qel_homehandle.h"

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/housing/qel_pickupform.h"
#include "requests/gk_msgsender.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "windows/vy_mercenaryform.h"
#include "world/gk_scenectrl.h"

Tqel_homeHandle* HouseState = nullptr;

uint16_t Tqel_homeHandle::InteriorMapOf(int32_t map, int32_t plot) {
  const int32_t p = plot < 1 || plot > 23 ? 1 : plot;
  int32_t base = 0;
  if (map >= 21000 && map <= 21009) base = 23000 + 100 * (map - 21000);
  if (map >= 22000 && map <= 22006) base = 24000 + 100 * (map - 22000);
  return static_cast<uint16_t>(base + 2 * p - 1);
}

namespace {

struct PlotRect {
  int16_t Left, Top, Right, Bottom;
};
// Press rectangles by plot number: every village map has the same ones,
// and so has every town map.
constexpr PlotRect kVillageRects[23] = {
    {2900, 120, 3060, 180},   {870, 120, 1030, 180},    {1300, 260, 1460, 320},   {1740, 400, 1900, 460},
    {2180, 545, 2340, 605},   {2905, 793, 3065, 853},   {440, 640, 600, 700},     {890, 783, 1050, 843},
    {2190, 1210, 2350, 1290}, {2595, 1355, 2755, 1415}, {3020, 1500, 3180, 1560}, {1110, 1570, 1290, 1630},
    {1545, 1705, 1705, 1785}, {1980, 1855, 2140, 1920}, {2400, 2000, 2565, 2060}, {2840, 2140, 3020, 2205},
    {530, 2010, 710, 2070},   {985, 2165, 1170, 2230},  {2565, 440, 2725, 520},   {1560, 770, 1780, 825},
    {1150, 885, 1330, 970},   {560, 1090, 760, 1170},   {140, 1250, 340, 1310}};
constexpr PlotRect kTownRects[22] = {
    {2115, 199, 2315, 259},   {2565, 327, 2743, 407},   {2993, 481, 3170, 560},   {1570, 717, 1732, 777},
    {2000, 860, 2180, 920},   {2448, 990, 2608, 1070},  {2867, 1144, 3030, 1205}, {300, 1000, 480, 1060},
    {747, 1148, 947, 1208},   {1172, 1280, 1332, 1355}, {1330, 1995, 1510, 2067}, {1750, 2135, 1930, 2210},
    {898, 212, 1078, 280},    {460, 350, 640, 430},     {20, 500, 220, 580},      {1960, 1252, 2140, 1333},
    {1515, 1405, 1710, 1485}, {860, 1640, 1040, 1700},  {440, 1780, 600, 1858},   {20, 1928, 180, 2007},
    {2488, 1852, 2668, 1933}, {2065, 2000, 2245, 2080}};
// The place names of the ten villages (21000..21009) and seven towns
// (22000..22006).
constexpr const char* kVillageNames[10] = {"青石村", "桃花村", "柳溪村", "杏林村", "梅岭村",
                                           "竹溪村", "松风村", "枫林村", "荷塘村", "云水村"};
constexpr const char* kTownNames[7] = {"洛阳城", "长安城", "扬州城", "苏州城", "杭州城", "成都城", "大理城"};

void AddDistrictRows(std::vector<Tqel_homeHandle::AddressRow>& rows, uint16_t map) {
  const bool village = map < 22000;
  const int32_t plots = village ? 23 : 22;
  for (int32_t p = 1; p <= plots; ++p) {
    const PlotRect& r = village ? kVillageRects[p - 1] : kTownRects[p - 1];
    Tqel_homeHandle::AddressRow row;
    row.Map = map;
    row.Plot = static_cast<uint8_t>(p);
    row.Address = std::string(village ? kVillageNames[map - 21000] : kTownNames[map - 22000]) + std::to_string(p) + "号";
    row.Price = village ? 1000000 : 3000000;
    row.Tax = village ? 800000 : 1600000;
    row.Left = r.Left;
    row.Top = r.Top;
    row.Right = r.Right;
    row.Bottom = r.Bottom;
    rows.push_back(std::move(row));
  }
}

std::vector<Tqel_homeHandle::AddressRow> BuildAddressTable() {
  std::vector<Tqel_homeHandle::AddressRow> rows;
  rows.reserve(Tqel_homeHandle::AddressRowCount);
  for (uint16_t m = 21000; m <= 21007; ++m) AddDistrictRows(rows, m);
  for (uint16_t m = 22000; m <= 22003; ++m) AddDistrictRows(rows, m);
  for (uint16_t m = 21008; m <= 21009; ++m) AddDistrictRows(rows, m);
  for (uint16_t m = 22004; m <= 22006; ++m) AddDistrictRows(rows, m);
  return rows;
}

int32_t OwnCharacterId() {
  if (MapCharacters != nullptr) return MapCharacters->OwnId();
  return OwnRole != nullptr ? OwnRole->Id : 0;
}

}  // namespace

const std::vector<Tqel_homeHandle::AddressRow>& Tqel_homeHandle::AddressTable() {
  static const std::vector<AddressRow> table = BuildAddressTable();
  return table;
}

const Tqel_homeHandle::AddressRow* Tqel_homeHandle::FindAddress(int32_t map, int32_t plot) {
  for (const AddressRow& r : AddressTable())
    if (r.Map == map && r.Plot == plot) return &r;
  return nullptr;
}

void Tqel_homeHandle::ClickPlot(int32_t x, int32_t y) {
  ClickedPlotNo = 0;
  ClickedMap = 0;
  ClickedIndex = 0;
  const int32_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
  const std::vector<AddressRow>& table = AddressTable();
  for (size_t i = 0; i < table.size(); ++i) {
    const AddressRow& r = table[i];
    if (r.Map != map || x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom) continue;
    ClickedIndex = static_cast<int32_t>(i) + 1;
    ClickedPlotNo = r.Plot;
    ClickedMap = r.Map;
    PlotHit = 1;
    break;
  }
  if (ClickedPlotNo != 0) PlotClicked();
}

bool Tqel_homeHandle::FindClickedPlot() {
  ClickedHasHouse = 0;
  for (const Rqel_EmptySpace& h : HouseList) {
    if (h.Plot != ClickedPlotNo || h.MapNumber != ClickedMap) continue;
    ClickedOwnerId = h.OwnerId;
    ClickedHasHouse = h.Style != 0 ? 1 : 0;
    return true;
  }
  return false;
}

void Tqel_homeHandle::PlotClicked() {
  if (!FindClickedPlot()) {
    // Nobody's plot: the answer fills the own houses. (Buying it goes
    // through the house confirmation dialog, which is not built yet.)
    if (GameSender != nullptr) GameSender->SendHomeQuery();
    return;
  }
  if (ClickedHasHouse != 0) return;
  if (ClickedOwnerId == 0 || ClickedOwnerId != OwnCharacterId()) {
    LogNotice("此空地不属于你的");
    return;
  }
  PickMode = 5;
  if (HouseChoiceWindow == nullptr) HouseChoiceWindow = new Tqel_PickUpForm();
  if (GameMenuHandler != nullptr && GameMenuHandler->Forms.IndexOf(HouseChoiceWindow) < 0)
    GameMenuHandler->AddForm(HouseChoiceWindow);
  HouseChoiceWindow->ShowForm();
}

void Tqel_homeHandle::ShowHousePurchaseList() {
  if (ClickedIndex < 1 || ClickedIndex > AddressRowCount) return;
  GetMercenaryWindow().ShowHouseList(ClickedIndex, static_cast<uint8_t>(ClickedPlotNo & 0xFF));
  if (GameScene != nullptr) GameScene->EffectDone();
}

void Tqel_homeHandle::LocatePlots() {
  for (Rqel_EmptySpace& h : HouseList) {
    const AddressRow* row = FindAddress(h.MapNumber, h.Plot);
    if (row == nullptr) continue;
    h.AreaLeft = row->Left;
    h.AreaTop = row->Top;
    h.AreaRight = row->Right;
    h.AreaBottom = row->Bottom;
  }
}

void Tqel_homeHandle::PlaceNameLabels() {
  for (Rqel_EmptySpace& h : HouseList) {
    h.LabelX = (h.AreaLeft + h.AreaRight) / 2;
    h.LabelY = h.AreaTop - 16;
  }
}

int32_t Tqel_homeHandle::SelectHouseOfMap(int32_t map) {
  for (size_t i = 0; i < HouseList.size(); ++i) {
    const Rqel_EmptySpace& h = HouseList[i];
    if (h.FloorMaps[0] != map && h.FloorMaps[1] != map) continue;
    CurrentHouse = static_cast<int32_t>(i);
    CurrentOwnerId = h.OwnerId;
    CurrentTenantId = h.TenantId;
    CurrentDoor2 = h.Door2;
    break;
  }
  const auto it = HouseKinds.find(map);
  return it == HouseKinds.end() ? 0 : it->second;
}
