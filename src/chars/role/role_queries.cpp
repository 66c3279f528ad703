// What windows and rules ask of the own role's inventory: counts, special
// items, weight and the best craft. Every answer is a fresh scan.
#include <algorithm>

#include "chars/gk_role.h"
#include "res/item_rules.h"
#include "res/item_table.h"

namespace {

// Entries 0 .. length - 1 of a page (the length bounded by the capacity).
template <typename Fn>
void ForEachEntry(const InventoryPage& page, Fn fn) {
  // The clamp keeps a negative or oversized length from leading the loop outside the entry array.
  const int32_t n = std::clamp(page.Length, 0, InventoryPage::Capacity);
  for (int32_t i = 0; i < n; ++i) fn(page.Entries[i]);
}

// A free entry; on page 3 an entry held as a pending tool counts too.
bool CountsAsFree(const InventoryEntry& e, int page) {
  // The mask drops the top bit, so state 0x80 is free like 0. The pending tool test compares the
  // whole byte, so 0x84 does not pass it.
  return (e.State & 0x7F) == 0 || (page == 3 && e.State == 4);
}

// Held in the sense of weight and counts: below 16, or on the bar, or
// reserved by a service window.
bool IsCarriedState(uint8_t state) {
  // The top bit is ignored here too: 3, 20 and 0x94 count as carried, 16 does not.
  const uint8_t s = state & 0x7F;
  return s < 16 || s == 20 || s == 21;
}

// Taking the array by reference fixes its size at nine in the type, so another length does not
// compile.
int32_t WornPieces(const WornItemSlot (&worn)[9]) {
  int32_t n = 0;
  for (const WornItemSlot& w : worn)
    if (w.ItemId != 0) ++n;
  return n;
}

// The first entry of the page whose id lies in the ranges; null for none.
const InventoryEntry* FirstOfRanges(const InventoryPage& page, std::initializer_list<IdRange> ranges) {
  // Entry order decides, not range order: an earlier entry wins even if its range is listed last.
  // Entry states are not looked at.
  const int32_t n = std::clamp(page.Length, 0, InventoryPage::Capacity);
  for (int32_t i = 0; i < n; ++i)
    if (InIdRanges(page.Entries[i].ItemId, ranges)) return &page.Entries[i];
  return nullptr;
}

// An extra byte of 0 marks the item as spent, and it is then reported like an absent one.
uint16_t IdUnlessSpent(const InventoryEntry* e) { return e != nullptr && e->Extra != 0 ? e->ItemId : 0; }

}  // namespace

// The item's own page is the only one scanned. Items of page 5 always give 0 here.
int32_t Tgk_Role::CountFreeItem(uint16_t itemId) const {
  const int page = ItemPage(itemId);
  if (page < 1 || page > 4) return 0;
  int32_t n = 0;
  ForEachEntry(Pages[page - 1], [&](const InventoryEntry& e) {
    if (e.ItemId == itemId && CountsAsFree(e, page)) ++n;
  });
  return n;
}

// Id, second key and extra byte must all match, so entries of one item with different keys are
// counted apart.
int32_t Tgk_Role::CountItemExact(uint16_t itemId, uint16_t secondKey, uint8_t extra) const {
  const int page = ItemPage(itemId);
  if (page < 1 || page > 4) return 0;
  int32_t n = 0;
  ForEachEntry(Pages[page - 1], [&](const InventoryEntry& e) {
    if (e.ItemId == itemId && e.SecondKey == secondKey && e.Extra == extra && CountsAsFree(e, page)) ++n;
  });
  return std::min(n, 65535);
}

// Like CountItemExact, but the second key may differ.
int32_t Tgk_Role::CountFreeItemWithExtra(uint16_t itemId, uint8_t extra) const {
  const int page = ItemPage(itemId);
  if (page < 1 || page > 4) return 0;
  int32_t n = 0;
  ForEachEntry(Pages[page - 1], [&](const InventoryEntry& e) {
    if (e.ItemId == itemId && e.Extra == extra && CountsAsFree(e, page)) ++n;
  });
  return std::min(n, 65535);
}

int32_t Tgk_Role::CountAllItems() const { return CountItemsPages1To4() + Pages[4].Count; }

// Adds the stored Count of each page to the worn pieces without testing entry states, so the sum
// can differ from CountCarriedItems.
int32_t Tgk_Role::CountItemsPages1To4() const {
  int32_t n = WornPieces(WornSlots);
  for (int page = 0; page < 4; ++page) n += Pages[page].Count;
  return n;
}

// Walks the entries and leaves out those whose state is not a carried one, for example 16. Worn
// pieces always count.
int32_t Tgk_Role::CountCarriedItems(bool skipPage5) const {
  int32_t n = WornPieces(WornSlots);
  for (int page = 0; page < (skipPage5 ? 4 : 5); ++page)
    ForEachEntry(Pages[page], [&](const InventoryEntry& e) {
      if (e.ItemId != 0 && IsCarriedState(e.State)) ++n;
    });
  return n;
}

// The first matching entry answers. A result of 0 can mean that the item is absent or that its
// extra byte is 0.
uint8_t Tgk_Role::GetPage5Extra(uint16_t itemId) const {
  if (ItemPage(itemId) != 5) return 0;
  const int32_t n = std::clamp(Pages[4].Length, 0, InventoryPage::Capacity);
  for (int32_t i = 0; i < n; ++i)
    if (Pages[4].Entries[i].ItemId == itemId) return Pages[4].Entries[i].Extra;
  return 0;
}

