// The quick item slots of the control bar and the 50 shortcut pages of the
// settings behind them: placing inventory entries on the bar, swapping and
// emptying slots, and finding an item's shortcut when it leaves the
// inventory.
#include <algorithm>
#include <utility>
#include <vector>

#include "chars/gk_role.h"
#include "platform/errors.h"
#include "res/item_rules.h"
#include "res/item_table.h"
#include "requests/gk_msgsender.h"
#include "stage/gk_gameset.h"
#include "ui/gk_cursor.h"
#include "windows/gk_controlform.h"
#include "windows/gk_itemform.h"

namespace {

constexpr int kPageCount = Tgk_GameSet::ShortcutPageCount;

// The settings' current shortcut page number (1 without settings).
int32_t ShownPage() {
  // A stored number outside 1..50 is read as page 1, so the result can be used as a page without
  // another check.
  if (GameSettings == nullptr) return 1;
  const int32_t n = GameSettings->ShortcutPageNumber;
  return n >= 1 && n <= kPageCount ? n : 1;
}

// Shortcut slot (page 1..50, slot 0..7) of the settings; null without them.
QuickItemSlot* ShortcutAt(int32_t page, int32_t slot) {
  // The pointer leads into the settings' own table, so writing through it changes the settings at
  // once. Pages count from 1 and slots from 0.
  if (GameSettings == nullptr || page < 1 || page > kPageCount || slot < 0 || slot > 7) return nullptr;
  return &GameSettings->ShortcutPageTable[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)];
}

// The control bar copies a page between the settings and the role's slots;
// without a bar (outside the game) the pages do not turn.
void SaveBarPage() {
  if (ControlBar != nullptr) ControlBar->SaveShortcutPage();
}
void LoadBarPage() {
  if (ControlBar != nullptr) ControlBar->LoadShortcutPage();
}
void TurnBarPage() {
  if (ControlBar != nullptr) ControlBar->NextShortcutPage();
}
// The page number must be set before the load, which copies the current page into the role's
// slots. False means that nothing was shown and the caller has to manage without the bar.
bool ShowBarPage(int32_t page) {
  if (GameSettings == nullptr || ControlBar == nullptr) return false;
  GameSettings->ShortcutPageNumber = static_cast<int16_t>(page);
  ControlBar->LoadShortcutPage();
  return true;
}

// Index 0 means an unknown item and gives kind 0. The upper bound guards the table access below
// it.
uint8_t KindOfItem(uint16_t itemId) {
  const uint16_t index = ItemIndexOfId(itemId);
  if (index == 0) return 0;
  if (index > 30000) throw RangeError("item index out of range");
  return ItemTable[index].Kind();
}

// Items shown on the bar by id, key and extra byte alone: one shortcut
// stands for all their entries.
bool ShownByItemAlone(uint16_t id) { return id == 16013 || id == 16016 || id == 16017 || id == 16020 || id == 58216; }

// Pages count from 1, and page 5 is refused because its items do not go on the bar. The index is
// checked against the capacity, not against the page's length.
InventoryEntry& PageEntry(Tgk_Role& role, int page, int32_t index) {
  if (page < 1 || page > 4) throw RangeError("quick slot page out of range");
  if (index < 0 || index >= InventoryPage::Capacity) throw RangeError("inventory index out of range");
  return role.Pages[page - 1].Entries[index];
}

void EmptyShortcut(QuickItemSlot& s) { s = QuickItemSlot{}; }

}  // namespace

