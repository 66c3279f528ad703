// Wear and spoilage of carried pieces: the condition byte (the entry's extra
// byte) that the server lowers, pieces that break or rot, and failed
// deliveries when the lost piece was cargo.
#include <algorithm>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/role/role_entries.h"
#include "chars/role/role_item_lists.h"
#include "platform/errors.h"
#include "res/item_table.h"
#include "windows/gk_noteform.h"
#include "world/map/gk_gditemmanager.h"

namespace {

using role_lists::kEverlasting;

// Index 30000 is the last one accepted. A larger one throws before the table is read, so callers
// never get a reference past that limit.
const ItemRecord& WornOutRecord(uint16_t itemId) {
  const uint16_t index = ItemIndexOfId(itemId);
  if (index > 30000) throw RangeError("item index out of range");
  return ItemTable[index];
}

void WearNotice(const std::string& text, int kind) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

void WearChatLine(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->AddChatLine(text, 11, -1, true);
}

// The failure notice of page-3 delivery cargo, or null for other items.
const char* CargoNotice(uint16_t itemId) {
  if (InIdRanges(role_lists::kParcelCargo, itemId)) return "代送镖局包裹失败！";
  if (InIdRanges(role_lists::kEscortCargo, itemId)) return "保镖失败！";
  if (InIdRanges(role_lists::kLetterCargo, itemId)) return "代送驿站信件失败！";
  return nullptr;
}

// The zero id is what marks the entry as empty; its second key, extra byte and state keep their
// old values. The page count and the total must fall together, once for each lost piece, so the
// entry passed in has to be a filled one.
void RemoveWornOut(Tgk_Role& role, int page, InventoryEntry& e) {
  e.ItemId = 0;
  --role.Pages[page - 1].Count;
  --role.ItemCount;
}

// A page-5 piece is lost: escort protection fails, and the piece's own
// description goes to the notice line or the chat log by its record.
void LosePage5Piece(Tgk_Role& role, InventoryEntry& e) {
  // The id is copied first because the removal sets it to zero, while the cargo test and the
  // record lookup still need it.
  const uint16_t id = e.ItemId;
  RemoveWornOut(role, 5, e);
  if (InIdRanges(role_lists::kEscortProtection, id)) WearNotice("保护雇主失败！", 2);
  const ItemRecord& r = WornOutRecord(id);
  // Picture number 1 sends the description to the notice line and 2 to the chat log. With another
  // number the piece goes without a description.
  if (r.PictureNumber() == 1)
    WearNotice(r.Description(), 0);
  else if (r.PictureNumber() == 2)
    WearChatLine(r.Description());
}

// The state handling of the wear pass: false for an entry the pass leaves.
bool PrepareForWear(Tgk_Role& role, InventoryEntry& e) {
  // The top bit is kept apart from the state: 0x91 is read as 17 and becomes 0x80. States 16, 17
  // and 19 fall back to 0 here, while 20 and 21 stay as they are.
  switch (e.State & 0x7F) {
    case 0:
    case 21:
      return true;
    case 16:
    case 17:
      e.State &= 0x80;
      return true;
    case 19:
      // The dropped copy is looked up by id, second key and extra byte, so this must run before
      // the caller lowers the extra byte.
      if (GroundItems != nullptr) GroundItems->RemoveOwnDropped(e.ItemId, e.SecondKey, e.Extra);
      e.State &= 0x80;
      return true;
    case 20:
      // The quick slot is also matched by the old extra byte. The caller lowers the entry's own
      // byte afterwards, which keeps the two in step.
      role.DecrementQuickSlotExtra(e.ItemId, e.SecondKey, e.Extra);
      return true;
    default:
      return false;
  }
}

}  // namespace

