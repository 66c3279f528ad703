// Look-ups over everything the own role carries: counts and weight, and the
// quick slots that show carried entries.
#include <algorithm>

#include "chars/gk_role.h"
#include "platform/errors.h"
#include "res/item_table.h"

// Counts occupied entries, not the amounts stacked in them. Worn items are included whether or not
// page 5 is skipped.
int32_t Tgk_Role::CountCarriedItems(bool skipPage5) const {
  int32_t n = 0;
  for (int page = 1; page <= (skipPage5 ? 4 : 5); ++page) {
    const InventoryPage& p = Pages[page - 1];
    n += static_cast<int32_t>(std::count_if(p.Entries, p.Entries + std::min(p.Length, InventoryPage::Capacity),
                                            [](const InventoryEntry& e) { return e.ItemId != 0; }));
  }
  for (const WornItemSlot& w : WornSlots)
    if (w.ItemId != 0) ++n;
  return n;
}

// Adds the table weight once for each occupied page entry and worn slot. An item index above 30000
// throws, so no partial sum is returned.
int32_t Tgk_Role::GetCarriedWeight() const {
  const auto weight = [](uint16_t itemId) -> int32_t {
    const uint16_t index = ItemIndexOfId(itemId);
    if (index > 30000) throw RangeError("item index out of range");
    return ItemTable[index].Weight();
  };
  int32_t sum = 0;
  for (const InventoryPage& p : Pages)
    for (int32_t i = 0; i < std::min(p.Length, InventoryPage::Capacity); ++i)
      if (p.Entries[i].ItemId != 0) sum += weight(p.Entries[i].ItemId);
  for (const WornItemSlot& w : WornSlots)
    if (w.ItemId != 0) sum += weight(w.ItemId);
  return sum;
}

void Tgk_Role::DecrementQuickSlotExtra(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  for (QuickItemSlot& q : QuickSlots) {
    // Extra is part of the match, and all matching slots are changed, not just the first. A slot
    // at 2 drops to 1; one at 1 or 0 is freed by clearing its ItemId.
    if (q.ItemId != itemId || q.SecondKey != secondKey || q.Extra != extra) continue;
    if (q.Extra <= 1)
      q.ItemId = 0;
    else
      --q.Extra;
  }
}

// Unlike the decrement above, this also matches the entry index, resets the whole slot and stops
// at the first match.
void Tgk_Role::ClearQuickSlotOfItem(uint16_t itemId, uint16_t secondKey, uint8_t extra, int32_t index) {
  for (QuickItemSlot& q : QuickSlots)
    if (q.ItemId == itemId && q.SecondKey == secondKey && q.Extra == extra && q.EntryIndex == index) {
      q = QuickItemSlot{};
      return;
    }
}
