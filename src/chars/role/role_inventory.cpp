// Inventory of the own role: pages by item kind, counts, capacity, and the
// upkeep that keeps the pages tidy.
#include <algorithm>

#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "platform/errors.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "stage/gk_gameset.h"
#include "ui/gk_cursor.h"

// The kind tests run in order and the first match wins; 0 means no page. Page numbers start at 1,
// so callers index Pages with page - 1 and must turn 0 away first.
int ItemKindPage(uint8_t kind) {
  if (IsPage1ItemKind(kind)) return 1;
  if (IsPage2ItemKind(kind)) return 2;
  if (IsPage3ItemKind(kind)) return 3;
  if (IsPage4ItemKind(kind)) return 4;
  if (IsPage5ItemKind(kind)) return 5;
  return 0;
}

// Gives null for an id without an index, but throws for an index above 30000 instead of reading
// the table there. Callers have to handle both outcomes.
const ItemRecord* RoleItemRecord(uint16_t itemId) {
  const uint16_t index = ItemIndexOfId(itemId);
  if (index == 0) return nullptr;
  if (index > 30000) throw RangeError("item index out of range");
  return &ItemTable[index];
}

int ItemPage(uint16_t itemId) {
  // An unknown id has no record and so no kind of its own: no page.
  const ItemRecord* r = RoleItemRecord(itemId);
  return r != nullptr ? ItemKindPage(r->Kind()) : 0;
}

namespace {

// Carried and not free in the sense of the pack test: state 0 or above 15.
bool PackCounts(const InventoryEntry& e) {
  // The top bit of State is a separate mark and is masked off before comparing: 0x80 counts like
  // 0, and 0x94 like 20.
  const uint8_t s = e.State & 0x7F;
  return s == 0 || s > 15;
}

}  // namespace

// Counts entries in whatever state they are, so pieces held for a pending action are included,
// unlike in the pack test of GetMaxLoad.
int32_t Tgk_Role::CountItem(uint16_t itemId) const {
  int32_t n = 0;
  for (const InventoryPage& page : Pages)
    for (int32_t i = 0; i < std::min(page.Length, InventoryPage::Capacity); ++i)
      if (page.Entries[i].ItemId == itemId) ++n;
  return n;
}

// Writes behind the last entry without looking for holes, and trusts the caller for the page that
// fits the item. Both checks come before the first write, so a throw leaves the page and the
// counters as they were.
void Tgk_Role::AppendItem(int page, uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  if (page < 1 || page > 5) throw RangeError("inventory page out of range");
  InventoryPage& p = Pages[page - 1];
  if (p.Length >= InventoryPage::Capacity) throw RangeError("inventory page full");
  p.Entries[p.Length] = InventoryEntry{itemId, secondKey, extra, 1, 0, 0};
  ++p.Length;
  ++p.Count;
  ++ItemCount;
}

void Tgk_Role::ClearInventory() {
  for (InventoryPage& page : Pages) page = InventoryPage{};
  ItemCount = 0;
  for (QuickItemSlot& q : QuickSlots) q = QuickItemSlot{};
  for (WornItemSlot& w : WornSlots) w = WornItemSlot{};
}

// A quick slot names its entry by id, keys and position, so an entry that moves from one index to
// another needs its references rewritten. The stored shortcut pages are changed first, then the
// live QuickSlots if the changed page is the one on show.
void Tgk_Role::MoveQuickSlotReference(uint16_t itemId, uint16_t secondKey, uint8_t extra, int32_t from,
                                      int32_t to) {
  if (GameSettings == nullptr) return;
  int changed = -1;
  for (int page = 0; page < Tgk_GameSet::ShortcutPageCount; ++page)
    for (QuickItemSlot& q : GameSettings->ShortcutPageTable[page])
      if (q.ItemId == itemId && q.SecondKey == secondKey && q.Extra == extra && q.EntryIndex == from) {
        q.EntryIndex = static_cast<uint16_t>(to);
        // ShortcutPageNumber counts from 1 while the table counts from 0.
        changed = page + 1;
      }
  if (changed < 0 || changed != GameSettings->ShortcutPageNumber) return;
  for (QuickItemSlot& q : QuickSlots)
    if (q.ItemId == itemId && q.SecondKey == secondKey && q.Extra == extra && q.EntryIndex == from) {
      q.EntryIndex = static_cast<uint16_t>(to);
      break;
    }
}

// Closes the holes that removals leave and keeps the order of the entries. With ids A, 0, B, C,
// next stops at 1, B moves to 1 and C to 2, and Length becomes 3. Count and ItemCount stay, since
// the removal in ChangeItemCount has already lowered them.
void Tgk_Role::CompactInventory() {
  for (int page = 1; page <= 5; ++page) {
    InventoryPage& p = Pages[page - 1];
    const int32_t length = std::min(p.Length, InventoryPage::Capacity);
    int32_t next = 0;
    while (next < length && p.Entries[next].ItemId != 0) ++next;
    if (next == length) continue;  // no gap
    for (int32_t i = next + 1; i < length; ++i) {
      InventoryEntry& e = p.Entries[i];
      if (e.ItemId == 0) continue;
      p.Entries[next] = e;
      e.ItemId = 0;
      // The entry has moved by now, so its values are read at next, while i is the position the
      // quick slots still hold.
      if ((page == 1 || page == 3) && p.Entries[next].State == 20)
        MoveQuickSlotReference(p.Entries[next].ItemId, p.Entries[next].SecondKey, p.Entries[next].Extra, i, next);
      ++next;
    }
    p.Length = next;
  }
}

