/*
 * Pairs one ancient weapon with one attribute crystal and sends the pair as an upgrade request.
 * Opening fills the item grid from inventory pages 1 and 4, and drops into the two cells are
 * checked by handlers that record the item in Weapon or Crystal. Confirming reads only these two
 * records, not the cells, so a cell and its record must change together.
 */
#include "features/growth/dov_weappoweradd.h"

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_grid.h"
#include "ui/modal_close.h"
#include "ui/widget_pics.h"
#include "windows/gk_noteform.h"

Tdov_WeapPowerAdd* WeaponAttributeWindow = nullptr;

namespace {

void UpgradeNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The first weapon of each run of five; the position in the run names the map.
constexpr uint16_t kAncientRunStarts[6] = {11180, 12181, 13105, 14095, 15119, 18120};
// Indexed by the offset within a run, so the order matters and is not ascending.
constexpr uint16_t kAncientRunMaps[5] = {9607, 9608, 9606, 9610, 9609};

// Whether one of the stage's 40 weapon records holds this weapon.
bool HasAncientWeaponRecord(uint16_t itemId, uint16_t secondKey) {
  if (GameStage == nullptr) return false;
  for (size_t r = 1; r <= 40 && r < GameStage->WeaponAttributes.size(); ++r) {
    const auto& w = GameStage->WeaponAttributes[r];
    // Without an ItemId the id is read from bytes 6 and 7, low byte first: 0xAC, 0x2B gives 0x2BAC
    // = 11180. If that is 0 too, the record counts as empty and matches nothing.
    const uint16_t item = w.ItemId != 0 ? w.ItemId : static_cast<uint16_t>(w.Bytes[6] | w.Bytes[7] << 8);
    if (w.Key == secondKey && item == itemId && item != 0) return true;
  }
  return false;
}

}  // namespace

// The window is registered with the menu handler before Open asks that handler for focus and the
// modal state. While one is open, a further call changes nothing.
void OpenWeaponAttributeUpgrade() {
  if (WeaponAttributeWindow != nullptr) return;
  WeaponAttributeWindow = new Tdov_WeapPowerAdd();
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(WeaponAttributeWindow);
  WeaponAttributeWindow->Open();
}

// For 13107 the run starting at 13105 matches, the offset is 2 and the map is 9606. The result 0
// also serves as the test for not being an ancient weapon.
uint16_t Tdov_WeapPowerAdd::AncientWeaponMap(uint16_t itemId) {
  for (uint16_t first : kAncientRunStarts)
    if (itemId >= first && itemId < first + 5) return kAncientRunMaps[itemId - first];
  return 0;
}

Tdov_WeapPowerAdd::Tdov_WeapPowerAdd() {
  SetBounds(277, 24, 483, 363);
  PicId = WidgetPicIndex("psn001");
  Enabled = 1;
  SetVisible(true);
  OkButton = new Tgk_Button(this);
  OkButton->SetBounds(100, 385, 70, 30);
  OkButton->SetPicture("famark24");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = new Tgk_Button(this);
  CancelButton->SetBounds(200, 385, 70, 30);
  CancelButton->SetPicture("advskl01");
  CancelButton->OnClick = [this] { CloseForm(); };
  ItemGrid = new TMir_Grid(this);
  ItemGrid->SetBounds(64, 131, 272, 50);
  ItemGrid->SetBackgroundPicture("market03");
  ItemGrid->Build(0, 0, 0, 0);
  WeaponCell = new TMir_Grid(this);
  WeaponCell->SetBounds(110, 322, 38, 38);
  WeaponCell->Build(1, 1, 0, 2);
  // An item taken out of the item grid first empties the cell of its kind.
  WeaponCell->OnItemDropIn = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t, const std::string&) {
    ItemTaken(static_cast<uint16_t>(id));
    return AcceptWeapon(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra));
  };
  CrystalCell = new TMir_Grid(this);
  CrystalCell->SetBounds(204, 322, 38, 38);
  CrystalCell->Build(1, 1, 0, 3);
  CrystalCell->OnItemDropIn = [this](int32_t id, int32_t key, int32_t extra, int32_t, int32_t, const std::string&) {
    ItemTaken(static_cast<uint16_t>(id));
    return AcceptCrystal(static_cast<uint16_t>(id), static_cast<uint16_t>(key), static_cast<uint8_t>(extra));
  };
}

void Tdov_WeapPowerAdd::Open() {
  FillGrid();
  if (GameMenuHandler == nullptr) return;
  GameMenuHandler->SetFocus(this);
  GameMenuHandler->SetModal(true, this);
}