// One pass takes one point from each piece that can wear on pages 3 to 5. On pages 3 and 4 a piece
// at 1 breaks and one at 0 is left alone, apart from the held case on page 3. Page 5 looks at no
// state and loses a piece at 0 as well as at 1.
void Tgk_Role::ApplyWear() {
  // Page 3: cargo tells a failed delivery instead of a broken piece.
  InventoryPage& p3 = Pages[2];
  for (int32_t i = 0; i < std::min(p3.Length, InventoryPage::Capacity); ++i) {
    InventoryEntry& e = p3.Entries[i];
    if (InIdRanges(role_lists::kWearExempt, e.ItemId) || e.Extra == kEverlasting ||
        role_lists::IsUnwornKind(WornOutRecord(e.ItemId).Kind()))
      continue;
    // This must be read before PrepareForWear, which turns state 16 into 0. A piece that was held
    // breaks at extra 0 too, not just at 1.
    const bool wasHeld = (e.State & 0x7F) == 16;
    if (!PrepareForWear(*this, e)) continue;
    if (e.Extra == 1 || (wasHeld && e.Extra == 0)) {
      const uint16_t id = e.ItemId;
      RemoveWornOut(*this, 3, e);
      const char* cargo = CargoNotice(id);
      WearNotice(cargo != nullptr ? std::string(cargo) : WornOutRecord(id).Name() + "损坏", 2);
    } else if (e.Extra > 0) {
      --e.Extra;
    }
  }
  InventoryPage& p4 = Pages[3];
  for (int32_t i = 0; i < std::min(p4.Length, InventoryPage::Capacity); ++i) {
    InventoryEntry& e = p4.Entries[i];
    if (e.ItemId == 0 || e.Extra == kEverlasting || !PrepareForWear(*this, e)) continue;
    if (e.Extra == 1) {
      const uint16_t id = e.ItemId;
      RemoveWornOut(*this, 4, e);
      WearNotice(WornOutRecord(id).Name() + "损坏", 2);
    } else if (e.Extra > 0) {
      --e.Extra;
    }
  }
  InventoryPage& p5 = Pages[4];
  for (int32_t i = 0; i < std::min(p5.Length, InventoryPage::Capacity); ++i) {
    InventoryEntry& e = p5.Entries[i];
    if (e.ItemId == 0 || e.Extra == kEverlasting) continue;
    // A value of 2 becomes 1 and the piece stays for one more pass; 1 or 0 loses it now.
    if (e.Extra > 1)
      --e.Extra;
    else
      LosePage5Piece(*this, e);
  }
}

// Changes at most one piece, the first whose id, second key and present condition all match. Worn
// slots are searched first, then the page of the item if that is 1 or 2. A next value of 0 means
// the piece breaks.
void Tgk_Role::SetPieceCondition(uint16_t itemId, uint16_t secondKey, uint8_t current, uint8_t next) {
  const ItemRecord& r = WornOutRecord(itemId);
  if (next >= 1 && next <= 5) {
    WearNotice(r.Name() + " 快要损坏", 1);
    WearChatLine(r.Name() + " 快要损坏");
  }
  bool found = false;
  for (WornItemSlot& w : WornSlots) {
    if (w.State == 18 || w.ItemId != itemId || w.SecondKey != secondKey || w.Extra != current) continue;
    if (next > 0)
      w.Extra = next;
    else
      w.ItemId = 0;
    found = true;
    break;
  }
  const int page = ItemPage(itemId);
  if (!found && (page == 1 || page == 2)) {
    InventoryPage& p = Pages[page - 1];
    for (int32_t i = 0; i < std::min(p.Length, InventoryPage::Capacity); ++i) {
      InventoryEntry& e = p.Entries[i];
      // On the pages only an entry in state 2 counts, with the top bit ignored.
      if (e.ItemId != itemId || e.SecondKey != secondKey || e.Extra != current || (e.State & 0x7F) != 2) continue;
      if (next > 0) {
        e.Extra = next;
      } else {
        EmptyCountedEntry(*this, p, e);
      }
      found = true;
      break;
    }
  }
  // What follows announces a break, so it needs both a matched piece and a next value of 0.
  if (!found || next != 0) return;
  WearNotice("!$*!" + r.Name() + "损坏", 2);
  WearChatLine(r.Name() + (CurrentFight != nullptr ? " 在战斗中损坏" : "损坏"));
  if (MapCharacters != nullptr) MapCharacters->OwnCharacter().ClearWornItem(r.EquipSlot());
  // The effects are refreshed after the slot has been cleared on the own character, and only for
  // equip slot 6 during a fight.
  if (CurrentFight != nullptr && r.EquipSlot() == 6) RefreshBattleEquipEffects(*CurrentFight);
}

