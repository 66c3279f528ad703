/*
 * Keeps the player's view of housing: the plot address table, the house records, the plot last
 * clicked and the house the player is in. A press on a plot is matched against the address table,
 * then against Houses, and ends in a question, a choice window or a notice. House map numbers are
 * computed from plot map and plot number, and taken apart again on entering or leaving.
 * PlaceLabels and PlaceSigns store map positions in the house records, so they have to run before
 * the text builders, which subtract the camera from those positions.
 */
#include "features/housing/qel_homehandle.h"

#include <array>
#include <exception>

#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/houses/house_plot_table.h"
#include "features/housing/houses/qel_inputform.h"
#include "features/housing/houses/qel_okcancelform.h"
#include "ui/modal_close.h"
#include "features/housing/qel_pickupform.h"
#include "platform/surface.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "res/filelog.h"
#include "res/table_file.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "windows/vy_mercenaryform.h"
#include "world/gk_scenectrl.h"

Tqel_homeHandle* HouseState = nullptr;

namespace {

// The address table and the door points by plot (village, town).
struct PlotTables {
  // Set even when the installed list is empty, so a table put in place on purpose is not replaced
  // by the game's rows.
  bool Loaded = false;
  std::vector<Rqel_EmptySpace> Rows;
  // Indexed directly by plot number: 24 places hold plots 1..23, and PlotDoorPoint never reads
  // place 0.
  std::array<std::array<int32_t, 2>, 24> VillageDoors{};
  std::array<std::array<int32_t, 2>, 24> TownDoors{};
  // Tells a plot without a row from one whose door really is at (0, 0).
  std::array<bool, 24> VillageDoorKnown{};
  std::array<bool, 24> TownDoorKnown{};
};

PlotTables& Plots() {
  static PlotTables tables;
  return tables;
}

void InstallPlotRows(const std::vector<HousePlotRow>& rows) {
  PlotTables& t = Plots();
  // Starting from a fresh value removes the old doors along with the old rows. Pointers that
  // FindAddress returned earlier must not be used after this.
  t = PlotTables{};
  t.Loaded = true;
  t.Rows.reserve(rows.size());
  for (const HousePlotRow& row : rows) {
    t.Rows.push_back(row.Plot);
    const bool town = row.Plot.Map >= 22000;
    const size_t p = row.Plot.PlotNo;
    // The row has already been stored, so a plot number of 24 or more keeps its address and only
    // lacks a door.
    if (p >= 24) continue;
    auto& known = town ? t.TownDoorKnown : t.VillageDoorKnown;
    // Door points are kept per plot number, not per map, and the first row with a number decides
    // for all maps of its kind.
    if (known[p]) continue;
    known[p] = true;
    (town ? t.TownDoors : t.VillageDoors)[p] = {row.DoorX, row.DoorY};
  }
}

// Puts the game's rows in place while no table is there.
void LoadPlotTables() {
  if (!Plots().Loaded) InstallPlotRows(GameHousePlotRows());
}

// Gives 0 when neither the map's characters nor the own role is there. Callers treat 0 as unknown
// and not as a character.
int32_t OwnCharacterId() {
  if (MapCharacters != nullptr) return MapCharacters->OwnId();
  return OwnRole != nullptr ? OwnRole->Id : 0;
}

uint16_t CurrentMapNumber() { return GameScene != nullptr ? static_cast<uint16_t>(GameScene->MapNumber) : 0; }

// Style group and picture variant of house kinds 1..20.
constexpr std::array<std::array<uint8_t, 2>, 21> kKindStyles = {{
    {0, 0}, {1, 1}, {1, 1}, {4, 1}, {4, 1}, {4, 1}, {4, 1}, {1, 2}, {1, 2}, {4, 2}, {4, 2}, {4, 2},
    {5, 1}, {5, 1}, {7, 1}, {7, 1}, {7, 1}, {5, 2}, {5, 2}, {7, 2}, {7, 2},
}};

const Rqel_HomeStyle* KindRow(uint8_t kind) {
  for (const Rqel_HomeStyle& row : HomeStyleTable)
    if (row.StyleNumber == kind) return &row;
  return nullptr;
}

}  // namespace

