// Inventory entries and their pending states: removals by count and state,
// the pick-up and drop answers, per-entry values, the waist-pack exchange
// entry, count comparisons and usability tests.
#include <algorithm>

#include "chars/gk_role.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "platform/errors.h"
#include "res/item_rules.h"
#include "res/item_table.h"

namespace {

// The callers run this before they test the page number, so a bad index throws even when the page
// is out of range too.
void CheckEntryIndex(int32_t index) {
  if (index < 0 || index >= InventoryPage::Capacity) throw RangeError("inventory index out of range");
}

// Length is clamped to 0..Capacity, so a negative or oversized length cannot carry a scan past
// Entries.
int32_t EntryEnd(const InventoryPage& page) { return std::clamp(page.Length, 0, InventoryPage::Capacity); }

bool IsEscortCargo3(uint16_t id) {
  return InIdRanges(id, {{47037, 47072}, {47085, 47090}, {47115, 47138}, {47147, 47160}});
}
bool IsEscortCargo5(uint16_t id) {
  return InIdRanges(id, {{51019, 51054}, {51204, 51209}, {51283, 51320}, {51501, 51501}});
}

// Items whose shortcut must go when an entry shown on the bar is removed;
// the single removal also counts 48036.
bool LeavesTheBar(int page, uint16_t id, bool withTorch) {
  if (page == 1) return id == 16013 || id == 16016 || id == 16017 || id == 16020;
  // 48036 counts only when withTorch is set: RemoveItem passes true, RemoveItems false.
  if (page == 3) return (id >= 45001 && id <= 45999) || (id >= 54001 && id <= 54010) || (withTorch && id == 48036);
  return false;
}

}  // namespace

namespace {

// Removes up to n entries of the item's page that match, from index 0: each
// leaves a hole and lowers the counts; removed(index) follows each removal.
// How many were removed.
template <typename Match, typename Removed>
int32_t RemoveMatching(Tgk_Role& role, uint16_t itemId, int32_t n, Match match, Removed removed) {
  // Pages are numbered from 1 and page 0 means the item has none, hence the test before Pages[page
  // - 1].
  const int page = ItemPage(itemId);
  if (page == 0 || n <= 0) return 0;
  InventoryPage& p = role.Pages[page - 1];
  int32_t count = 0;
  for (int32_t i = 0; i < EntryEnd(p) && count < n; ++i) {
    InventoryEntry& e = p.Entries[i];
    if (e.ItemId != itemId || !match(e)) continue;
    // Only the id is zeroed; key, extra byte and state stay behind in the hole. Scans must
    // therefore test ItemId before they believe the other fields.
    e.ItemId = 0;
    --p.Count;
    --role.ItemCount;
    ++count;
    // The entry has already lost its id here, so the callback has to work from values its caller
    // captured.
    removed(page, i);
  }
  return count;
}

}  // namespace

// Removes at most one entry and tells whether it found one. State comes before extra here but
// after it in RemoveItems; both are bytes, so swapped arguments would still compile.
bool Tgk_Role::RemoveItem(uint16_t itemId, uint16_t secondKey, uint8_t state, uint8_t extra) {
  // While an equipment change is unconfirmed, a counted piece of the special
  // kind is the one that change may bring back: only the changing state matches.
  if (ItemSpecialKind(itemId) == 1) {
    // The counter is the low two bits of the key times 256 plus the extra byte. Key 7 with extra
    // 232 gives 3 * 256 + 232 = 1000 and qualifies; key 3 with the same extra byte is excluded.
    const int32_t counter = (secondKey & 3) * 256 + extra;
    if ((secondKey != 3 && counter == 1000) || secondKey == 1000)
      for (const WornItemSlot& w : WornSlots)
        if (w.State == 18) {
          // One worn slot in state 18 is enough, whatever piece it holds. The lambdas below
          // capture state by reference, so they see the new value.
          state = 18;
          break;
        }
  }
  // The mask drops the value flag 0x80, so an entry stored as 148 (128 + 20) still matches state
  // 20.
  const auto match = [&](const InventoryEntry& e) {
    return e.SecondKey == secondKey && (e.State & 0x7F) == state && e.Extra == extra;
  };
  return RemoveMatching(*this, itemId, 1, match, [&](int page, int32_t i) {
    // State 20 is the one FindQuickBarEntry searches for; removals in other states leave the
    // shortcuts alone.
    if (state == 20 && LeavesTheBar(page, itemId, true)) ClearQuickSlotOfItem(itemId, secondKey, extra, i);
  }) > 0;
}

