// The nine worn slots: putting pieces on and taking them off, the server's
// confirmations, and the rules a running battle, a tournament or a faction
// contest adds.
#include <algorithm>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/role/role_entries.h"
#include "chars/role/role_item_lists.h"
#include "features/arts/qel_highlevelskill.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/item_table.h"
#include "ui/game_tick.h"
#include "windows/gk_commandform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

// A worn slot holds this state from the moment Equip sends the request until ConfirmWornSlot
// resets it. RemoveItem tests for the same number, so the two must change together.
constexpr uint8_t kChangeSent = 18;

// Without a running fight this is false, as are the two tests below, so the battle rules drop out
// outside battle.
bool AttributeEffectRunning() {
  return CurrentFight != nullptr && std::ranges::find(CurrentFight->EffectRunning, 1) != std::end(CurrentFight->EffectRunning);
}

bool PuppetRunning() { return CurrentFight != nullptr && CurrentFight->PuppetActive != 0; }

bool FightOfKind(std::initializer_list<uint8_t> kinds) {
  return CurrentFight != nullptr && std::ranges::find(kinds, CurrentFight->BattleKind) != kinds.end();
}

// Throws for an index above 30000 rather than reading past the intended part of the table. The
// result refers into ItemTable itself and is not a copy.
const ItemRecord& EquipRecord(uint16_t itemId) {
  const uint16_t index = ItemIndexOfId(itemId);
  if (index > 30000) throw RangeError("item index out of range");
  return ItemTable[index];
}

// Changes only the figure on the map; the caller has to update WornSlots itself.
void ShowOwnFigureCleared(int32_t category) {
  if (MapCharacters != nullptr) MapCharacters->OwnCharacter().ClearWornItem(category);
}

void RecalcAdvancedSkills(uint8_t equipFlag) {
  if (AdvancedSkillState == nullptr) return;
  AdvancedSkillState->RecalcEquipStats(equipFlag);
  AdvancedSkillState->RecalcIceStats(0);
}

}  // namespace

// An id without a table index gives -1, which can never equal a slot number from 1 to 9, so Equip
// turns such items away without a separate test.
int Tgk_Role::ItemEquipSlot(uint16_t itemId) {
  const uint16_t index = ItemIndexOfId(itemId);
  if (index == 0) return -1;
  return EquipRecord(itemId).EquipSlot();
}

bool Tgk_Role::IsFactionEquipment(uint16_t itemId) {
  return std::ranges::find(role_lists::kFactionEquipment, itemId) != std::end(role_lists::kFactionEquipment);
}

bool Tgk_Role::IsTournamentBannedItem(uint16_t itemId) { return InIdRanges(role_lists::kTournamentBanned, itemId); }

// The ban depends on the player's own faction: members of the listed factions may use only faction
// equipment, while for others this is always false.
bool Tgk_Role::IsBannedInFactionContest(uint16_t itemId) const {
  return std::ranges::find(role_lists::kContestFactions, GetFactionId()) != std::end(role_lists::kContestFactions) &&
         !IsFactionEquipment(itemId);
}