// The count is capped at 50 to bound the walk over the arts. Level 0 also stands for an art that
// is not in the list.
uint16_t Tgk_Role::GetMartialArtLevel(uint16_t artId) const {
  const int n = std::min<int>(MartialArtCount, 50);
  for (int i = 0; i < n; ++i)
    if (MartialArts[i].ArtId == artId) return MartialArts[i].Level;
  return 0;
}

// Page 3 goes before page 5, and the search ends at the first match. If that one is spent the
// answer is 0, without a look at later cargo.
uint16_t Tgk_Role::GetEscortCargoItem() const {
  const InventoryEntry* e = FirstOfRanges(Pages[2], {{47037, 47072}, {47085, 47090}, {47115, 47138}, {47147, 47161}});
  if (e == nullptr) e = FirstOfRanges(Pages[4], {{51019, 51054}, {51204, 51209}, {51283, 51320}, {51501, 51501}});
  return IdUnlessSpent(e);
}

// The kind is an item id, checked before it is narrowed to 16 bits. The answer is -1 for no such
// item, else a grade by the share left: with a full value of 100, an extra byte of 70 gives 0, 50
// gives 1 and 20 gives 2.
int32_t Tgk_Role::GetEscortCondition(int32_t kind) const {
  if (kind < 0 || kind > 65535) return -1;
  const auto id = static_cast<uint16_t>(kind);
  const InventoryEntry* e = FirstOfRanges(Pages[2], {{id, id}});
  if (e == nullptr) e = FirstOfRanges(Pages[4], {{id, id}});
  if (e == nullptr) return -1;
  const ItemRecord* r = RoleItemRecord(id);
  const double full = r != nullptr ? static_cast<double>(r->FullValue()) : 0.0;
  // A record without a full value counts as spent rather than dividing by 0.
  const double share = full > 0 ? static_cast<double>(e->Extra) / full : 0.0;
  if (share > 0.66) return 0;
  if (share > 0.33) return 1;
  return 2;
}

uint16_t Tgk_Role::GetMercenaryTokenItem() const { return IdUnlessSpent(FirstOfRanges(Pages[2], {{43001, 43010}})); }

uint16_t Tgk_Role::GetPetItem() const { return IdUnlessSpent(FirstOfRanges(Pages[4], {{52001, 52019}})); }

// The kinds are the item ids that GetPetItem returns. The first 13 follow no order and need the
// table; from 52014 on the sprites run in step, so 52016 gives 20515.
int32_t Tgk_Role::PetSpriteOfKind(int32_t kind) {
  static constexpr int32_t kSprites[] = {20504, 20502, 20500, 20501, 20503, 20505, 20506,
                                         20511, 20507, 20508, 20509, 20510, 20512};
  if (kind >= 52001 && kind <= 52013) return kSprites[kind - 52001];
  if (kind >= 52014 && kind <= 52019) return 20513 + (kind - 52014);
  return -1;
}

// Item 50060 is looked for first, so it decides when both are carried.
uint8_t Tgk_Role::GetCarriedMarkKind() const {
  if (FirstOfRanges(Pages[4], {{50060, 50060}}) != nullptr) return 1;
  if (FirstOfRanges(Pages[4], {{50521, 50521}}) != nullptr) return 2;
  return 0;
}

// States 1..15 do not count here, although IsCarriedState accepts them: the item must be free or
// in a state from 16 up.
bool Tgk_Role::HasItem40333() const {
  bool held = false;
  ForEachEntry(Pages[2], [&](const InventoryEntry& e) {
    const uint8_t s = e.State & 0x7F;
    if (e.ItemId == 40333 && (s == 0 || s > 15)) held = true;
  });
  return held;
}

// The strict comparison keeps the lower index on equal levels. The code is index times 10 plus
// tens of level: index 3 at level 57 gives 35. Level 100 at index 2 gives 30, which stays unique
// because index 3 starts at 31, levels below 10 having returned 0.
uint8_t Tgk_Role::GetBestCommonSkillCode() const {
  int best = 0;
  for (int i = 1; i < 11; ++i)
    if (CommonSkills[i].Level > CommonSkills[best].Level) best = i;
  const int level = CommonSkills[best].Level;
  if (level < 10) return 0;
  return static_cast<uint8_t>(best * 10 + std::min(level, 100) / 10);
}

// Grades like GetEscortCondition, with -1 for an absent item. The difference is an item without a
// full value: here it answers 0, there 2.
int32_t Tgk_Role::GetItemWearLevel(uint16_t itemId) const {
  const InventoryEntry* e = FirstOfRanges(Pages[2], {{itemId, itemId}});
  if (e == nullptr) e = FirstOfRanges(Pages[4], {{itemId, itemId}});
  if (e == nullptr) return -1;
  const ItemRecord* r = RoleItemRecord(itemId);
  const uint8_t full = r != nullptr ? r->FullValue() : 0;
  if (full == 0) return 0;
  const float ratio = static_cast<float>(e->Extra) / static_cast<float>(full);
  if (ratio > 0.66f) return 0;
  if (ratio > 0.33f) return 1;
  return 2;
}

// Each carried entry weighs one piece, whatever its extra byte. Worn pieces are in WornSlots,
// outside the pages, and so are added separately. An item without a record weighs nothing.
int32_t Tgk_Role::GetCarriedWeight() const {
  const auto weight = [](uint16_t id) -> int32_t {
    const ItemRecord* r = RoleItemRecord(id);
    return r != nullptr ? r->Weight() : 0;
  };
  int32_t sum = 0;
  for (const InventoryPage& page : Pages)
    ForEachEntry(page, [&](const InventoryEntry& e) {
      if (e.ItemId != 0 && IsCarriedState(e.State)) sum += weight(e.ItemId);
    });
  for (const WornItemSlot& w : WornSlots)
    if (w.ItemId != 0) sum += weight(w.ItemId);
  return sum;
}
