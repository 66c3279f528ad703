// The items an act uses: the hidden weapon an art throws and how many, the
// ultimate arts the held weapon allows, and the return of prepared items
// when the player cancels.
#include "battle/bx.h"
#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_rules.h"
#include "chars/gk_role.h"
#include "res/item_table.h"
#include "windows/gk_noteform.h"

namespace {

// Both bounds are included, for item ids here and for item kinds in ReturnPreparedItems.
bool AmmoIn(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// The hidden-weapon item an art needs; 0 when any plain one will do.
int32_t NeededAmmo(int32_t art) {
  // A result of 0 sends FindHiddenWeaponAmmo down its plain-item branch, so it must stay free of
  // real item ids.
  switch (art) {
    case 1331: case 1337: return 33814;
    case 2509: return 16016;
    case 3309: return 16013;
    case 3607: case 3613: case 3616: return 16020;
    case 3833: return 16017;
    case 3941: return 16050;
    case 3942: return 16051;
    default: return 0;
  }
}

bool PlainAmmo(int32_t item) {
  // The gaps at 16013, 16016, 16017 and 16020 are the items NeededAmmo ties to particular arts.
  // Letting them in here would allow an ordinary throw to use them up.
  return AmmoIn(item, 16001, 16012) || item == 16014 || item == 16015 || item == 16018 || item == 16019 ||
         AmmoIn(item, 16021, 16032);
}

const ItemRecord& AmmoRecord(uint16_t item) { return ItemTable[ItemIndexOfId(item)]; }

// The role's hidden-weapon skill: the level of its last basic skill (基本暗器).
int32_t HiddenWeaponSkill(const Tgk_Role& role) { return role.BasicSkills[14].Level; }

// The role's hidden-weapon skill reaches the item's requirement.
bool SkillFits(const Tgk_Role& role, uint16_t item) {
  return AmmoRecord(item).RequiredAmount() <= HiddenWeaponSkill(role);
}

// The role knows the art the item asks for at its level (an item of art
// 3607 also takes art 3616).
bool ArtFits(const Tgk_Role& role, uint16_t item) {
  const ItemRecord& r = AmmoRecord(item);
  const uint16_t need = r.RequiredArt();
  if (need == 0) return true;
  const uint16_t level = r.RequiredArtLevel();
  // The extra test against 0 matters when the item asks for level 0: a role that does not know the
  // art has level 0 too and would otherwise pass.
  if (role.GetMartialArtLevel(need) >= level && role.GetMartialArtLevel(need) != 0) return true;
  return need == 3607 && role.GetMartialArtLevel(3616) >= level && role.GetMartialArtLevel(3616) != 0;
}

bool UsableEntry(const InventoryEntry& e) { return e.ItemId != 0 && e.State != 255; }

}  // namespace

// Answers 0 with out filled, 1 when art 3941 or 3942 lacks its item, and 2 for every other
// failure, a missing role included. PrepareHiddenWeapon picks its notice from these numbers. On
// failure out stays cleared.
int32_t FindHiddenWeaponAmmo(int32_t art, HiddenWeaponAmmo& out) {
  out = {};
  if (OwnRole == nullptr) return 2;
  Tgk_Role& role = *OwnRole;
  const int32_t need = NeededAmmo(art);
  InventoryPage& page = role.Pages[0];
  // These two arts take their item without the skill and art tests that the other arts go through
  // below.
  if (art == 3941 || art == 3942) {
    for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i) {
      const InventoryEntry& e = page.Entries[i];
      if (UsableEntry(e) && e.ItemId == need) {
        out = {e.ItemId, e.SecondKey, e.Extra, 1};
        return 0;
      }
    }
    return 1;
  }
  // Art level and skill add up to the number thrown: level 35 and skill 28 give 63 / 10 + 1 = 7.
  // Only plain items use it; a bound item goes out singly.
  const int32_t count = (role.GetMartialArtLevel(static_cast<uint16_t>(art)) + HiddenWeaponSkill(role)) / 10 + 1;
  if (need != 0) role.CompactInventory();
  for (int32_t i = 0; i < page.Length && i < InventoryPage::Capacity; ++i) {
    const InventoryEntry& e = page.Entries[i];
    if (!UsableEntry(e)) continue;
    if (need != 0) {
      if (e.ItemId == need && SkillFits(role, e.ItemId) && ArtFits(role, e.ItemId)) {
        out = {e.ItemId, e.SecondKey, e.Extra, 1};
        return 0;
      }
    } else if (PlainAmmo(e.ItemId) && SkillFits(role, e.ItemId)) {
      // Count is a single byte, so a larger number is held at 255; a plain cast would turn 256
      // into 0.
      out = {e.ItemId, e.SecondKey, e.Extra, static_cast<uint8_t>(count > 255 ? 255 : count)};
      return 0;
    }
  }
  return 2;
}