// The change is shown at once, before the server answers. The new piece waits in the worn slot in
// state 18 and a replaced piece waits in the page entry it came from; ConfirmWornSlot and
// ConfirmTakeOff settle them separately.
void Tgk_Role::Equip(int slot, int page, int32_t index) {
  const uint32_t now = GetGameTick();
  if (now - LastEquipTick < 500) return;
  // The tick is stored before the other tests, so a refused attempt also starts the wait of 500
  // ticks.
  LastEquipTick = now;
  if ((page != 1 && page != 2) || slot < 1 || slot > 9 || index < 0 || index >= InventoryPage::Capacity) return;
  InventoryEntry& e = Pages[page - 1].Entries[index];
  const uint16_t id = e.ItemId;
  // Only bits 2 to 7 of the key are tested. Key 3 leaves 0 and the gun is refused as unloaded; key
  // 4 passes.
  if (InIdRanges(role_lists::kGuns, id) && (e.SecondKey & 0xFC) == 0) {
    LogNotice("这把枪尚未装填子弹 无法装备");
    return;
  }
  if (page == 1 && AttributeEffectRunning()) {
    LogNotice("属性武器效果尚未结束,无法卸下此装备");
    return;
  }
  if (PuppetRunning()) {
    LogNotice("绝学泥偶效用仍在,不得使用此指令");
    return;
  }
  // Only entries in state 0 may be put on, so a piece with an unanswered change cannot be sent
  // twice.
  if ((e.State & 0x7F) != 0 || id == 0) return;
  // The thousands of the id must equal the tier of the art being created: 16013 / 1000 is 16.
  // Without a command bar the tier counts as 0.
  if (slot == 6 && FightOfKind({9}) && id / 1000 != (CommandBar != nullptr ? CommandBar->OwnArtTier : 0)) {
    LogNotice("自创武功时只能换同性质武器");
    return;
  }
  const uint16_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
  // The ban holds in two kinds of battle and also on two maps, where it applies even outside a
  // fight.
  if (IsTournamentBannedItem(id) && (FightOfKind({6, 18}) || map == 64 || map == 1744)) {
    LogNotice("武林大会中无法使用此装备");
    return;
  }
  if (FightOfKind({10}) && (IsTournamentBannedItem(id) || IsBannedInFactionContest(id))) {
    LogNotice("门派竞技中无法使用此装备");
    return;
  }
  if (ItemEquipSlot(id) != slot) return;
  if (!MeetsItemRequirements(id)) {
    LogNotice("条件不足，无法装备");
    return;
  }
  WornItemSlot& worn = WornSlots[slot - 1];
  // A second change of the slot has to wait for the first answer. The id is tested too, because
  // Unequip clears only the id and leaves the old state behind.
  if (worn.ItemId != 0 && worn.State == kChangeSent) return;
  // Tested before anything is altered, so without a sender the pages and worn slots stay as they
  // were.
  if (GameSender == nullptr) return;
  // An occupied slot is emptied on the server first, then filled: the take-off has to go out
  // before the put-on.
  if (worn.ItemId != 0) GameSender->SendUnequip(static_cast<uint8_t>(slot));
  GameSender->SendEquip(static_cast<uint8_t>(slot), id, e.SecondKey, e.Extra);
  // The copy is needed because the next line overwrites the slot, and the old piece still has to
  // go into the entry.
  const WornItemSlot old = worn;
  worn = WornItemSlot{id, e.SecondKey, e.Extra, kChangeSent};
  if (old.ItemId != 0) {
    // The entry keeps the piece that came off until the take-off is confirmed.
    e = InventoryEntry{old.ItemId, old.SecondKey, old.Extra, 1, 2, 0};
  } else {
    // Nothing came off, so the page really loses an item and both counts fall. In the swap above
    // one item replaces another and the counts stay.
    e = InventoryEntry{};
    e.Filled = 1;
    --Pages[page - 1].Count;
    --ItemCount;
  }
  if (CurrentFight != nullptr && slot == 6) RefreshBattleEquipEffects(*CurrentFight);
}

void Tgk_Role::Unequip(int slot) {
  if (slot < 1 || slot > 9) return;
  WornItemSlot& worn = WornSlots[slot - 1];
  if (InIdRanges(role_lists::kAttributeWeapons, worn.ItemId) && AttributeEffectRunning()) {
    LogNotice("属性武器效果尚未结束,无法卸下此装备");
    return;
  }
  if (PuppetRunning()) {
    LogNotice("绝学泥偶效用仍在,不得使用此指令");
    return;
  }
  if (worn.ItemId == 0 || worn.State == kChangeSent) return;
  // In battle kind 10 a member of a contest faction may take off only the weapon, slot 6.
  if (FightOfKind({10}) && slot != 6 &&
      std::ranges::find(role_lists::kContestFactions, GetFactionId()) != std::end(role_lists::kContestFactions)) {
    LogNotice("门派竞技中无法卸下此装备");
    return;
  }
  // During battle kind 9 the weapon comes off only at tier 18; a missing command bar counts as a
  // refusal.
  if (slot == 6 && FightOfKind({9}) && (CommandBar == nullptr || CommandBar->OwnArtTier != 18)) {
    LogNotice("自创武功时不能卸下武器");
    return;
  }
  // With no room in the pages the piece still comes off; the server's next
  // item list shows it again.
  if (GameSender == nullptr) return;
  GameSender->SendUnequip(static_cast<uint8_t>(slot));
  // Copied first because the id is cleared before AddItem needs it.
  const WornItemSlot piece = worn;
  worn.ItemId = 0;
  // State 2 marks the piece as coming off; ConfirmTakeOff looks for that state.
  AddItem(piece.ItemId, piece.SecondKey, piece.Extra, 2);
  if (CurrentFight != nullptr && slot == 6) RefreshBattleEquipEffects(*CurrentFight);
}

