// The art lists of the command buttons, rebuilt from the own role's 15
// battle-art slots and the weapon in its hand.
#include "battle/bx_art_lists.h"

#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "battle/bx_input.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_rules.h"
#include "battle/bx_sender.h"
#include "battle/rules/rules_marks.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"

// Gives 0 while no map characters exist.
int32_t OwnSectNumber() {
  return MapCharacters != nullptr ? MapCharacters->OwnCharacter().FactionMark : 0;
}

namespace {

bool ArtIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The button of a slot (0 none).
int32_t SlotButton(int32_t s) {
  // Slots 0..4 and 11 share button 3. Slots 12 and 13 have no button, so the rebuild skips
  // whatever art they hold.
  switch (s) {
    case 0: case 1: case 2: case 3: case 4: case 11: return 3;
    case 5: return 17;
    case 6: return 19;
    case 7: return 18;
    case 8: return 5;
    case 9: return 6;
    case 10: return 16;
    case 14: return 4;
    default: return 0;
  }
}

// 15905 is deliberately not matched: with class 15 it still passes the tests that exclude these
// weapons.
bool SpecialWeapon(int32_t w) { return w == 15901 || w == 15902 || w == 15903 || w == 15904 || w == 15906; }

// Whether an ultimate art (5500..5529) goes to button 27 with weapon W of
// class c.
bool UltimateFits(int32_t a, int32_t c, int32_t w) {
  // An art fits by weapon class or by one particular weapon id. Art 5509 is the other way round:
  // it needs class 15 and is refused if the weapon is, say, 15901.
  switch (a) {
    case 5501: case 5503: case 5505: case 5512: case 5514: case 5516: case 5526:
      return c == 12 || w == 15904;
    case 5502: case 5504: case 5508: case 5513: case 5515: case 5518: case 5527:
    case 5500: case 5511: case 5523: case 5524: case 5525: case 5529:
      return c == 0 || w == 15901;
    case 5507: case 5517:
      return c == 11 || w == 15902;
    case 5509: case 5519: case 5528:
      return c == 15 && !SpecialWeapon(w);
    case 5510: case 5520: case 5521:
      return c == 13 || w == 15906;
    case 5522:
      return c == 14 || w == 15903;
    default:
      return false;  // 5506 never
  }
}

// Slots 0..4 each need their own weapon class or weapon id, for example slot 0 opens with class 11
// or weapon 15902. Slots 5, 7..10 and 14 are listed with any weapon, and a fitting ultimate art is
// listed whatever its slot requires.
bool SlotListed(int32_t s, int32_t c, int32_t w, bool ultimate) {
  if ((s == 0 && c == 11) || (s == 1 && c == 14) || (s == 2 && c == 12) || (s == 4 && c == 13)) return true;
  if (s == 3 && c == 15 && !SpecialWeapon(w)) return true;
  if (s == 5 || s == 7 || s == 8 || s == 9 || s == 10 || s == 14) return true;
  if ((w == 15901 && s == 11) || (w == 15902 && s == 0) || (w == 15903 && s == 1) || (w == 15904 && s == 2) ||
      (w == 15905 && s == 3) || (w == 15906 && s == 4))
    return true;
  if (ultimate) return true;
  return (s == 6 || s == 11) && (c == 0 || w == 15901);
}

// Drops any prepared art or item, then clears the cell marks with the menu at level 0 and no
// action mode. The command is put in place only after that, so the marking step does not see it.
void IssuePending(TBX_Fight& f, uint8_t command) {
  Human& own = f.Own();
  own.PreparedArtId = 0;
  own.PreparedItemKind = 0;
  own.PreparedItemIndex = own.PreparedItemPlace = 0;
  own.PreparedItemSlot = own.PreparedItemCount = 0;
  f.TargetItemId = 0;
  CommandMenuState& m = f.CommandState;
  m.OwnActionMode() = 0;
  m.CommandMenuLevel = 0;
  battle_rules::MarkBattleCells(f, 3, 0);
  m.CommandMenuLevel = 1;
  m.OwnActionMode() = command;
  m.ChosenCommand = command;
  IssueBattleCommand(f, true);
}

}  // namespace

bool ArtBlockedInKind10(const TBX_Fight& f, int32_t art, int32_t sect) {
  if (f.BattleKind != 10) return false;
  // The hundreds of the art id are compared with the sect: for sect 12, art 1503 gives 15 and is
  // blocked, 1203 gives 12 and is allowed, and 1403 is allowed because 14 is not among the listed
  // groups. Sect 19 may use only 1900..1999.
  const int32_t g = art / 100;
  if (sect == 10 || sect == 11 || sect == 23) return false;
  if (sect == 19) return g != 19;
  if (sect == 12 || sect == 15 || sect == 26 || sect == 32) {
    switch (g) {
      case 10: case 11: case 12: case 15: case 19: case 23: case 25: case 26: case 32: case 33: case 36:
        return g != sect;
      default:
        return false;
    }
  }
  return false;
}