bool PrepareHiddenWeapon(TBX_Fight& f, int32_t art) {
  HiddenWeaponAmmo ammo;
  const int32_t answer = FindHiddenWeaponAmmo(art, ammo);
  if (answer != 0) {
    // For these arts the caller gets false without a notice on screen.
    const bool silent = art >= 8000 || art == 3941 || art == 3942;
    if (!silent && MessageLog != nullptr)
      MessageLog->ShowNotice(answer == 1 ? "武术搭配暗器种类不符" : "暗器数量不足", 0);
    return false;
  }
  Human& own = f.Own();
  // PreparedArtId holds an item id here, and ReturnPreparedItems reads it back as one.
  own.PreparedArtId = ammo.Item;
  own.PreparedItemPlace = ammo.Key;
  own.PreparedItemSlot = ammo.Extra;
  own.PreparedItemCount = ammo.Count;
  // The index has to be set before the next line, which reads the item's kind through it.
  own.PreparedItemIndex = ItemIndexOfId(ammo.Item);
  own.PreparedItemKind = ItemTable[own.PreparedItemIndex].Kind();
  return true;
}

void ReturnPreparedItems(TBX_Fight& f) {
  Human& own = f.Own();
  // Nothing is handed back while the own fighter acts, before its gauge is full or while a story
  // line shows; the prepared fields then stay as they are.
  if (own.ActionCode != 0 || !GaugeFull(f) || (BattleScreen != nullptr && BattleScreen->StoryShowing != 0)) return;
  const uint8_t kind = own.PreparedItemKind;
  const bool pill = AmmoIn(kind, 18, 20) || kind == 32;
  // Items 16050 and 16051 are not handed back, yet the block below still clears them when their
  // kind is one of the pill kinds.
  if (pill && own.PreparedArtId != 16050 && own.PreparedArtId != 16051 && own.PreparedArtId != 0) {
    if (OnMap1750Or1751()) {
      AddToShortcutBar(own.PreparedArtId, own.PreparedItemPlace, own.PreparedItemSlot);
    } else if (OwnRole != nullptr) {
      // One AddItem call per prepared piece, while the shortcut bar above gets a single call
      // without a count.
      for (int32_t i = 0; i < own.PreparedItemCount; ++i)
        OwnRole->AddItem(own.PreparedArtId, own.PreparedItemPlace, own.PreparedItemSlot, 0);
    }
  }
  // Clearing comes after the hand-back, which still needs these fields. It also keeps a second
  // cancel from returning the same items again. Kind 6 is cleared without any hand-back.
  if (pill || kind == 6) {
    own.PreparedArtId = 0;
    own.PreparedItemKind = 0;
    own.PreparedItemIndex = own.PreparedItemPlace = 0;
    own.PreparedItemSlot = own.PreparedItemCount = 0;
  }
  if (f.CommandState.OwnActionMode() != 0) CancelBattleSelection(f);
}