void Tgk_Role::ApplySpoilage(uint32_t amount) {
  for (int page = 3; page <= 5; ++page) {
    InventoryPage& p = Pages[page - 1];
    for (int32_t i = 0; i < std::min(p.Length, InventoryPage::Capacity); ++i) {
      InventoryEntry& e = p.Entries[i];
      if (e.ItemId == 0 || e.Extra == kEverlasting) continue;
      if (page == 3 &&
          (InIdRanges(role_lists::kSpoilExempt, e.ItemId) || role_lists::IsUnwornKind(WornOutRecord(e.ItemId).Kind())))
        continue;
      // The amount is compared at full width before the narrowing. Extra 10 less 3 leaves 7, while
      // an amount of 10, or of 300, removes the piece.
      if (e.Extra > amount) {
        e.Extra = static_cast<uint8_t>(e.Extra - amount);
      } else if (page == 5) {
        LosePage5Piece(*this, e);
      } else {
        const uint16_t id = e.ItemId;
        RemoveWornOut(*this, page, e);
        WearNotice(WornOutRecord(id).Name() + "腐坏", 2);
      }
    }
  }
  // Compacting waits until the loops are done, so entries keep their indexes during the walk.
  CompactInventory();
  const bool rides = MapCharacters != nullptr && MapCharacters->OwnCharacter().Horse != nullptr;
  // The lower bound keeps the value above zero: 5 becomes 1, and 4 or less is left alone.
  if (rides && MountValue >= 5 && MountValue <= 9999999) MountValue -= 4;
}

void Tgk_Role::ApplyWearMessage(const std::string& body) {
  if (body.empty()) throw RangeError("wear message without its sub-code");
  const auto* p = reinterpret_cast<const uint8_t*>(body.data());
  switch (p[0]) {
    case 1:
      ApplyWear();
      return;
    case 2:
      RecoveryTick();
      return;
    case 3: {
      // Whole records apply in order; a piece shorter than a record ends the
      // message after them.
      for (size_t at = 1; at + 8 <= body.size(); at += 8) {
        // Both numbers arrive low byte first, so 01 02 00 00 gives 513. The top byte is made
        // unsigned before the shift, because a byte of 0x80 or more would not fit a signed int.
        const int32_t id = static_cast<int32_t>(p[at] | p[at + 1] << 8 | p[at + 2] << 16 | static_cast<uint32_t>(p[at + 3]) << 24);
        const uint32_t value = p[at + 4] | p[at + 5] << 8 | p[at + 6] << 16 | static_cast<uint32_t>(p[at + 7]) << 24;
        if (PlayerRoster == nullptr) return;
        if (Tgk_Player* player = PlayerRoster->GetById(id)) player->Value32 = value;
      }
      // A body of 17 bytes holds the sub-code and two records. With 20 bytes the same two are
      // applied and then this throws.
      if ((body.size() - 1) % 8 != 0) throw RangeError("player value records are 8 bytes");
      return;
    }
    default:
      return;
  }
}

// The bytes are the id, the second key, the present condition and the next one; anything after the
// sixth byte is ignored.
void Tgk_Role::ApplyConditionMessage(const std::string& body) {
  if (body.size() < 6) throw RangeError("condition message too short");
  const auto* p = reinterpret_cast<const uint8_t*>(body.data());
  SetPieceCondition(static_cast<uint16_t>(p[0] | p[1] << 8), static_cast<uint16_t>(p[2] | p[3] << 8), p[4], p[5]);
}

void Tgk_Role::ApplySpoilageMessage(const std::string& body) {
  if (body.size() < 8) throw RangeError("spoilage message too short");
  const auto* p = reinterpret_cast<const uint8_t*>(body.data());
  const int32_t amount = static_cast<int32_t>(p[4] | p[5] << 8 | p[6] << 16 | static_cast<uint32_t>(p[7]) << 24);
  // A negative amount would turn into a huge unsigned one below and spoil each piece that is not
  // exempt.
  if (amount < 0) throw RangeError("negative spoilage");
  ApplySpoilage(static_cast<uint32_t>(amount));
}