// Copies the entry into the first empty slot, marks it with state 20 and mirrors the slot into the
// settings. When the shown page is full it moves to another page and tries again, so the bar may
// show a different page afterwards.
int Tgk_Role::PutOnQuickSlot(int page, int32_t index) {
  // Nothing placed answers 0 as well: the callers walk their entries and
  // never tell the two apart.
  InventoryEntry& e = PageEntry(*this, page, index);
  if (e.ItemId == 0) return 0;
  // Each turn visits one more page; page 50 then jumps once to a page with
  // a free shortcut. The bound keeps a bar that cannot turn from looping.
  for (int turn = 0; turn <= kPageCount + 1; ++turn) {
    for (int slot = 0; slot < 8; ++slot) {
      QuickItemSlot& q = QuickSlots[slot];
      // An id of 0 alone makes a slot free; other fields may still hold old values and are
      // overwritten below.
      if (q.ItemId != 0) continue;
      q.ItemId = e.ItemId;
      q.SecondKey = e.SecondKey;
      q.Extra = e.Extra;
      q.Active = 1;
      q.EntryIndex = static_cast<uint16_t>(index);
      if (page != 3)
        q.ToolFlag = 0;
      else if ((KindOfItem(e.ItemId) == 35 && e.ItemId != 45005) || e.ItemId == 48005)
        q.ToolFlag = 1;
      q.Page = static_cast<uint8_t>(ShownPage());
      // State 20 marks an entry as lying on the bar. ClearQuickSlot looks for this state when it
      // gives the entry back.
      e.State = 20;
      if (QuickItemSlot* s = ShortcutAt(ShownPage(), slot)) {
        // The whole slot is copied over, so the shortcut's own tool flag is saved first and put
        // back.
        const uint8_t tool = s->ToolFlag;
        *s = q;
        s->ToolFlag = tool;
      }
      return slot;
    }
    if (ControlBar == nullptr) return 0;
    if (ShownPage() < kPageCount) {
      TurnBarPage();
    } else {
      // Page 50 is the last, so the search goes over the settings from page 1. Without a free
      // shortcut anywhere the entry stays off the bar.
      int32_t freePage = 0, freeSlot = 0;
      if (!FindFreeShortcutSlot(freePage, freeSlot)) return 0;
      ShowBarPage(freePage);
    }
  }
  return 0;
}

// Unlike PutOnQuickSlot this writes to the given slot even when it is taken, and a slot outside
// 0..7 throws.
void Tgk_Role::SetQuickSlot(int slot, int page, int32_t index) {
  if (slot < 0 || slot > 7) throw RangeError("quick slot out of range");
  InventoryEntry& e = PageEntry(*this, page, index);
  QuickItemSlot& q = QuickSlots[slot];
  // The old item is released before its id, key and extra byte are overwritten, since they are
  // what finds it. It also comes before the new entry gets state 20: putting the same item on its
  // own slot again would otherwise release it.
  if (q.ItemId != 0) ReleaseItemState(q.ItemId, q.SecondKey, q.Extra, 20);
  q.ItemId = e.ItemId;
  q.SecondKey = e.SecondKey;
  q.Extra = e.Extra;
  q.Active = 1;
  QuickItemSlot* s = ShortcutAt(ShownPage(), slot);
  if (page != 3) {
    q.ToolFlag = 0;
  } else if (KindOfItem(e.ItemId) == 35 && e.ItemId != 45005) {
    q.ToolFlag = 1;
    q.EntryIndex = static_cast<uint16_t>(index);
  } else if (e.ItemId == 48036) {
    q.ToolFlag = 1;
    q.EntryIndex = static_cast<uint16_t>(index);
    // FindInShortcutPages compares the entry index for this item, so the settings need it as well.
    if (s != nullptr) s->EntryIndex = static_cast<uint16_t>(index);
  }
  q.Page = static_cast<uint8_t>(ShownPage());
  e.State = 20;
  // Copied field by field, which leaves the shortcut's tool flag and, apart from item 48036, its
  // entry index as they were.
  if (s != nullptr) {
    s->ItemId = q.ItemId;
    s->SecondKey = q.SecondKey;
    s->Extra = q.Extra;
    s->Active = q.Active;
    s->Page = q.Page;
  }
}

// Empties the role's slot and frees the inventory entry behind it. The settings are not written
// here; ClearShortcutSlot and FindInShortcutPages empty the shortcut themselves.
void Tgk_Role::ClearQuickSlot(int slot) {
  if (slot < 0 || slot > 7) return;
  QuickItemSlot& q = QuickSlots[slot];
  const uint16_t itemId = q.ItemId;
  q.ItemId = 0;
  bool released = false;
  if (q.ToolFlag != 0 && q.EntryIndex < InventoryPage::Capacity) {
    // A tool slot points at its entry; an entry moved away since is found by
    // its item instead.
    InventoryEntry& e = Pages[2].Entries[q.EntryIndex];
    // The index counts only while the entry is still marked as on the bar. Any other state leaves
    // the entry alone and falls back to the search by item.
    if (e.State == 20) {
      e.State = 0;
      released = true;
    }
  }
  if (!released) ReleaseItemState(itemId, q.SecondKey, q.Extra, 20);
  q.ToolFlag = 0;
  q.EntryIndex = 0;
  // Clearing the last used slot turns the page, so callers must not assume that the same page is
  // still shown.
  if (AllQuickSlotsEmpty()) TurnBarPage();
}

