/*
 * Decides whether an item may be handed over or stored, and gives entries reserved for an auction
 * back to the player. Both functions look the item up by id and go on with class or kind 0 when
 * there is no record. They work on local data only and send nothing.
 */
#include "windows/item_transfer_rules.h"

#include "chars/gk_role.h"
#include "res/item_rules.h"
#include "res/item_table.h"

bool IsItemTransferable(uint16_t itemId, int32_t mode) {
  const ItemRecord* r = RoleItemRecord(itemId);
  const uint8_t tradeClass = r != nullptr ? r->TradeClass() : 0;
  switch (mode) {
    case 0:
      return !(tradeClass == 4 || tradeClass == 5 || tradeClass == 8 || tradeClass == 9 || tradeClass == 12);
    case 1:
      return !(tradeClass == 4 || tradeClass == 5 || tradeClass == 8 || tradeClass == 12);
    default:
      return true;
  }
}

void UnmarkReservedItem(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  if (OwnRole == nullptr) return;
  const ItemRecord* r = RoleItemRecord(itemId);
  const uint8_t kind = r != nullptr ? r->Kind() : 0;
  int page = 0;
  if (IsPage1ItemKind(kind))
    page = 1;
  else if (IsPage2ItemKind(kind))
    page = 2;
  else if (IsPage3ItemKind(kind))
    page = 3;
  else if (IsPage4ItemKind(kind))
    page = 4;
  if (page == 0) return;
  // Page numbers start at 1, the array at 0.
  InventoryPage& p = OwnRole->Pages[page - 1];
  const int32_t length = p.Length < InventoryPage::Capacity ? p.Length : InventoryPage::Capacity;
  for (int32_t i = 0; i < length; ++i) {
    InventoryEntry& e = p.Entries[i];
    // Among equal entries one is released per call, so a batch with several needs a call for each.
    if (e.State == kReservedEntryState && e.ItemId == itemId && e.SecondKey == secondKey && e.Extra == extra) {
      e.State = 0;
      return;
    }
  }
}
