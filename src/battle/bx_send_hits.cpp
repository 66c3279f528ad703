// The hit reports (216 from the attack animation, 223 from the action
// animation): the fighters an act reaches, listed by their masked ids.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_fields.h"
#include "battle/bx_fight.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_occupancy.h"
#include "battle/bx_sender.h"
#include "battle/rules/rules_ranges.h"
#include "battle/rules/rules_zones.h"
#include "platform/clock.h"
#include "platform/errors.h"

namespace {

bool HitIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool IsGuardianNpc(const Human& h) { return h.CharId > 100000000 && h.Number == 38179; }

// A guardian is reported under its owner's id, other fighters under their own.
int32_t ListedId(const Human& h) { return IsGuardianNpc(h) ? h.OwnerId : h.CharId; }

bool HarmfulAct(int32_t k) {
  return HitIn(k, 2, 5) || k == 19 || k == 20 || k == 27 || HitIn(k, 174, 176);
}
bool HelpfulAct(int32_t k) { return k == 6 || HitIn(k, 171, 173); }

bool SafeZoneKind(int32_t kind) { return kind == 5 || kind == 11 || kind == 13 || kind == 15; }

// Ids up to 100000000 are never excluded. Above that the number decides, and 44001 and 44002 are
// spared by a harmful act only when its code is 5.
bool OwnExcluded(const Human& t, int32_t k, bool helpful) {
  if (t.CharId <= 100000000) return false;
  const int32_t n = t.Number;
  if (helpful) return HitIn(n, 44001, 44999) || HitIn(n, 41391, 41399);
  if (HitIn(n, 44003, 44007) || HitIn(n, 44014, 44999) || HitIn(n, 41391, 41399)) return true;
  return (n == 44001 || n == 44002) && k == 5;
}

// Differs from the own fighter's rule in one range: numbers 44009..44013 can be hit by the own
// fighter's harmful acts but not by an NPC's.
bool NpcExcluded(const Human& t, int32_t code) {
  if (t.CharId <= 100000000) return false;
  const int32_t n = t.Number;
  if (code == 6) return HitIn(n, 44001, 44999) || HitIn(n, 41391, 41399);
  if ((n == 44001 || n == 44002) && code == 5) return true;
  return HitIn(n, 44003, 44007) || HitIn(n, 44009, 44999) || HitIn(n, 41391, 41399);
}

bool MusketHeld(const Human& own) {
  return own.CharId == BattleOwnCharId() && own.CharId < 100000000 && own.ActionTimer != 0 &&
         HitIn(own.WeaponItemId, 14901, 14911);
}

uint8_t MusketStyle(uint16_t weapon) {
  switch (weapon) {
    case 14901: case 14907: return 2;
    case 14902: case 14905: return 5;
    case 14903: return 8;
    case 14906: case 14908: return 12;
    default: return 11;  // 14904, 14909..14911
  }
}

// A fighter with a footprint relies on its stored AreaHit flag. For the rest, coordinates above
// 250 are rejected before the cell is looked up, and the cell must be marked as a target before
// the area rule is asked.
bool InOwnArea(TBX_Fight& f, const Human& own, const Human& t, int32_t k) {
  if (t.FootprintSize != 0) return t.AreaHit != 0;
  if (t.Row > 250 || t.Column > 250) return false;
  if (f.Cell(t.Row, t.Column).TargetMark == 0) return false;
  return battle_rules::IsCellInArea(f, t.Row, t.Column, own.AreaRow, own.AreaColumn, own.AimRow, own.AimColumn, k, 1, 0);
}

// In battle kind 5, as soon as either side holds a tally, the organisation decides and the camp no
// longer matters.
bool Enemies(const TBX_Fight& f, const Human& own, const Human& t) {
  if (f.BattleKind == 5 && (own.HoldsTally != 0 || t.HoldsTally != 0)) return own.OrganisationId != t.OrganisationId;
  return own.Camp != t.Camp;
}

// Walks the draw table and collects ids in table order. An unused or fallen own fighter, or a code
// that is neither harmful nor helpful, gives an empty list.
std::vector<int32_t> OwnTargets(TBX_Fight& f) {
  Human& own = f.Own();
  std::vector<int32_t> ids;
  const int32_t k = own.ActionCode;
  if (own.InUse == 0 || own.Down != 0 || !(HarmfulAct(k) || HelpfulAct(k))) return ids;
  const bool musket = MusketHeld(own);
  const bool zones = SafeZoneKind(f.BattleKind);
  // FighterLimit is capped at twice the slot count, which keeps the index within one entry for
  // each person and NPC slot.
  const int32_t limit = std::min<int32_t>(f.FighterLimit, 2 * TBX_Fight::SlotCount);
  if (musket) own.StyleBase = MusketStyle(own.WeaponItemId);
  for (int32_t i = 0; i < limit; ++i) {
    const Human& t = f.DrawTable[i];
    if (t.InUse == 0 || t.Down != 0 || t.NotDrawn != 0) continue;
    // One side standing in a safe zone is enough to rule the target out.
    if (zones && (battle_rules::IsInSafeZone(f, t.Row) || battle_rules::IsInSafeZone(f, own.Row))) continue;
    if (HarmfulAct(k)) {
      if (i == 0 || OwnExcluded(t, k, false) || !InOwnArea(f, own, t, k)) continue;
      // Battle kind 26 skips the enemy test, so fighters of the own camp can be listed too, except
      // its guardians.
      if (f.BattleKind == 26) {
        if (IsGuardianNpc(t) && t.Camp == own.Camp) continue;
      } else if (!Enemies(f, own, t) || t.Number == own.CharId) {
        continue;
      }
      ids.push_back(ListedId(t));
    } else {
      if (t.Camp != own.Camp || OwnExcluded(t, k, true) || !InOwnArea(f, own, t, k)) continue;
      // With heal item 28055 the list is overwritten, not extended: matches at entries 3 and 7
      // leave only the one from 7. A match at entry 0 ends the search at once and so takes
      // precedence.
      if (own.HealItemId == 28055 && !IsGuardianNpc(t)) {
        ids.assign(1, ListedId(t));
        if (i == 0) break;
        continue;
      }
      ids.push_back(ListedId(t));
    }
  }
  return ids;
}

std::vector<int32_t> NpcTargets(TBX_Fight& f, int32_t slot) {
  const Human& n = f.Npcs[slot];
  std::vector<int32_t> ids;
  const int32_t code = n.ActionCode;
  if (n.InUse == 0 || n.Down != 0 || !HitIn(code, 2, 6)) return ids;
  const bool zones = SafeZoneKind(f.BattleKind);
  const int32_t limit = std::min<int32_t>(f.FighterLimit, 2 * TBX_Fight::SlotCount);
  const int32_t reach = n.BehaviourCopy[2];
  for (int32_t i = 0; i < limit; ++i) {
    const Human& t = f.DrawTable[i];
    if (t.InUse == 0 || t.Down != 0 || t.NotDrawn != 0 || NpcExcluded(t, code)) continue;
    if (zones && (battle_rules::IsInSafeZone(f, t.Row) || battle_rules::IsInSafeZone(f, n.Row))) continue;
    const bool inArea =
        battle_rules::IsCellInArea(f, t.Row, t.Column, n.AreaRow, n.AreaColumn, n.AimRow, n.AimColumn, code, 2, slot);
    if (code == 6) {
      if (t.Camp == n.Camp && inArea) ids.push_back(ListedId(t));
      continue;
    }
    if (t.CharId == n.CharId || t.Camp == n.Camp) continue;
    // A reach above 2 replaces the area test by plain distance: reach 4 takes in an enemy 4 cells
    // away, while reach 2 still goes by the area.
    const bool reached = reach > 2 ? GridDistance(t.Row, t.Column, n.Row, n.Column) <= reach : inArea;
    if (reached) ids.push_back(ListedId(t));
  }
  return ids;
}

// MusketShot starts the counter at 1, so the first report makes it 2 and the second makes it 3,
// which wipes the marks of the whole grid. At 0 nothing is counted.
void CountMusketReport(TBX_Fight& f) {
  if (!MusketHeld(f.Own()) || MusketCounter == 0) return;
  if (++MusketCounter < 3) return;
  for (int32_t r = 0; r <= f.GridExtent; ++r)
    for (int32_t c = 0; c <= f.GridExtent; ++c) {
      FieldGridCell& cell = f.Cell(r, c);
      cell.TargetMark = 0;
      cell.AreaMark = 0;
    }
  MusketCounter = 0;
}

}  // namespace