// Id 0 alone is not enough: a key, entry index or tool flag left behind still makes the slot count
// as used. The extra byte, active byte and page are ignored.
bool Tgk_Role::AllQuickSlotsEmpty() const {
  for (const QuickItemSlot& q : QuickSlots)
    if (q.ItemId != 0 || q.SecondKey != 0 || q.EntryIndex != 0 || q.ToolFlag != 0) return false;
  return true;
}

void Tgk_Role::SwapQuickSlots(int a, int b) {
  if (a < 0 || a > 7 || b < 0 || b > 7) return;
  if (QuickSlots[a].ToolFlag != 0 && GameCursor != nullptr && (GameCursor->QuickSlot == a || GameCursor->QuickSlot == b))
    GameCursor->CancelHeld();
  // Only the role's slots change places here; the shortcuts in the settings are not touched.
  std::swap(QuickSlots[a], QuickSlots[b]);
  QuickSlots[a].Page = QuickSlots[b].Page = static_cast<uint8_t>(ShownPage());
}

// The search runs first and already empties the matching shortcut. It answers with a page only if
// that shortcut was on the shown page; -1 means that nothing was found or that the other page was
// dealt with, so nothing is left to do.
void Tgk_Role::ClearQuickSlotOfItem(uint16_t itemId, uint16_t secondKey, uint8_t extra, int32_t index) {
  if (FindInShortcutPages(itemId, secondKey, extra, index) == -1) return;
  const bool byItem = itemId == 16013 || itemId == 16016 || itemId == 16017 || itemId == 16020 ||
                      itemId == 48036 || itemId == 58216;
  // These items are told apart by their entry. With two equal tools at entries 4 and 9, a call
  // with index 9 clears only the slot that points to 9. Tools must have their flag set as well.
  const bool tool = itemId >= 45001 && itemId <= 45999;
  const bool byEntry = tool || (itemId >= 54001 && itemId <= 54009);
  if (!byItem && !byEntry) return;
  for (int slot = 0; slot < 8; ++slot) {
    const QuickItemSlot& q = QuickSlots[slot];
    if (q.ItemId != itemId || q.SecondKey != secondKey || q.Extra != extra) continue;
    if (byEntry && (q.EntryIndex != index || (tool && q.ToolFlag == 0))) continue;
    ClearQuickSlot(slot);
    return;
  }
}

// Changes what it finds: the first matching shortcut is emptied. The page comes back only if it is
// the shown one, and the caller then has to clear the bar slot.
int32_t Tgk_Role::FindInShortcutPages(uint16_t itemId, uint16_t secondKey, uint8_t extra, int32_t index) {
  for (int32_t page = 1; page <= kPageCount; ++page)
    for (int32_t slot = 0; slot < 8; ++slot) {
      QuickItemSlot* s = ShortcutAt(page, slot);
      if (s == nullptr) return -1;
      if (s->ItemId != itemId || s->SecondKey != secondKey || s->Extra != extra) continue;
      // Other items must also match by entry index, so a shortcut of an equal item at another
      // entry is passed over.
      if (!ShownByItemAlone(itemId) && s->EntryIndex != index) continue;
      if (page == ShownPage()) {
        EmptyShortcut(*s);
        return page;
      }
      // Showing another page overwrites the role's slots, so the current ones are saved to the
      // settings first.
      SaveBarPage();
      if (ShowBarPage(page)) {
        ClearQuickSlot(slot);
        // The pointer refers to the settings, so it still names the right shortcut if clearing the
        // slot has turned the bar.
        EmptyShortcut(*s);
      } else {
        ClearShortcutSlot(page, slot);
      }
      return -1;
    }
  return -1;
}

// Searches the settings, not the bar, from page 1 slot 0 upward. The two outputs are written only
// on success.
bool Tgk_Role::FindFreeShortcutSlot(int32_t& page, int32_t& slot) const {
  for (int32_t p = 1; p <= kPageCount; ++p)
    for (int32_t i = 0; i < 8; ++i) {
      const QuickItemSlot* s = ShortcutAt(p, i);
      if (s == nullptr) return false;
      if (s->ItemId == 0) {
        page = p;
        slot = i;
        return true;
      }
    }
  return false;
}

