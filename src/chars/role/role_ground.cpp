// What the own role keeps for items on their way between the ground and
// the inventory: the carried weight the pick-up checks, and the entries held
// while a pick-up or a drop waits for the server.
#include <algorithm>

#include "chars/gk_role.h"
#include "res/item_table.h"

namespace {

// Whether an entry weighs on the role: held states only.
bool EntryWeighs(const InventoryEntry& e) {
  if (e.ItemId == 0) return false;
  const uint8_t s = e.State & 0x7F;
  return s < 16 || s == 20 || s == 21;
}

int32_t ItemWeight(uint16_t itemId) {
  uint16_t index = 0;
  return GetItemRecord(itemId, index).Weight();
}

}  // namespace

int32_t Tgk_Role::GetCarriedWeight() const {
  int32_t weight = 0;
  for (const InventoryPage& page : Pages)
    for (int32_t i = 0; i < std::min(page.Length, InventoryPage::Capacity); ++i)
      if (EntryWeighs(page.Entries[i])) weight += ItemWeight(page.Entries[i].ItemId);
  for (const WornItemSlot& w : WornSlots)
    if (w.ItemId != 0) weight += ItemWeight(w.ItemId);
  return weight;
}

int Tgk_Role::EndState3Item(uint16_t itemId, uint16_t secondKey, uint8_t extra, bool flag) {
  if (flag) return ReleaseItemState(itemId, secondKey, extra, 3);
  return RemoveItem(itemId, secondKey, 3, extra) ? 1 : 0;
}

void Tgk_Role::TakeMarkedItem(uint16_t itemId, uint16_t secondKey, uint8_t extra, bool flag) {
  if (!flag) {
    ReleaseItemState(itemId, secondKey, extra, 19);
    return;
  }
  if (!RemoveItem(itemId, secondKey, 19, extra)) RemoveItem(itemId, secondKey, 0, extra);
}