// Each kind from 1 to 20 is listed, so class 1 comes out only for a kind outside that range.
uint8_t HouseClassOfKind(uint8_t kind) {
  switch (kind) {
    case 3: case 4: case 5: case 6: case 9: case 10: case 11: return 2;
    case 1: case 2: case 7: case 8: return 3;
    case 14: case 15: case 16: case 19: case 20: return 4;
    case 12: case 13: case 17: case 18: return 5;
    default: return 1;
  }
}

int32_t FurnitureGroupOfTemplate(int32_t t) {
  // The first 72 templates come four to a group: template 5 gives 4 / 4 + 1 = 2 and template 72
  // gives 71 / 4 + 1 = 18. The irregular rest follows one by one, and 0 stands for no furniture.
  if (t >= 1 && t <= 72) return (t - 1) / 4 + 1;
  if (t == 73 || t == 74) return 19;
  if (t == 75) return 20;
  if (t == 76) return 21;
  if (t == 77) return 22;
  return 0;
}

void Tqel_homeHandle::Reset() {
  ClickedIndex = 0;
  ClickedPlotNo = 0;
  ClickedOwnerId = 0;
  ClickedHasHouse = 0;
}

// Villages have one plot more than towns. The 0 for other maps makes each plot number fail the
// range check in SelectExitOfHouseMap.
int32_t Tqel_homeHandle::PlotsOfMap(int32_t map) {
  if (map >= 21000 && map <= 21009) return 23;
  if (map >= 22000 && map <= 22006) return 22;
  return 0;
}

uint16_t Tqel_homeHandle::HouseMapOfPlot(uint16_t map, uint8_t plot) {
  // A plot number outside 1..23 is treated as plot 1, so the result is still a house map number.
  const int32_t p = plot == 0 || plot > 23 ? 1 : plot;
  // Only a housing map's formula gives a house map; any other map number
  // (1000 has the same thousands digit as a village) gives 2p - 1.
  const int32_t m = map;
  if (!IsHousingMap(m)) return static_cast<uint16_t>(2 * p - 1);
  // Each plot takes two numbers, and this gives the odd one. Village 21003, plot 5 gives 2100300 -
  // 2077000 + 9 = 23309. On the town line below, 22002 with plot 4 gives 24207.
  // SelectPlotOfHouseMap undoes this, so the two must change together.
  if ((m % 20000) / 1000 == 1) return static_cast<uint16_t>(m * 100 - 2077000 + 2 * p - 1);
  return static_cast<uint16_t>(m * 100 - 2176000 + 2 * p - 1);
}

const std::vector<Rqel_EmptySpace>& Tqel_homeHandle::PlotAddressTable() {
  LoadPlotTables();
  return Plots().Rows;
}

void Tqel_homeHandle::SetPlotAddressTable(const std::vector<HousePlotRow>& rows) { InstallPlotRows(rows); }

const Rqel_EmptySpace* Tqel_homeHandle::FindAddress(int32_t map, int32_t plot) {
  for (const Rqel_EmptySpace& r : PlotAddressTable())
    if (r.Map == map && r.PlotNo == plot) return &r;
  return nullptr;
}

bool Tqel_homeHandle::PlotDoorPoint(bool town, int32_t plot, int32_t& x, int32_t& y) {
  LoadPlotTables();
  const PlotTables& t = Plots();
  // On false, x and y are left untouched; SelectExitOfHouseMap relies on this to keep the former
  // exit point.
  if (plot < 1 || plot > (town ? 22 : 23)) return false;
  const size_t p = static_cast<size_t>(plot);
  if (!(town ? t.TownDoorKnown : t.VillageDoorKnown)[p]) return false;
  const auto& d = (town ? t.TownDoors : t.VillageDoors)[p];
  x = d[0];
  y = d[1];
  return true;
}

// ---- presses ----

void Tqel_homeHandle::ClickPlot(int32_t x, int32_t y) {
  // Cleared first, so that a press beside every plot leaves number 0 and PlotClicked is not
  // called.
  ClickedPlotNo = 0;
  ClickedMap = 0;
  ClickedIndex = 0;
  const int32_t map = CurrentMapNumber();
  const std::vector<Rqel_EmptySpace>& table = PlotAddressTable();
  for (size_t i = 0; i < table.size(); ++i) {
    const Rqel_EmptySpace& r = table[i];
    // The right and bottom edges do not belong to a plot, so two areas sharing an edge never both
    // match. If areas do overlap, the earlier row wins.
    if (r.Map != map || x < r.ClickLeft || x >= r.ClickRight || y < r.ClickTop || y >= r.ClickBottom) continue;
    // Counted from 1, which leaves 0 free to mean no plot; ShowHousePurchaseList refuses 0.
    ClickedIndex = static_cast<int32_t>(i) + 1;
    ClickedPlotNo = r.PlotNo;
    ClickedMap = r.Map;
    PlotHit = 1;
    break;
  }
  if (ClickedPlotNo != 0) PlotClicked();
}