// For a piece that is already settled: the slot gets state 0 at once and one identical entry in
// state 0 leaves the pages. No request is sent.
void Tgk_Role::PutOnWornSlot(uint16_t itemId, uint16_t secondKey, int slot, uint8_t extra) {
  if (itemId == 0 || slot < 1 || slot > 9) return;
  WornSlots[slot - 1] = WornItemSlot{itemId, secondKey, extra, 0};
  RemoveItem(itemId, secondKey, 0, extra);
}

void Tgk_Role::ConfirmWornSlot(int slot, uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  if (slot < 1 || slot > 9) return;
  WornItemSlot& worn = WornSlots[slot - 1];
  // Id, key and extra byte must all agree, so a late answer about another piece does not settle
  // the current change.
  if (worn.ItemId == itemId && worn.SecondKey == secondKey && worn.Extra == extra) {
    worn.State = 0;
    RecalcAdvancedSkills(0);
    return;
  }
  // Counter weapons: the server may confirm with a renewed key and extra byte
  // when the counter reached 1000.
  if (worn.ItemId != itemId || ItemSpecialKind(itemId) != 1) return;
  // The same test as in RemoveItem: worn key 7 with extra 232 gives 1000, so the renewed values
  // are accepted. With any other counter a differing key is ignored and the slot stays pending.
  const int32_t counter = (worn.SecondKey & 3) * 256 + worn.Extra;
  if ((worn.SecondKey != 3 && counter == 1000) || worn.SecondKey == 1000) {
    worn.State = 0;
    worn.SecondKey = secondKey;
    worn.Extra = extra;
  }
}

// Undoes a pending put-on. The slot is emptied before the piece returns to the pages in state 0,
// and only the first match is treated, so one answer returns one piece.
void Tgk_Role::ReturnPendingWorn(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  for (WornItemSlot& worn : WornSlots)
    if (worn.State == kChangeSent && worn.ItemId == itemId && worn.SecondKey == secondKey && worn.Extra == extra) {
      worn = WornItemSlot{};
      AddItem(itemId, secondKey, extra, 0);
      return;
    }
}

// The entry is found by the slot its item belongs to, not by its id, because the caller knows only
// the slot. The first match wins, page 1 before page 2, and its value flag is cleared with the
// state.
void Tgk_Role::ReleaseEquipSlotState(int slot, uint8_t state) {
  for (int page = 1; page <= 2; ++page) {
    InventoryPage& p = Pages[page - 1];
    for (int32_t i = 0; i < std::min(p.Length, InventoryPage::Capacity); ++i) {
      InventoryEntry& e = p.Entries[i];
      if (e.ItemId != 0 && (e.State & 0x7F) == state && ItemEquipSlot(e.ItemId) == slot) {
        e.State = 0;
        return;
      }
    }
  }
}

// State 2 is the one Equip and Unequip give a piece that is coming off. The skill figures are
// recalculated even when no such entry is found.
void Tgk_Role::ConfirmTakeOff(int slot) {
  ReleaseEquipSlotState(slot, 2);
  RecalcAdvancedSkills(1);
}