void Tgk_Role::ClearShortcutSlot(int32_t page, int32_t slot) {
  QuickItemSlot* s = ShortcutAt(page, slot);
  if (s == nullptr) return;
  // A copy is needed because emptying the shortcut wipes the id, key and extra byte that the
  // release below uses.
  const QuickItemSlot shown = *s;
  // RefillFromShortcuts reads this afterwards to return to the page of the last emptied shortcut.
  RefillReturnPage = shown.Page;
  const uint8_t tool = s->ToolFlag;
  EmptyShortcut(*s);
  s->ToolFlag = tool;
  // On the shown page the role's slot has to go too, and ClearQuickSlot then frees the entry.
  // Elsewhere no role slot shows the item, so the entry is released directly.
  if (page == ShownPage())
    ClearQuickSlot(slot);
  else
    ReleaseItemState(shown.ItemId, shown.SecondKey, shown.Extra, 20);
}

// Empties up to count shortcuts of the item, lowest page and slot first.
void Tgk_Role::RemoveFromShortcutPages(uint16_t itemId, int32_t count) {
  if (GameSettings == nullptr || count <= 0) return;
  // The walk below loads page after page into the role's slots, so the current ones are saved
  // before it starts.
  SaveBarPage();
  const bool bySelection = ItemSpecialKind(itemId) == 1;
  int32_t matched = 0;
  for (int32_t page = 1; page <= kPageCount; ++page) {
    ShowBarPage(page);
    // 255 lies outside the slots 0..7, so the cursor no longer names a slot of the page that was
    // just replaced.
    if (GameCursor != nullptr) GameCursor->QuickSlot = 255;
    for (int32_t slot = 0; slot < 8; ++slot) {
      // Not null here: the settings were checked at the start, and both loops stay within the
      // valid pages and slots.
      const QuickItemSlot* s = ShortcutAt(page, slot);
      if (s->ItemId != itemId) continue;
      // Such items differ per entry: only the one selected in the inventory
      // window is meant.
      if (bySelection && (InventoryWindow == nullptr || InventoryWindow->SelectedItemId != s->ItemId ||
                          InventoryWindow->SelectedSecondKey != s->SecondKey ||
                          InventoryWindow->SelectedExtra != s->Extra))
        continue;
      ClearShortcutSlot(page, slot);
      // With a count of 1 the walk ends at the first match, after the bar is loaded again.
      if (++matched >= count) {
        LoadBarPage();
        return;
      }
    }
  }
}

// A plain wipe: unlike ClearQuickSlot it releases no inventory entry and never turns the page.
void Tgk_Role::ResetQuickSlot(int slot) {
  if (slot < 0 || slot > 7) return;
  QuickSlots[slot] = QuickItemSlot{};
}

bool Tgk_Role::RefillEssence() { return RefillFromShortcuts(true); }

bool Tgk_Role::RefillSpirit() { return RefillFromShortcuts(false); }

// Walks all shortcut pages in order, collects items until the value would overfill, empties their
// shortcuts, then sends one use request per group. False means that nothing suitable was found or,
// for essence, that Attr51 was already above 14.
bool Tgk_Role::RefillFromShortcuts(bool essence) {
  if (essence && Attr51 > 14) return false;
  // The amount the item restores of the value: essence is effect kind 22
  // among the first two effects, spirit kind 26 among all three.
  const auto amount = [essence](uint16_t id, int32_t& restores) {
    const ItemRecord* r = RoleItemRecord(id);
    if (r == nullptr) return false;
    // The first matching effect decides; a second one of the same kind is not added.
    for (int i = 0; i < (essence ? 2 : 3); ++i)
      if (r->EffectCode(i) == (essence ? 22 : 26)) {
        restores = r->EffectValue(i);
        return true;
      }
    return false;
  };
  struct Use {
    uint16_t id, key;
    uint8_t extra;
    int32_t count;
  };
  std::vector<Use> uses;
  // A slot joins the first request of its item when that request has the
  // slot's extra byte (the second key does not matter) and counts one more;
  // otherwise it starts a request counting the slot's active byte. The
  // first item, taken although it overfills, counts one.
  const auto take = [&uses](const QuickItemSlot& s, bool first) {
    for (Use& u : uses)
      if (u.id == s.ItemId) {
        if (u.extra != s.Extra) break;
        ++u.count;
        return;
      }
    uses.push_back(Use{s.ItemId, s.SecondKey, s.Extra, first ? 1 : s.Active});
  };
  // The sums are kept in 64 bits, so adding up many items cannot overflow.
  const int64_t value = essence ? Essence : Spirit;
  const int64_t max = essence ? EssenceMax : SpiritMax;
  int64_t restored = 0;
  int32_t taken = 0;
  bool stop = false;
  for (int32_t page = 1; page <= kPageCount && !stop; ++page)
    for (int32_t slot = 0; slot < 8; ++slot) {
      const QuickItemSlot* s = ShortcutAt(page, slot);
      if (s == nullptr) {
        stop = true;
        break;
      }
      int32_t restores = 0;
      if (s->ItemId == 0 || !amount(s->ItemId, restores)) continue;
      restored += restores;
      // With 900 of 1000 and items restoring 40 each, two are taken, as a third would reach 1020.
      // Essence is also limited by Attr51: at 12 two items pass, at 14 only the single first one
      // does.
      if (value + restored > max || (essence && Attr51 + taken > 13)) {
        if (taken == 0) {
          // The slot is recorded before its shortcut is cleared, because the pointer refers to the
          // shortcut that gets emptied.
          take(*s, true);
          ClearShortcutSlot(page, slot);
          if (essence) EssenceUpdateSkips = 1;
        }
        stop = true;
        break;
      }
      ++taken;
      if (essence) ++EssenceUpdateSkips;
      take(*s, false);
      ClearShortcutSlot(page, slot);
    }
  // The count is sent as one byte, so it is capped at 255 instead of wrapping.
  for (const Use& u : uses)
    if (GameSender != nullptr) GameSender->SendUseItem(u.id, u.key, u.extra, static_cast<uint8_t>(std::min(u.count, 255)), 0);
  if (uses.empty()) return false;
  // The page was noted by ClearShortcutSlot. Clearing slots may have turned the bar in the
  // meantime, so that page is shown again.
  if (RefillReturnPage >= 1 && RefillReturnPage <= kPageCount) ShowBarPage(RefillReturnPage);
  if (AllQuickSlotsEmpty()) TurnBarPage();
  return true;
}