// Strength 100 and Constitution 50 give 650 before the bonuses. A result above 65535 throws.
int32_t Tgk_Role::GetMaxLoad() const {
  int64_t load = 5 * Strength + 3 * Constitution;
  const InventoryPage& page3 = Pages[2];
  for (const uint16_t pack : {uint16_t{40331}, uint16_t{40515}, uint16_t{37387}})
    for (int32_t i = 0; i < std::min(page3.Length, InventoryPage::Capacity); ++i)
      if (page3.Entries[i].ItemId == pack && PackCounts(page3.Entries[i])) {
        // Leaving the loop at the first match makes each pack id count once: two of the same id
        // add 100, two different ids add 200.
        load += 100;
        break;
      }
  // The integer division makes this a step every 12 levels: levels 13 to 24 add 2, 25 to 36 add 4.
  if (GetFactionId() == 15 && FactionSkillLevel >= 13) load += 2 * ((FactionSkillLevel - 13) / 12) + 2;
  if (PetSelector >= 1 && PetSelector <= 5) load += Pets[PetSelector - 1].Kind == 52008 ? 20 : 10;
  load += LoadBonus;
  if (load > 65535) throw RangeError("carrying capacity out of range");
  return static_cast<int32_t>(load);
}

// Changes a single entry, tried in a fixed order: state 4 on page 3, then state 20, then state 0.
// The work item's own copy is updated before the page lookup, so it follows even when no entry
// matches.
void Tgk_Role::UpdateItemExtra(uint16_t itemId, uint16_t secondKey, uint8_t oldExtra, uint8_t newExtra) {
  if (itemId == WorkItemId && secondKey == WorkItemKey && oldExtra == WorkItemExtra) WorkItemExtra = newExtra;
  const int page = ItemPage(itemId);
  if (page == 0) return;
  InventoryPage& p = Pages[page - 1];
  const int32_t length = std::min(p.Length, InventoryPage::Capacity);
  const auto find = [&](auto pred) -> InventoryEntry* {
    for (int32_t i = 0; i < length; ++i) {
      InventoryEntry& e = p.Entries[i];
      if (e.ItemId == itemId && e.SecondKey == secondKey && e.Extra == oldExtra && pred(e.State & 0x7F)) return &e;
    }
    return nullptr;
  };
  if (page == 3) {
    if (InventoryEntry* e = find([](int s) { return s == 4; })) {
      e->Extra = newExtra;
      // Keeps just the top bit, which puts the entry back to state 0: 0x84 becomes 0x80.
      e->State &= 0x80;
      return;
    }
  }
  if (InventoryEntry* e = find([](int s) { return s == 20; })) {
    e->Extra = newExtra;
    UpdateQuickSlotExtra(itemId, secondKey, oldExtra, newExtra);
    return;
  }
  if (InventoryEntry* e = find([](int s) { return s == 0; })) e->Extra = newExtra;
}

// Works on the slot the cursor names, not on a search by id. Without a cursor the slot is 255,
// which the range test turns away.
void Tgk_Role::UpdateQuickSlotExtra(uint16_t itemId, uint16_t secondKey, uint8_t oldExtra, uint8_t newExtra) {
  const uint8_t slot = GameCursor != nullptr ? GameCursor->QuickSlot : 255;
  if (slot > 7) return;
  QuickItemSlot& q = QuickSlots[slot];
  if (q.ToolFlag == 0 || q.ItemId != itemId || q.SecondKey != secondKey || q.Extra != oldExtra) return;
  q.Extra = newExtra;
  // The stored copy of the shown page must get the same value, or it would differ from the live
  // slot.
  if (GameSettings != nullptr && GameSettings->ShortcutPageNumber >= 1 &&
      GameSettings->ShortcutPageNumber <= Tgk_GameSet::ShortcutPageCount)
    GameSettings->ShortcutPageTable[GameSettings->ShortcutPageNumber - 1][slot].Extra = newExtra;
}

// The worn piece in slot 5 is tried first, and a match there leaves the pages alone. Otherwise the
// first matching entry changes, whatever its state.
void Tgk_Role::UpdateItemSecondKey(uint16_t itemId, uint16_t secondKey, uint8_t extra, uint16_t newKey) {
  WornItemSlot& weapon = WornSlots[5];
  if (weapon.ItemId == itemId && weapon.SecondKey == secondKey && weapon.Extra == extra) {
    weapon.SecondKey = newKey;
    return;
  }
  const int page = ItemPage(itemId);
  if (page == 0) return;
  InventoryPage& p = Pages[page - 1];
  for (int32_t i = 0; i < std::min(p.Length, InventoryPage::Capacity); ++i) {
    InventoryEntry& e = p.Entries[i];
    if (e.ItemId == itemId && e.SecondKey == secondKey && e.Extra == extra) {
      e.SecondKey = newKey;
      return;
    }
  }
}