void RefreshBattleEquipEffects(TBX_Fight& f) {
  ++f.EquipEffectRefreshes;
  // Entries are numbered from 1, so a count of 0 empties a list without wiping its old entries.
  for (int32_t i = 1; i < TBX_Fight::ButtonCount; ++i) f.Tables[i].EntryCount = 0;
  // Without an own role the weapon is 0 and the slot loop does not run, leaving the art lists
  // empty.
  const int32_t w = OwnRole != nullptr ? OwnRole->WornSlots[5].ItemId : 0;
  const int32_t c = ItemEffectClass(static_cast<uint16_t>(w));
  const int32_t sect = OwnSectNumber();
  for (int32_t s = 0; s < 15 && OwnRole != nullptr; ++s) {
    const int32_t a = OwnRole->PreparedArts[s];
    int32_t b = SlotButton(s);
    if (a == 0 || b == 0) continue;
    const bool ultimate = ArtIn(a, 5500, 5529) && UltimateFits(a, c, w);
    // A fitting ultimate art leaves its slot's usual button and is listed under 27 instead.
    if (ultimate) b = 27;
    if (!SlotListed(s, c, w, ultimate)) continue;
    TableStructure& t = f.Tables[b];
    bool listed = false;
    for (int32_t e = 1; e <= t.EntryCount && e < 17; ++e) listed = listed || t.Entries[e].ArtId == a;
    // An art held in two slots is listed once per button, and entry 16 is the last that can be
    // filled.
    if (!listed && !ArtBlockedInKind10(f, a, sect) && t.EntryCount + 1 < 17) {
      ++t.EntryCount;
      t.Entries[t.EntryCount].ArtId = a;
      t.Entries[t.EntryCount].Level = static_cast<int16_t>(OwnRole->GetMartialArtLevel(static_cast<uint16_t>(a)));
    }
    // Button 17 gets a fixed count in place of the number of arts found: one listed art still
    // gives 7, or 9 for a debug character.
    if (b == 17) t.EntryCount = IsBattleDebugCharacter(f.Own().CharId) ? 9 : 7;
  }
  f.Tables[21].EntryCount = 10;
  f.MarksChanged = 1;
  if ((f.BattleKind == 11 || f.BattleKind == 13) && f.ViewMode != 6) {
    const int32_t role = f.Own().RoleIndex;
    try {
      int32_t art = 0;
      if (f.BattleKind == 11) {
        const FamousFightRole& r = FamousFightRoleAt(role);
        // Four bytes, lowest first, form the art id: 0x10, 0x27, 0, 0 give 10000. The top byte is
        // made unsigned before the shift so that it cannot overflow a signed int.
        art = static_cast<int32_t>(r[8] | r[9] << 8 | r[10] << 16 | static_cast<uint32_t>(r[11]) << 24);
      } else {
        const RoleBattleRole& r = RoleBattleRoleAt(role);
        art = static_cast<int32_t>(r[10] | r[11] << 8 | r[12] << 16 | static_cast<uint32_t>(r[13]) << 24);
      }
      for (int32_t i = 1; i < TBX_Fight::ButtonCount; ++i) {
        TableStructure& t = f.Tables[i];
        // The role art is written at the index of the count, so it replaces the last listed art
        // and the count stays the same. The index is capped at 16.
        const int32_t e = t.EntryCount < 17 ? t.EntryCount : 16;
        t.Entries[e].ArtId = art;
        t.Entries[e].Level = 100;
      }
    } catch (const std::exception&) {
      // A role index outside its table gives no role art.
    }
  }
  // Pending choices come last so that the lists are already rebuilt when their commands are
  // issued.
  if (f.PendingAttackArt != 0) IssuePendingAttackArt(f);
  if (f.PendingUltimateArt != 0) IssuePendingUltimateArt(f);
}

void IssuePendingAttackArt(TBX_Fight& f) {
  IssuePending(f, 3);
  // The pending art stays set while the command is issued and is cleared only afterwards, so a
  // later refresh does not issue it again.
  f.PendingAttackArt = 0;
}

void IssuePendingUltimateArt(TBX_Fight& f) {
  IssuePending(f, 27);
  f.PendingUltimateArt = 0;
}