// If fewer than n entries match, those are removed and the shortfall is not reported.
void Tgk_Role::RemoveItems(uint16_t itemId, uint16_t secondKey, uint8_t extra, uint8_t state, int32_t n) {
  const auto match = [&](const InventoryEntry& e) {
    return e.SecondKey == secondKey && e.Extra == extra && (e.State & 0x7F) == state;
  };
  RemoveMatching(*this, itemId, n, match, [&](int page, int32_t i) {
    if (state == 20 && LeavesTheBar(page, itemId, false)) ClearQuickSlotOfItem(itemId, secondKey, extra, i);
  });
}

// Key and extra byte are ignored, so differing pieces of one item all count towards n.
void Tgk_Role::RemoveItemsByState(uint16_t itemId, uint8_t state, int32_t n) {
  RemoveMatching(*this, itemId, n, [state](const InventoryEntry& e) { return (e.State & 0x7F) == state; },
                 [](int, int32_t) {});
}

// State 3 marks the entry as pending, which is how RemovePickedUpItem and EndState3Item find it
// again.
int Tgk_Role::AddPickedUpItem(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  return AddItem(itemId, secondKey, extra, 3);
}

bool Tgk_Role::RemovePickedUpItem(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  return RemoveItem(itemId, secondKey, 3, extra);
}

// A confirmed entry is kept and has state 3 released; an unconfirmed one is removed, giving 1 if
// it was found and 0 if not.
int Tgk_Role::EndState3Item(uint16_t itemId, uint16_t secondKey, uint8_t extra, bool confirmed) {
  if (confirmed) return ReleaseItemState(itemId, secondKey, extra, 3);
  return RemoveItem(itemId, secondKey, 3, extra) ? 1 : 0;
}

void Tgk_Role::TakeMarkedItem(uint16_t itemId, uint16_t secondKey, uint8_t extra, bool dropped) {
  if (!dropped) {
    ReleaseItemState(itemId, secondKey, extra, 19);
    return;
  }
  // The marked entry (state 19) goes first; an identical one in state 0 is taken only when no
  // marked one exists.
  if (!RemoveItem(itemId, secondKey, 19, extra)) RemoveItem(itemId, secondKey, 0, extra);
}

// There is no stop at the first match: identical entries all receive the value.
void Tgk_Role::SetItemValue(uint16_t itemId, uint16_t secondKey, uint8_t extra, int32_t value) {
  const int page = ItemPage(itemId);
  if (page == 0) return;
  InventoryPage& p = Pages[page - 1];
  for (int32_t i = 0; i < EntryEnd(p); ++i) {
    InventoryEntry& e = p.Entries[i];
    if (e.ItemId != itemId || e.SecondKey != secondKey || e.Extra != extra) continue;
    e.Value = value;
    // Bit 0x80 says that Value has been set, while the low seven bits keep the state: 20 becomes
    // 148.
    e.State |= 0x80;
  }
}

void Tgk_Role::SetEntry(int page, uint16_t itemId, uint16_t secondKey, uint8_t extra, int32_t index) {
  CheckEntryIndex(index);
  if (page < 1 || page > 4) return;
  InventoryPage& p = Pages[page - 1];
  InventoryEntry& e = p.Entries[index];
  e.SecondKey = secondKey;
  e.Extra = extra;
  e.Filled = 1;
  // This must be read before ItemId is overwritten, or emptying an already empty entry would lower
  // the counts.
  const bool held = e.ItemId != 0;
  e.ItemId = itemId;
  if (itemId == 0) {
    // Only an entry that held an item leaves the counts.
    if (held) {
      --p.Count;
      --ItemCount;
    }
    e.State = 0;
  } else {
    // A plain assignment, so a value flag left by the former item goes as well.
    e.State = 5;
  }
}

void Tgk_Role::ClearEntry(int page, int32_t index) {
  CheckEntryIndex(index);
  if (page < 1 || page > 4) return;
  InventoryPage& p = Pages[page - 1];
  InventoryEntry& e = p.Entries[index];
  // Entries with a change pending are left as they are; the value flag alone does not protect an
  // entry.
  if (e.ItemId == 0 || (e.State & 0x7F) != 0) return;
  e.ItemId = 0;
  --p.Count;
  --ItemCount;
}

bool Tgk_Role::CompareItemCount(uint16_t itemId, uint8_t op, int32_t n) const {
  return CompareItemCountEx(itemId, op, n, false);
}