void Tdov_WeapPowerAdd::CloseForm() {
  if (WeaponAttributeWindow == this) {
    CloseModalHeldForm(WeaponAttributeWindow);
    return;
  }
  SetVisible(false);
}

// The pages are cleared before the role is checked, so without a role the grid ends up empty
// rather than showing old items.
void Tdov_WeapPowerAdd::FillGrid() {
  for (int32_t page = 0; page < 4; ++page)
    if (page < static_cast<int32_t>(ItemGrid->Cells.size())) ItemGrid->Cells[static_cast<size_t>(page)].clear();
  if (OwnRole == nullptr) return;
  const uint16_t map =
      MapCharacters != nullptr && MapCharacters->OwnMan != nullptr ? MapCharacters->OwnMan->MapNumber : 0;
  for (int32_t page : {1, 4}) {
    const InventoryPage& p = OwnRole->Pages[page - 1];
    for (int32_t i = 0; i < p.Length && i < InventoryPage::Capacity; ++i) {
      const InventoryEntry& e = p.Entries[i];
      if (e.Filled == 0) continue;
      // The map != 0 test is needed because AncientWeaponMap gives 0 for ordinary items; with no
      // own character the map is 0 too, and every such item would count as a match.
      const bool listed = page == 1 ? map != 0 && AncientWeaponMap(e.ItemId) == map : IsAttributeCrystal(e.ItemId);
      if (listed) ItemGrid->PutItem(page, e.ItemId, e.SecondKey, e.Extra, e.State);
    }
  }
}

// Two refusals differ: an item that is no ancient weapon, or a drop while the grid is not on page
// index 0, brings a notice, while a weapon without a stage record is turned away silently.
bool Tdov_WeapPowerAdd::AcceptWeapon(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  if (ItemGrid->Page() != 0 || AncientWeaponMap(itemId) == 0) {
    UpgradeNotice("请挑选上古武器");
    return false;
  }
  if (!HasAncientWeaponRecord(itemId, secondKey)) return false;
  Weapon = {itemId, secondKey, extra};
  return true;
}

bool Tdov_WeapPowerAdd::AcceptCrystal(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  if (!IsAttributeCrystal(itemId)) {
    UpgradeNotice("请放入属性水晶");
    return false;
  }
  Crystal = {itemId, secondKey, extra};
  return true;
}

// Goes by the kind of the item, not by the cell it is dropped on, and never refuses. An item of
// neither kind leaves both cells alone.
bool Tdov_WeapPowerAdd::ItemTaken(uint16_t itemId) {
  auto empty = [](TMir_Grid* cell, Selection& s) {
    // The stored id, key and extra tell the grid what to remove, so the record may be reset only
    // afterwards.
    if (s.ItemId != 0) cell->RemoveItem(s.ItemId, s.SecondKey, s.Extra, 1, -1);
    s = Selection{};
  };
  if (AncientWeaponMap(itemId) != 0) empty(WeaponCell, Weapon);
  if (IsAttributeCrystal(itemId)) empty(CrystalCell, Crystal);
  return true;
}

void Tdov_WeapPowerAdd::Confirm() {
  if (Weapon.ItemId != 0 && Crystal.ItemId != 0 && GameSender != nullptr) {
    std::string m{'\x31', '\x72'};
    // Both values go low byte first, six bytes in total: crystal 44076 (0xAC2C) is sent as 2C AC.
    // The weapon is named by its second key alone.
    for (uint16_t v : {Weapon.SecondKey, Crystal.ItemId}) {
      m += static_cast<char>(v & 0xFF);
      m += static_cast<char>(v >> 8);
    }
    GameSender->SendRawMessage(m);
  }
  CloseForm();
}

// The grids are painted after the background picture, which would otherwise cover them. Without a
// font only the captions are missing.
void Tdov_WeapPowerAdd::Paint(Surface& t) {
  if (WidgetPics != nullptr && PicId >= 0) WidgetPics->DrawPic(PicId, t, Left, Top, true);
  ItemGrid->Paint(t);
  WeaponCell->Paint(t);
  CrystalCell->Paint(t);
  if (GameFont == nullptr) return;
  GameFont->DrawBigText(Left + 132, Top + 58, 0, 0xFE04, 0, 180, 18, "属性升级", t, true);
  GameFont->DrawText(Left + 115, Top + 302, 0, 31, 0, 180, 18, "上古武器", t, true);
  GameFont->DrawText(Left + 200, Top + 302, 0, 2016, 0, 180, 18, "属性水晶", t, true);
}
