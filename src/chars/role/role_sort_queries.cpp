// Small queries of the own role, the inventory sort and two small requests.
#include <algorithm>
#include <numeric>
#include <string>

#include "chars/gk_role.h"
#include "chars/role/role_item_lists.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_stagectrl.h"
#include "ui/choice_popup.h"

namespace {

// Answers questions about the inventory, craft skills and weapon records, sorts the four inventory
// pages and sends two small requests. The two quick bar counts share one loop over the item's page
// and differ only in the extra test they pass in. The sort reorders entries in place and then
// moves the quick slot references after them, since those refer to entries by index. Functions
// that need GameStage or GameSender do nothing, or return 0, while it is null.
uint16_t CountQuickBarEntries(const Tgk_Role& role, uint16_t itemId, auto&& alsoMatches) {
  const int page = ItemPage(itemId);
  if (page < 1 || page > 4) return 0;
  const InventoryPage& p = role.Pages[page - 1];
  uint16_t n = 0;
  for (int32_t i = 0; i < std::min(p.Length, InventoryPage::Capacity); ++i)
    if (p.Entries[i].ItemId == itemId && p.Entries[i].State == 20 && alsoMatches(p.Entries[i])) ++n;
  return n;
}

// Entry i gives way to entry j: i is empty or waits for its use answer, or
// j holds a smaller item.
bool InventorySortSwap(const InventoryEntry& i, const InventoryEntry& j) {
  return i.ItemId == 0 || i.State == 17 || (j.ItemId != 0 && j.ItemId < i.ItemId);
}

}  // namespace

uint16_t Tgk_Role::CountOnQuickBar(uint16_t itemId) const {
  return CountQuickBarEntries(*this, itemId, [](const InventoryEntry&) { return true; });
}

uint16_t Tgk_Role::CountOnQuickBarExact(uint16_t itemId, uint16_t secondKey, uint8_t extra) const {
  return CountQuickBarEntries(*this, itemId,
                              [&](const InventoryEntry& e) { return e.SecondKey == secondKey && e.Extra == extra; });
}

uint16_t Tgk_Role::GetCraftLevel(uint8_t category, uint8_t skill) const {
  for (const CraftSkillEntry& c : CraftSkills) {
    // With a category the first match is returned even at level 0; category 0 accepts any category
    // but passes over entries at level 0.
    if (category != 0 && c.Category == category && c.Skill == skill) return c.Level;
    if (category == 0 && c.Skill == skill && c.Level != 0) return c.Level;
  }
  return 0;
}

// Returns the index of the first match, or 255 for none. Unlike GetCraftLevel, category 0 here
// also finds an entry at level 0.
uint8_t Tgk_Role::FindCraftEntry(uint8_t category, uint8_t skill) const {
  for (uint8_t i = 0; i < 16; ++i)
    if (CraftSkills[i].Skill == skill && (category == 0 || CraftSkills[i].Category == category)) return i;
  return 255;
}

uint16_t Tgk_Role::SpentSpecialSkillPoints() const {
  return static_cast<uint16_t>(std::accumulate(std::begin(SpecialSkillPoints), std::end(SpecialSkillPoints), 0));
}