bool Tgk_Role::CompareItemCountEx(uint16_t itemId, uint8_t op, int32_t n, bool filter) const {
  int64_t count = 0;
  const int page = ItemPage(itemId);
  if (page != 0) {
    // Without an item record this stays 0, and the filter then counts only entries whose extra
    // byte is 0.
    uint8_t defaultExtra = 0;
    if (filter)
      if (const ItemRecord* r = RoleItemRecord(itemId)) defaultExtra = r->FullValue();
    const InventoryPage& p = Pages[page - 1];
    for (int32_t i = 0; i < EntryEnd(p); ++i) {
      const InventoryEntry& e = p.Entries[i];
      if (e.ItemId != itemId) continue;
      const uint8_t s = e.State & 0x7F;
      // A piece being taken off (state 2) still counts on pages 1 and 2, and state 4 counts on
      // page 3 only. During a swap the old piece is thus counted in its page and the new one in
      // its worn slot.
      const bool counted = s == 0 || s == 20 || (s == 2 && page <= 2) || (s == 4 && page == 3);
      if (counted && (!filter || e.Extra == defaultExtra)) ++count;
    }
  }
  // Worn pieces count whatever their state or extra byte, even with the filter on. The test for id
  // 0 keeps empty slots from matching a query for item 0.
  for (const WornItemSlot& w : WornSlots)
    if (w.ItemId == itemId && itemId != 0) ++count;
  switch (op) {
    case 0: return count >= n;
    case 1: return count < n;
    case 2: return count == n;
    case 3: return count != n;
    default: return false;
  }
}

bool Tgk_Role::IsEntryUsable(int page, int32_t index) const {
  CheckEntryIndex(index);
  if (page < 1 || page > 4) return false;
  const InventoryEntry& e = Pages[page - 1].Entries[index];
  // States 0 to 15 pass and 16 upwards do not: state 5 is usable, 18, 19 and 20 are not.
  if (e.ItemId == 0 || (e.State & 0x7F) >= 16) return false;
  return !(page == 3 && IsEscortCargo3(e.ItemId));
}

bool Tgk_Role::IsValuedEntryUsable(int page, int32_t index) const {
  CheckEntryIndex(index);
  if (page < 1 || page > 4) return false;
  const InventoryEntry& e = Pages[page - 1].Entries[index];
  // The value flag is required and then masked off: 0x80 passes as state 0, while 148 fails as
  // state 20.
  if (e.ItemId == 0 || (e.State & 0x80) == 0 || (e.State & 0x7F) >= 16) return false;
  if (page != 3) return true;
  const ItemRecord* r = RoleItemRecord(e.ItemId);
  // On page 3 an item without a record is refused, as is one of a kind above 39.
  return r != nullptr && r->Kind() <= 39;
}

// Only the flag goes; the old numbers remain in Value and count for nothing until SetItemValue
// sets the flag again.
void Tgk_Role::ClearValueFlags() {
  for (InventoryPage& p : Pages)
    for (int32_t i = 0; i < EntryEnd(p); ++i) p.Entries[i].State &= 0x7F;
}

// Holes need no test of their own, since id 0 lies outside the cargo ranges. The state of an entry
// plays no part.
bool Tgk_Role::HasEscortCargo() const {
  for (int32_t i = 0; i < EntryEnd(Pages[2]); ++i)
    if (IsEscortCargo3(Pages[2].Entries[i].ItemId)) return true;
  for (int32_t i = 0; i < EntryEnd(Pages[4]); ++i)
    if (IsEscortCargo5(Pages[4].Entries[i].ItemId)) return true;
  return false;
}

// Page and index are written only on success; after false they still hold what the caller put
// there.
bool Tgk_Role::FindQuickBarEntry(uint16_t itemId, uint16_t secondKey, uint8_t extra, int& page,
                                 int32_t& index) const {
  const int p = ItemPage(itemId);
  if (p < 1 || p > 4) return false;
  const InventoryPage& pg = Pages[p - 1];
  for (int32_t i = 0; i < EntryEnd(pg); ++i) {
    const InventoryEntry& e = pg.Entries[i];
    if (e.ItemId == itemId && e.SecondKey == secondKey && e.Extra == extra && (e.State & 0x7F) == 20) {
      page = p;
      index = i;
      return true;
    }
  }
  return false;
}

bool Tgk_Role::MustStableHorse(int32_t map) {
  if (MapCharacters == nullptr || !MapCharacters->OwnCharacter().Horse) return false;
  // Whole thousands from 1000 to 9000 are exempt: 3000 is, 3001 and 10000 are not.
  if (map > 0 && map <= 9000 && map % 1000 == 0) return false;
  if (map == 9151 || (map >= 9350 && map <= 9352) || (map >= 9801 && map <= 9825) || (map >= 9851 && map <= 9854))
    return false;
  return true;
}