void SendHitReport(TBX_Fight& f, uint8_t type, uint8_t mode, int32_t value) {
  if (f.BattleKind == 15 || f.BattleKind == 19) return;
  if (mode != 0 && mode != 1) return;
  if (mode == 0 && TooFast != 0) return;
  if (type == 216 && mode == 0) {
    const double since = static_cast<double>(CurrentClock().MonotonicMs() - ActSentTime) / 1000.0;
    // Drops a 216 report that comes too early in the attack. With LastAttackTiming at 1300 the
    // limit is (1.3 - 0.3) * 0.75, that is 0.75 seconds after the act; at 300 or below nothing is
    // held back.
    if (since < (LastAttackTiming / 1000.0 - 0.3) * 0.75) return;
  }
  std::vector<int32_t> ids;
  int32_t attacker = 0;
  // The id the check byte covers: the attacker's, but the own character's
  // for a guardian whose owner stands as the attacker.
  int32_t checkId = 0;
  if (mode == 0) {
    Human& own = f.Own();
    // Weapon 14907 acts as a helpful act: code 6 must be set before OwnTargets runs, so that it
    // lists the own camp and not the enemies.
    if (MusketHeld(own) && own.WeaponItemId == 14907) {
      own.StyleBase = 2;
      own.ActionCode = 6;
    }
    ids = OwnTargets(f);
    // The move that the puppet replaced comes back only after the targets have been listed.
    if (type == 216 && f.PuppetActive != 0 && HitIn(own.MoveId, 550001, 552210)) {
      f.PuppetActive = 0;
      own.MoveId = f.PuppetSavedMove;
      own.MoveLevel = static_cast<uint16_t>(f.PuppetSavedLevel);
      own.MoveStyle = f.PuppetSavedStyle;
    }
    attacker = own.CharId;
    checkId = attacker;
  } else {
    if (value < 0 || value >= TBX_Fight::SlotCount) throw RangeError("NPC slot out of range");
    const Human& n = f.Npcs[value];
    attacker = checkId = n.CharId;
    // A guardian's report names its owner as the attacker, while its targets are still worked out
    // from the guardian's own slot.
    if (n.Number == 38179) {
      if (n.MasterSlot < 0 || n.MasterSlot >= TBX_Fight::SlotCount) throw RangeError("owner slot out of range");
      attacker = f.People[n.MasterSlot].CharId;
      checkId = f.Own().CharId;
    }
    ids = NpcTargets(f, value);
  }
  // Has to follow the target search: wiping the marks first would leave InOwnArea with no marked
  // cell.
  CountMusketReport(f);
  // The heal item is used up by this report, even when the list is empty.
  if (mode == 0 && f.Own().ActionCode == 6 && f.Own().HealItemId == 28055) {
    if (ids.size() > 1) ids.resize(1);
    f.Own().HealItemId = 0;
  }
  // An NPC report without targets is dropped, whereas the own fighter's still goes out with a
  // count of 0.
  if (mode == 1 && ids.empty()) return;
  // The count travels in one byte.
  if (ids.size() > 255) ids.resize(255);
  const uint32_t idMask = BattleIdMaskOf(f);
  const uint8_t n = static_cast<uint8_t>(ids.size());
  // Attacker and targets are XORed with one mask, the count with another. The check below is taken
  // over the plain values, so it must not be fed the masked ones.
  std::string body = WriteBattleInt32(static_cast<int32_t>(static_cast<uint32_t>(attacker) ^ idMask));
  body += static_cast<char>(n ^ BattleCountMaskOf(f));
  for (int32_t id : ids) body += WriteBattleInt32(static_cast<int32_t>(static_cast<uint32_t>(id) ^ idMask));
  const uint32_t serial = NextBattleSerial();
  body += WriteBattleInt32(static_cast<int32_t>(serial));
  body += BattleCheck(type, {static_cast<uint32_t>(checkId), n}, serial);
  SendTyped(type, body);
}