// Returns 1 when the item is stored and 0 when it is refused; a refusal changes nothing. The first
// hole is reused before the page grows.
int Tgk_Role::AddItem(uint16_t itemId, uint16_t secondKey, uint8_t extra, uint8_t state) {
  // Such a piece could be the one an unconfirmed equipment change returns.
  if (ItemSpecialKind(itemId) == 1)
    for (const WornItemSlot& w : WornSlots)
      if (w.State == 18) return 0;
  // ItemCount runs over the five pages together, so one page's capacity also limits the whole
  // inventory.
  if (ItemCount >= InventoryPage::Capacity) return 0;
  const int page = ItemPage(itemId);
  if (page == 0) return 0;
  InventoryPage& p = Pages[page - 1];
  int32_t at = 0;
  while (at < p.Length && p.Entries[at].ItemId != 0) ++at;
  if (at >= InventoryPage::Capacity) return 0;
  // The own character keeps where such an item filled a hole of page 3.
  if (page == 3 && at < p.Length && (itemId == 48012 || itemId == 48015) && MapCharacters != nullptr &&
      MapCharacters->OwnMan != nullptr)
    MapCharacters->OwnMan->Item48012Index = at;
  InventoryEntry& e = p.Entries[at];
  e.ItemId = itemId;
  e.SecondKey = secondKey;
  e.Extra = extra;
  e.Filled = 1;
  e.State = state;
  // Filling a hole leaves Length alone: with Length 5 and a hole at 2 the item goes to 2, Length
  // stays 5, and only the counts rise.
  if (at == p.Length) ++p.Length;
  ++p.Count;
  ++ItemCount;
  if (page <= 4) LastAddPage = static_cast<uint8_t>(page);
  return 1;
}

// A positive n adds pieces at the full value of their record. A negative n removes up to that many
// by id alone, ignoring secondKey: first states 0 and 20, then state 21 on pages 1 to 4. For -3
// with two entries at 0 and one at 21, the first pass takes two and the second the last.
void Tgk_Role::ChangeItemCount(uint16_t itemId, int32_t n, uint16_t secondKey) {
  if (n > 0) {
    const uint16_t index = ItemIndexOfId(itemId);
    const uint8_t extra = index != 0 ? ItemTable[index].FullValue() : 0;
    for (int32_t i = 0; i < n; ++i) AddItem(itemId, secondKey, extra, 0);
    return;
  }
  if (n == 0) return;
  const int page = ItemPage(itemId);
  if (page == 0) return;
  InventoryPage& p = Pages[page - 1];
  const int32_t length = std::min(p.Length, InventoryPage::Capacity);
  // Widened before the sign changes, because the lowest int32_t has no positive counterpart.
  int64_t k = -int64_t{n};
  int32_t removed = 0;
  for (int32_t i = 0; i < length && k > 0; ++i) {
    InventoryEntry& e = p.Entries[i];
    const uint8_t state = e.State & 0x7F;
    if (e.ItemId != itemId || (state != 0 && state != 20)) continue;
    if (state == 20)
      for (QuickItemSlot& q : QuickSlots)
        if (q.ItemId == itemId && q.SecondKey == e.SecondKey && q.Extra == e.Extra) {
          q.ItemId = 0;
          break;
        }
    e.ItemId = 0;
    --k;
    ++removed;
  }
  for (int32_t i = 0; page <= 4 && i < length && k > 0; ++i) {
    InventoryEntry& e = p.Entries[i];
    if (e.ItemId != itemId || (e.State & 0x7F) != 21) continue;
    e.ItemId = 0;
    e.State = 0;
    --k;
    ++removed;
  }
  // Length is not lowered: the removed entries stay as holes until AddItem fills them or
  // CompactInventory closes them.
  p.Count -= removed;
  ItemCount -= removed;
}

// Puts the first entry found in state s back to state 0. Since the low seven bits equal s, the
// subtraction clears them and keeps the top bit: 0x93 less 19 is 0x80.
int Tgk_Role::ReleaseItemState(uint16_t itemId, uint16_t secondKey, uint8_t extra, uint8_t s) {
  const int page = ItemPage(itemId);
  if (page == 0) return 0;
  InventoryPage& p = Pages[page - 1];
  for (int32_t i = 0; i < std::min(p.Length, InventoryPage::Capacity); ++i) {
    InventoryEntry& e = p.Entries[i];
    if (e.ItemId == itemId && e.SecondKey == secondKey && e.Extra == extra && (e.State & 0x7F) == s) {
      e.State = static_cast<uint8_t>(e.State - s);
      return 1;
    }
  }
  return 0;
}