// Codes 10 to 13 name groups and 21 to 29 a single slot, so 24 means slot 4; other codes do
// nothing. No request is sent from here, and pieces taken off go to the pages in state 0.
void Tgk_Role::TakeOffByCode(int code) {
  const auto takeOff = [this](int slot) {
    const WornItemSlot piece = WornSlots[slot - 1];
    WornSlots[slot - 1] = WornItemSlot{};
    if (piece.ItemId != 0) AddItem(piece.ItemId, piece.SecondKey, piece.Extra, 0);
  };
  if (code == 10) {
    // Slots 5 and 6 keep their pieces.
    for (int slot = 1; slot <= 9; ++slot)
      if (slot != 5 && slot != 6) takeOff(slot);
    if (MapCharacters != nullptr) MapCharacters->OwnCharacter().ClearWornItems();
  } else if (code == 11) {
    RemoveFactionEquipment();
  } else if (code == 12) {
    // The weapons are the first kFactionWeaponCount entries of the faction list, so the search
    // stops there and other faction pieces do not match.
    const uint16_t weapon = WornSlots[5].ItemId;
    if (std::find(role_lists::kFactionEquipment, role_lists::kFactionEquipment + role_lists::kFactionWeaponCount,
                  weapon) != role_lists::kFactionEquipment + role_lists::kFactionWeaponCount) {
      // The weapon goes to the pages first, and RemoveFactionWeapons below then deletes it there.
      // In the reverse order it would be left in the pages.
      takeOff(6);
      ShowOwnFigureCleared(6);
    }
    RemoveFactionWeapons();
  } else if (code == 13) {
    takeOff(6);
    ShowOwnFigureCleared(6);
  } else if (code >= 21 && code <= 29) {
    takeOff(code - 20);
    // Only slots 1, 3 and 6 are cleared on the figure.
    if (code == 21 || code == 23 || code == 26) ShowOwnFigureCleared(code - 20);
  }
}

// Unlike Unequip this does not put the piece into the pages; it only empties the slot and returns
// 1. A piece that differs in key or extra byte, or has a change pending, gives 0.
int Tgk_Role::UnequipItem(uint16_t itemId, uint16_t secondKey, uint8_t extra) {
  const int slot = ItemEquipSlot(itemId);
  if (slot < 1 || slot > 9) return 0;
  WornItemSlot& worn = WornSlots[slot - 1];
  if (worn.ItemId != itemId || worn.SecondKey != secondKey || worn.Extra != extra || worn.State == kChangeSent)
    return 0;
  if (GameSender != nullptr) GameSender->SendUnequip(static_cast<uint8_t>(slot));
  worn.ItemId = 0;
  return 1;
}

void Tgk_Role::RemoveFactionWeapons() {
  InventoryPage& p = Pages[0];
  const auto* first = role_lists::kFactionEquipment;
  const auto* last = first + role_lists::kFactionWeaponCount;
  for (int32_t i = 0; i < std::min(p.Length, InventoryPage::Capacity); ++i) {
    InventoryEntry& e = p.Entries[i];
    if (e.ItemId == 0 || std::find(first, last, e.ItemId) == last) continue;
    // The shortcut has to go first, since EmptyCountedEntry wipes the id, key and extra byte
    // needed to find it.
    if (e.State == 20) ClearQuickSlotOfItem(e.ItemId, e.SecondKey, e.Extra, i);
    EmptyCountedEntry(*this, p, e);
  }
}

void Tgk_Role::RemoveFactionEquipment() {
  for (int page : {2, 1}) {
    InventoryPage& p = Pages[page - 1];
    for (int32_t i = 0; i < std::min(p.Length, InventoryPage::Capacity); ++i) {
      InventoryEntry& e = p.Entries[i];
      if (e.ItemId == 0 || !IsFactionEquipment(e.ItemId)) continue;
      EmptyCountedEntry(*this, p, e);
    }
  }
  // Worn faction pieces are deleted outright and do not pass through the pages, which were already
  // swept above.
  for (WornItemSlot& worn : WornSlots)
    if (worn.ItemId != 0 && IsFactionEquipment(worn.ItemId)) worn = WornItemSlot{};
}

