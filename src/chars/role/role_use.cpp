// Using and dropping one inventory entry: the own role's last checks before
// the request goes out, and the pending state the entry waits in.
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/role/role_item_lists.h"
#include "features/shops/activated_items.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "requests/gk_msgsender.h"
#include "res/gk_cachepicdb.h"
#include "res/item_table.h"
#include "stage/gk_stagectrl.h"
#include "windows/gk_itemform.h"
#include "windows/gk_noteform.h"
#include "world/map/gk_gditemmanager.h"

namespace {

constexpr uint16_t kWaistPackItem = 40943;

// The item record of an id; RangeError for an index past the table.
const ItemRecord& RecordOfItem(uint16_t itemId) {
  const uint16_t index = ItemIndexOfId(itemId);
  if (index > 30000) throw RangeError("item index out of range");
  return ItemTable[index];
}

bool ValidEntryIndex(int32_t index) { return index >= 0 && index < InventoryPage::Capacity; }

}  // namespace

void Tgk_Role::UseItem(uint8_t mode, int32_t index, int32_t value) {
  if (StatusCounters[9] > 30) {
    LogNotice("昏迷中......");
    return;
  }
  int page = 0;
  switch (mode) {
    case 1: case 5: page = 1; break;
    case 3: case 7: page = 3; break;
    case 4: case 8: page = 4; break;
    default: return;  // 0, 2, 6 and others send nothing
  }
  if (!ValidEntryIndex(index) || GameSender == nullptr) return;
  InventoryEntry& e = Pages[page - 1].Entries[index];
  GameSender->SendUseItem(e.ItemId, e.SecondKey, e.Extra, 1, mode == 7 ? value : 0);
  if (mode == 1 || mode == 4)
    // The callers pass a free entry (the bar releases its entry first), so
    // the OR leaves it in state 17 with its value mark kept.
    e.State = static_cast<uint8_t>(e.State | 17);
  else if (mode == 5 || mode == 8)
    e.State = 255;
}

void Tgk_Role::GetNearbyPoint(int32_t& x, int32_t& y) const {
  x = 0;
  y = 0;
  if (MapCharacters != nullptr) {
    x = MapCharacters->OwnCharacter().X;
    y = MapCharacters->OwnCharacter().Y;
  }
  x += static_cast<int32_t>(RandomBelow(20)) - 10;
  y += static_cast<int32_t>(RandomBelow(20)) - 10;
}

void Tgk_Role::DropItem(int page, int32_t index) {
  if (GameStage != nullptr && GameStage->DropLock != 0) return;
  if (GameStage != nullptr && GameStage->ContestFlag != 0) {
    LogNotice("比赛中无法丢弃物品");
    return;
  }
  if (page < 1 || page > 4 || !ValidEntryIndex(index)) return;
  InventoryEntry& e = Pages[page - 1].Entries[index];
  const uint8_t state = e.State & 0x7F;
  if (e.ItemId == 0 || (state != 0 && state != 4)) return;
  const bool waistPack = page == 3 && e.ItemId == kWaistPackItem;
  if (waistPack && HasWaistPackItems()) {
    LogNotice("请先卸下霹雳腰包上的东西");
    return;
  }
  // An empty pack gives up its window slots before the drop's own tests;
  // opening the window again sets the layout from what is carried.
  if (waistPack && InventoryWindow != nullptr) {
    if (MenuPicCache != nullptr) InventoryWindow->BackgroundPic = MenuPicCache->IndexOfPic("frm004");
    InventoryWindow->SetLayout(2);
    InventoryWindow->Layout = 2;
  }
  const uint8_t tradeClass = RecordOfItem(e.ItemId).TradeClass();
  if (tradeClass == 4 || tradeClass == 5 || tradeClass == 8 || tradeClass == 9 || tradeClass == 12) {
    LogNotice("此物品无法丢弃");
    return;
  }
  if (RefuseActivatedItem(e.ItemId, e.SecondKey, e.Extra)) return;
  e.State = 19;
  int32_t x = 0, y = 0;
  GetNearbyPoint(x, y);
  if (GroundItems != nullptr) GroundItems->AddItem(e.ItemId, e.SecondKey, x, y, e.Extra, -1, 0);
  if (GameSender != nullptr) GameSender->SendDropItem(e.ItemId, e.SecondKey, e.Extra, x, y);
}

void Tgk_Role::UseItemById(uint8_t mode, uint16_t itemId) {
  const auto find = [&](int page) -> int32_t {
    for (int32_t i = 0; i < InventoryPage::Capacity; ++i)
      if (Pages[page - 1].Entries[i].ItemId == itemId) return i;
    return -1;
  };
  int32_t at = -1;
  if (mode == 1 || mode == 3) {
    at = find(3);
    if (at >= 0) {
      UseItem(3, at, 0);
      return;
    }
  }
  if (mode == 2 || mode == 3) {
    at = find(4);
    if (at >= 0) UseItem(4, at, 0);
  }
}