bool Tqel_homeHandle::FindClickedPlot() {
  ClickedHasHouse = 0;
  for (const Rqel_EmptySpace& h : Houses) {
    // Both number and map must match, since plot numbers repeat from map to map.
    if (h.PlotNo != ClickedPlotNo || h.Map != ClickedMap) continue;
    ClickedOwnerId = h.OwnerId;
    // A record of kind 0 is a plot that has been sold but not built on.
    ClickedHasHouse = h.Kind != 0 ? 1 : 0;
    return true;
  }
  return false;
}

void Tqel_homeHandle::PlotClicked() {
  if (!FindClickedPlot()) {
    // Nobody's plot: the answer fills the own plots the purchase checks.
    if (GameSender != nullptr) GameSender->SendHomeQuery();
    AskBuyPlot();
    return;
  }
  // A plot with a house ends here without any window. What remains below is sold, empty land,
  // where only the owner gets the choice window.
  if (ClickedHasHouse != 0) return;
  if (!IsOwnId(ClickedOwnerId)) {
    LogNotice("此空地不属于你的");
    return;
  }
  ChoiceMode = 5;
  Tqel_PickUpForm::Open();
}

void Tqel_homeHandle::AskBuyPlot() {
  ConfirmMode = 0;
  Tqel_OkCancelForm::Open();
}

void Tqel_homeHandle::ShowHousePurchaseList() {
  if (ClickedIndex < 1 || ClickedIndex > AddressRowCount) return;
  GetMercenaryWindow().ShowHouseList(ClickedIndex, static_cast<uint8_t>(ClickedPlotNo & 0xFF));
  if (GameScene != nullptr) GameScene->EffectDone();
}

// The test for 0 keeps an ownerless plot from counting as the player's own while the character's
// id is still unknown.
bool Tqel_homeHandle::IsOwnId(int32_t id) const { return id != 0 && id == OwnCharacterId(); }

// Entries with plot number 0 are free places, so they are skipped rather than taken from the size
// of OwnPlots.
bool Tqel_homeHandle::OwnPlotsFull() const {
  int32_t n = 0;
  for (const Rqel_EmptySpace& p : OwnPlots)
    if (p.PlotNo != 0) ++n;
  return n >= 3;
}

// ---- house maps ----

void Tqel_homeHandle::SelectPlotOfHouseMap(uint16_t m) {
  // Takes a house map number apart. For 23309, b is 3, the base 21000, the hundreds digit adds 3,
  // and (9 + 1) / 2 gives plot 5 of map 21003. Number 23310 leads to the same plot. The map has to
  // be one with b 3 or 4, because only these set the base that the hundreds digit is added to.
  const int32_t b = (m % 20000) / 1000;
  if (b == 3) CurPlotMap = 21000;
  if (b == 4) CurPlotMap = 22000;
  CurPlotMap = static_cast<uint16_t>(CurPlotMap + (m % 1000) / 100);
  CurPlotNo = static_cast<uint8_t>(((m % 100) + 1) / 2);
}

void Tqel_homeHandle::SelectExitOfHouseMap(uint16_t m) {
  // Only odd house maps set an exit; for an even one the stored exit stays as it is.
  if (m % 2 == 0) return;
  const int32_t thousands = m / 1000;
  if (thousands != 23 && thousands != 24) return;
  const bool town = thousands == 24;
  const uint16_t c = static_cast<uint16_t>((town ? 22000 : 21000) + (m % 1000) / 100);
  const int32_t g = ((m % 100) + 1) / 2;
  // A plot outside the map kind's plots has no door: nothing changes.
  if (g < 1 || g > PlotsOfMap(c)) return;
  uint8_t kind = 0;
  for (const Rqel_EmptySpace& h : Houses)
    if (h.Map == c && h.PlotNo == g) {
      kind = h.Kind;
      break;
    }
  // Without a listed house, or with bare land, the former style stays. The check also keeps the
  // index inside kKindStyles.
  if (kind >= 1 && kind <= 20) {
    ExitStyle = kKindStyles[kind][0];
    ExitVariant = kKindStyles[kind][1];
  }
  PlotDoorPoint(town, g, ExitX, ExitY);
}