// The firearm and the kite wear out in use: the server names the piece that
// replaces them, or none.
static void ReplaceWornTool(Tgk_Role& role, int slot, const WornItemSlot& old, uint16_t newId, uint16_t newKey,
                            uint8_t newExtra, const char* brokenNotice) {
  // The used-up piece is gone for good: clear the slot itself rather than
  // returning the piece and then removing an identical one, which would take
  // a spare when the pages had no room. A piece named but not worn is taken
  // from the pages.
  WornItemSlot& worn = role.WornSlots[slot - 1];
  if (worn.ItemId == old.ItemId && worn.SecondKey == old.SecondKey && worn.Extra == old.Extra)
    worn = WornItemSlot{};
  else if (old.ItemId != 0)
    role.RemoveItem(old.ItemId, old.SecondKey, 0, old.Extra);
  Tgk_Man* own = MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr;
  if (own != nullptr) own->ClearWornItem(slot);
  // A new id of 0 means there is no replacement, and the slot stays empty with the notice shown.
  if (newId != 0) {
    role.WornSlots[slot - 1] = WornItemSlot{newId, newKey, newExtra, 0};
    // SetWornItem takes the extra byte before the key, the reverse of WornItemSlot.
    if (own != nullptr) own->SetWornItem(slot, newId, newExtra, newKey);
    return;
  }
  LogNotice(brokenNotice);
}

// The message is ten bytes, numbers low byte first: old id, key and extra byte in 0 to 4, the new
// ones in 5 to 9. Bytes 0x34 0x12 read as 0x1234.
void Tgk_Role::ReplaceWornFirearm(const std::string& payload) {
  if (payload.size() < 10) throw RangeError("firearm message too short");
  const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
  const uint16_t newId = static_cast<uint16_t>(p[5] | p[6] << 8);
  const uint16_t newKey = static_cast<uint16_t>(p[7] | p[8] << 8);
  const WornItemSlot old{static_cast<uint16_t>(p[0] | p[1] << 8), static_cast<uint16_t>(p[2] | p[3] << 8), p[4], 0};
  ReplaceWornTool(*this, 6, old, newId, newKey, p[9], "火枪已损坏");
}

void Tgk_Role::ReplaceWornKite(const std::string& payload) {
  if (payload.empty()) throw RangeError("kite message too short");
  const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
  // A single zero byte says the kite is gone. Any other message needs five bytes: id, key and
  // extra byte of the new one.
  if (payload.size() == 1 && p[0] == 0) {
    // The message does not name the old kite, so the piece in slot 3 is taken as the old one. It
    // is passed as a copy because the callee clears that very slot while holding old by reference.
    ReplaceWornTool(*this, 3, WornItemSlot(WornSlots[2]), 0, 0, 0, "风筝已损坏");
    return;
  }
  if (payload.size() < 5) throw RangeError("kite message too short");
  ReplaceWornTool(*this, 3, WornItemSlot(WornSlots[2]), static_cast<uint16_t>(p[0] | p[1] << 8), static_cast<uint16_t>(p[2] | p[3] << 8), p[4],
                  "风筝已损坏");
}

// Changes one piece only: the worn weapon if it matches, otherwise the first matching entry.
// Identical spares keep their key, and the state of the entry is neither tested nor changed.
void Tgk_Role::SetItemSecondKey(uint16_t itemId, uint16_t secondKey, uint16_t newKey, uint8_t extra) {
  // Worn slot 6 holds the weapon.
  WornItemSlot& weapon = WornSlots[5];
  if (weapon.ItemId == itemId && weapon.SecondKey == secondKey && weapon.Extra == extra) {
    weapon.SecondKey = newKey;
    return;
  }
  const int page = ItemPage(itemId);
  if (page < 1 || page > 5) return;
  InventoryPage& p = Pages[page - 1];
  for (int32_t i = 0; i < std::min(p.Length, InventoryPage::Capacity); ++i) {
    InventoryEntry& e = p.Entries[i];
    if (e.ItemId == itemId && e.SecondKey == secondKey && e.Extra == extra) {
      e.SecondKey = newKey;
      return;
    }
  }
}