void Tgk_Role::SortInventory() {
  for (int page = 1; page <= 4; ++page) {
    InventoryPage& p = Pages[page - 1];
    const int32_t length = std::min(p.Length, InventoryPage::Capacity);
    // Where each entry stood before the sort, so the quick slots can follow.
    int32_t from[InventoryPage::Capacity];
    std::iota(from, from + length, 0);
    // Each place i is settled by comparing it with all later ones, and from is swapped alongside.
    // Ids 300, 0, 100 become 100, 300, 0 with from 2, 0, 1: empty entries end up last.
    for (int32_t i = 0; i < length; ++i)
      for (int32_t j = i + 1; j < length; ++j)
        if (InventorySortSwap(p.Entries[i], p.Entries[j])) {
          std::swap(p.Entries[i], p.Entries[j]);
          std::swap(from[i], from[j]);
        }
    // Two steps through indexes no entry has, so that a reference moved to a
    // place another shown entry has just left is not moved twice.
    constexpr int32_t kAside = InventoryPage::Capacity;
    const auto follow = [&](const InventoryEntry& e, int32_t oldIndex, int32_t newIndex) {
      // The item keys alone do not tell equal items apart, so the old index is part of the match.
      MoveQuickSlotReference(e.ItemId, e.SecondKey, e.Extra, oldIndex, newIndex);
      // The role's own slots follow even when a later shortcut page showed
      // the entry too.
      for (QuickItemSlot& q : QuickSlots)
        if (q.ItemId == e.ItemId && q.SecondKey == e.SecondKey && q.Extra == e.Extra && q.EntryIndex == oldIndex) {
          q.EntryIndex = static_cast<uint16_t>(newIndex);
          break;
        }
    };
    // Only entries in state 20 that really moved need following. If two equal items trade places 0
    // and 1, moving 1 to 0 directly would leave two references at 0, and the next move could take
    // the wrong one; here they first go to kAside + 0 and kAside + 1.
    for (int32_t i = 0; i < length; ++i)
      if (p.Entries[i].ItemId != 0 && p.Entries[i].State == 20 && from[i] != i) follow(p.Entries[i], from[i], kAside + i);
    for (int32_t i = 0; i < length; ++i)
      if (p.Entries[i].ItemId != 0 && p.Entries[i].State == 20 && from[i] != i) follow(p.Entries[i], kAside + i, i);
  }
}

void Tgk_Role::OfferWeaponAttributeChoice() {
  if (GameStage == nullptr) return;
  const WornItemSlot& weapon = WornSlots[5];
  // Records are searched from 1, and the first one matching the worn weapon's id and second key
  // ends the search whether or not the popup is shown.
  for (int r = 1; r <= 40; ++r) {
    const auto& rec = GameStage->WeaponAttributes[static_cast<size_t>(r)];
    if (rec.ItemId != weapon.ItemId || rec.Key != weapon.SecondKey) continue;
    // The popup needs an 11 at the head of either of the first two pairs and no ArtId set yet.
    if ((rec.Pairs[0][0] == 11 || rec.Pairs[1][0] == 11) && rec.ArtId == 0)
      ShowChoicePopupByKind(0, 23, std::to_string(rec.Key));
    return;
  }
}

int32_t CountSpecialItemRecords() {
  if (GameStage == nullptr) return 0;
  int32_t n = 0;
  // Covers records 1 to 20 only, half of the range the weapon search above goes through.
  for (int r = 1; r <= 20; ++r)
    if (GameStage->WeaponAttributes[static_cast<size_t>(r)].ItemId != 0) ++n;
  return n;
}

void Tgk_Role::SetLoadBonus(uint16_t value) { StoreAttribute(53, value); }

void Tgk_Role::OnCardExchangeAnswered(void* /*context*/, bool yes, int32_t requester) {
  if (GameSender == nullptr) return;
  // The answer goes out for yes and no alike; only a yes also sets the card mode and then asks for
  // the lottery cards.
  GameSender->SendCardExchangeAnswer(yes, requester);
  if (!yes) return;
  BallCardMode = 1;
  GameSender->SendLotteryCardRequest();
}

void SendItemUseOnCharacter(int32_t target, uint8_t code, uint8_t effect) {
  if (GameSender == nullptr) return;
  // Built from a list of characters because the second byte is zero, at which a plain C string
  // would end. The target follows low byte first, 7 bytes in all.
  std::string data{static_cast<char>(code), '\0', static_cast<char>(effect)};
  for (int i = 0; i < 4; ++i) data += static_cast<char>(static_cast<uint32_t>(target) >> (8 * i));
  GameSender->SendItemEffectCommand(data);
}