void Tqel_homeHandle::SelectHouseOfMap() {
  const uint16_t m = CurrentMapNumber();
  for (size_t i = 0; i < Houses.size(); ++i) {
    Rqel_EmptySpace& h = Houses[i];
    // Either of the house's two maps identifies it, so the result is the same in both.
    if (h.HouseMaps[0] != m && h.HouseMaps[1] != m) continue;
    CurIndex = static_cast<int32_t>(i);
    CurPlotMap = h.Map;
    CurPlotNo = h.PlotNo;
    CurOwnerId = h.OwnerId;
    CurRenterId = h.RenterId;
    CurKind = h.Kind;
    CurUpperDoor = h.UpperDoor;
    // This one copy runs the other way: the remaining periods are held in this object and written
    // into the record.
    h.LoanPeriods = LoanPeriodsLeft;
    break;
  }
  // The details come from the tables by kind and by plot, not from the house record. A kind or
  // plot without a row leaves the former texts and sums in place.
  if (const Rqel_HomeStyle* row = KindRow(CurKind)) {
    CurKindName = row->Name;
    CurTotalPrice = row->TotalPrice;
    CurTax = row->HouseTax;
    CurLoanInstalment = row->LoanInstalment;
  }
  if (const Rqel_EmptySpace* row = FindAddress(CurPlotMap, CurPlotNo)) CurAddress = row->Address;
}

uint8_t Tqel_homeHandle::UpperDoorOfHouseMap(uint16_t m) const {
  // Only the first map is compared, so asking with a house's second map gives 0, the same as for
  // no house.
  for (const Rqel_EmptySpace& h : Houses)
    if (h.HouseMaps[0] == m) return h.UpperDoor;
  return 0;
}

bool Tqel_homeHandle::HasHouseAtMap(uint16_t m) const {
  for (const Rqel_EmptySpace& h : Houses)
    if (h.HouseMaps[0] == m && h.Kind != 0) return true;
  return false;
}

bool Tqel_homeHandle::OwnIsKeeper() const {
  const int32_t own = OwnCharacterId();
  // Must come before the comparison below: CurRenterId is 0 for a house that is not let, and an
  // unknown character with id 0 would pass as its tenant.
  if (own == 0) return false;
  // Letting a house passes the role on: with a tenant set, the owner fails the first half and the
  // tenant meets the second.
  return (own == CurOwnerId && CurRenterId == 0) || own == CurRenterId;
}

void Tqel_homeHandle::FurnitureClicked(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(TDOV_KBuildingNPC::MaxObjects)) return;
  const int32_t t = HomeObjects != nullptr ? HomeObjects->TemplateOfSlot(n + 1) : 0;
  // A template outside 1..77 names no furniture: nothing happens.
  const int32_t group = FurnitureGroupOfTemplate(t);
  if (group == 0) return;
  // The parameter counts from 0, while the object list and FurnitureObject count from 1. Object
  // and group are stored before a window opens, and also for groups that open none.
  FurnitureObject = static_cast<uint8_t>(n + 1);
  FurnitureGroup = group;
  if (group >= 1 && group <= 4) {
    ChoiceMode = 3;
    Tqel_PickUpForm::Open();
  } else if (group == 7 || group == 8 || group == 22) {
    InputMode = 6;
    Tqel_InPutForm::Open();
  }
}

void Tqel_homeHandle::PlaceLabels() {
  for (Rqel_EmptySpace& h : Houses) {
    // A house without an address row keeps the label position it had.
    const Rqel_EmptySpace* row = FindAddress(h.Map, h.PlotNo);
    if (row == nullptr) continue;
    h.LabelX = row->ClickLeft;
    h.LabelY = row->ClickTop;
  }
}

void Tqel_homeHandle::PlaceSigns() {
  for (Rqel_EmptySpace& h : Houses) {
    int32_t dx = 0, dy = 0;
    // The house lists carry valid plots only; a record without a door point
    // keeps its sign point.
    if (!PlotDoorPoint(h.Map >= 22000, h.PlotNo, dx, dy)) continue;
    // The sign hangs beside and above the door: a door at (500, 400) puts it at (525, 182).
    h.SignX = dx + 25;
    h.SignY = dy - 218;
  }
}