// Reloads a tool slot from the page 3 entry it points at, for when that entry's contents have
// changed. Slots without the tool flag have no such link and stay as they are.
void Tgk_Role::RefreshQuickSlot(uint8_t slot) {
  if (slot > 7) return;
  QuickItemSlot& q = QuickSlots[slot];
  if (q.ToolFlag == 0) return;
  if (q.EntryIndex >= InventoryPage::Capacity) throw RangeError("inventory index out of range");
  InventoryEntry& e = Pages[2].Entries[q.EntryIndex];
  q.ItemId = e.ItemId;
  q.SecondKey = e.SecondKey;
  q.Extra = e.Extra;
  q.Active = 1;
  e.State = 20;
}

// The caller passes the extra byte from before the use. Every matching slot is lowered, not just
// the first: 5 becomes 4, while 1 becomes 0 and also clears the id, which frees the slot.
void Tgk_Role::DecrementQuickSlotExtra(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  for (QuickItemSlot& q : QuickSlots) {
    if (q.ItemId != itemId || q.SecondKey != secondKey || q.Extra != extra) continue;
    if (q.Extra == 1) q.ItemId = 0;
    --q.Extra;
  }
}

// Writes to the settings first and then reloads the bar, so the new item appears if its page is
// the shown one. No inventory entry is marked with state 20 here.
void AddToShortcutBar(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  if (OwnRole == nullptr) return;
  int32_t page = 0, slot = 0;
  if (!OwnRole->FindFreeShortcutSlot(page, slot)) return;
  QuickItemSlot* s = ShortcutAt(page, slot);
  // Not null, because the search has just reached this same shortcut.
  s->ItemId = itemId;
  s->SecondKey = secondKey;
  s->Extra = extra;
  LoadBarPage();
}

// Only the first shortcut of the item goes, and no inventory entry is released. The reload keeps
// the bar in step with the settings.
void RemoveShortcutItem(uint16_t itemId) {
  for (int32_t page = 1; page <= kPageCount; ++page)
    for (int32_t slot = 0; slot < 8; ++slot) {
      QuickItemSlot* s = ShortcutAt(page, slot);
      if (s == nullptr) return;
      if (s->ItemId != itemId) continue;
      EmptyShortcut(*s);
      LoadBarPage();
      return;
    }
}

// Goes through RemoveFromShortcutPages for each used shortcut, so the inventory entries are
// released as well. An item of special kind 1 goes only if it is the one selected in the inventory
// window.
void EmptyShortcutPages() {
  if (OwnRole == nullptr) return;
  for (int32_t page = 1; page <= kPageCount; ++page)
    for (int32_t slot = 0; slot < 8; ++slot) {
      const QuickItemSlot* s = ShortcutAt(page, slot);
      if (s == nullptr) return;
      if (s->ItemId != 0) OwnRole->RemoveFromShortcutPages(s->ItemId, 1);
    }
}