// ---- drawing ----

std::vector<Tqel_homeHandle::MapText> Tqel_homeHandle::SoldPlotTexts(int32_t cameraX, int32_t cameraY) const {
  std::vector<MapText> out;
  for (const Rqel_EmptySpace& h : Houses)
    if (h.Kind == 0) out.push_back({h.LabelX - cameraX + 30, h.LabelY - cameraY + 20, "此空地已售出", 0xFFFF, false});
  return out;
}

std::vector<Tqel_homeHandle::MapText> Tqel_homeHandle::SignTexts(int32_t cameraX, int32_t cameraY) const {
  std::vector<MapText> out;
  for (const Rqel_EmptySpace& h : Houses)
    if (!h.SignName.empty()) out.push_back({h.SignX - cameraX, h.SignY - cameraY, h.SignName, 0xFFE0, false});
  return out;
}

// Not const, because the owner line is also written back into the house record.
std::vector<Tqel_homeHandle::MapText> Tqel_homeHandle::HoveredHouseTexts(int32_t cameraX, int32_t cameraY) {
  std::vector<MapText> out;
  if (!DoorHovered || Houses.empty()) return out;
  Rqel_EmptySpace* house = nullptr;
  for (Rqel_EmptySpace& h : Houses)
    if (h.HouseMaps[0] == HoveredHouseMap) {
      house = &h;
      break;
    }
  if (house == nullptr) return out;
  std::string first;
  // An owner missing from the roster is shown as not at home. For bare land the line stays empty
  // instead, and is then left out below.
  const Tgk_Player* owner = PlayerRoster != nullptr ? PlayerRoster->GetById(house->OwnerId) : nullptr;
  if (owner != nullptr) {
    house->OwnerLine = owner->GetName();
    first = house->OwnerLine + (house->Kind != 0 ? "的家" : "的空地");
  } else {
    house->OwnerLine = house->Kind != 0 ? "主人不在家" : "";
    first = house->OwnerLine;
  }
  const Rqel_EmptySpace* row = FindAddress(house->Map, house->PlotNo);
  const int32_t x = house->LabelX - cameraX + 30;
  // The lines stack upwards in steps of 30 from the label. With the label at 300 and the camera at
  // 100, the address is at 200, the owner at 170 and the id, shown only in game master mode, at
  // 140.
  const int32_t y = house->LabelY - cameraY;
  if (GameMasterMode != 0) out.push_back({x, y - 60, std::to_string(house->OwnerId), 0xFFE0, true});
  if (!first.empty()) out.push_back({x, y - 30, first, 0xFFE0, true});
  if (row != nullptr && !row->Address.empty()) out.push_back({x, y, row->Address, 0xFFE0, true});
  return out;
}

namespace {

// The builders return positions already relative to the camera, so this only picks the font size
// and passes on the wrap width.
void DrawMapTexts(Surface& back, const std::vector<Tqel_homeHandle::MapText>& texts, int32_t width, int32_t lineHeight) {
  if (GameFont == nullptr) return;
  for (const Tqel_homeHandle::MapText& t : texts) {
    if (t.Big)
      GameFont->DrawBigText(t.X, t.Y, 0, t.Colour, 0, width, lineHeight, t.Text, back, true);
    else
      GameFont->DrawText(t.X, t.Y, 0, t.Colour, 0, width, lineHeight, t.Text, back, true);
  }
}

}  // namespace

void Tqel_homeHandle::DrawSoldPlots(Surface& back, int32_t cameraX, int32_t cameraY) const {
  DrawMapTexts(back, SoldPlotTexts(cameraX, cameraY), 168, 18);
}

// A wrap width of one character puts the sign name from top to bottom.
void Tqel_homeHandle::DrawSigns(Surface& back, int32_t cameraX, int32_t cameraY) const {
  DrawMapTexts(back, SignTexts(cameraX, cameraY), 16, 20);
}

void Tqel_homeHandle::DrawHoveredHouseLabel(Surface& back, int32_t cameraX, int32_t cameraY) {
  DrawMapTexts(back, HoveredHouseTexts(cameraX, cameraY), 220, 18);
}
