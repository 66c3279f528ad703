// The style of a move: the move script's attack kind (MoveStyle) and the two
// style bands of the action (StyleBase, StyleBase2), for the own fighter's
// prepared act and for an NPC's act decided by the thinker.
#include <algorithm>

#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_role_tables.h"
#include "windows/vrn_kfmanager.h"

namespace {

bool StyleIn(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

// The attack kind of the move's script; without the martial-arts data the
// kind stays what it was.
int32_t ScriptStyle(int32_t moveId, int32_t current, int32_t fighterKey) {
  if (KFData == nullptr) return current;
  int32_t kind = current;
  // kind starts as the current style, so a load that leaves it untouched returns the old one.
  KFData->LoadMoveAnim(moveId, kind, fighterKey, 0);
  return kind;
}

// Indexed by weapon id minus 14901, so order and length must match weapons 14901..14911: 14903
// takes 397601.
constexpr int32_t kMusketMoves[11] = {397401, 397501, 397601, 397701, 397801, 397901,
                                      398001, 398101, 401301, 401401, 401501};
// Three consecutive puppet ids share one entry: 58603..58605 take the first, 58633..58635 the
// eleventh.
constexpr int32_t kPuppetMoves[11] = {550001, 550801, 550401, 550101, 550301, 550501,
                                      550701, 551001, 552101, 550201, 550901};

// Moves whose thrust doubles the band and reaches four cells wide.
bool IsThrustMove(int32_t id) {
  // These are full move ids; the lists below hold art numbers, which are the move id divided by
  // 100.
  switch (id) {
    case 101901: case 111301: case 121201: case 190701: case 212301:
    case 223301: case 230601: case 261501: case 361101:
      return true;
    default:
      return false;
  }
}

bool InnerArtFirstChoice(int32_t art) {
  switch (art) {
    case 1000: case 1101: case 2202: case 2300: case 2600: case 2702:
    case 2801: case 3004: case 3200: case 3402: case 3900: case 3909:
      return true;
    default:
      return false;
  }
}

bool InnerArtSecondChoice(int32_t art) {
  switch (art) {
    case 1200: case 1500: case 1900: case 1905: case 2202: case 2300: case 2500:
    case 2702: case 2801: case 2802: case 3004: case 3402: case 3910: case 3921:
      return true;
    default:
      return false;
  }
}

bool RoleFightCappedArt(int32_t art) {
  switch (art) {
    case 2107: case 2509: case 2613: case 2930: case 3306:
    case 3827: case 3833: case 3926: case 3957:
      return true;
    default:
      return false;
  }
}

// The doubling is done in int and capped before narrowing, so a large value cannot wrap: with cap
// 10, 4 gives 8 and 200 gives 10.
uint8_t Twice(uint8_t v, int32_t cap) { return static_cast<uint8_t>(std::min<int32_t>(2 * v, cap)); }

// Steps 6 and 7 of the own style when no item is prepared; false when step 7
// is to be skipped.
bool PlainActBands(TBX_Fight& f, int32_t c) {
  Human& own = f.Own();
  CommandMenuState& m = f.CommandState;
  const int32_t art = own.MoveId / 100;
  // Tested before the action mode, so a thrust move gets the same bands in every mode.
  if (IsThrustMove(own.MoveId)) {
    own.MoveStyle = 5;
    own.StyleBase = Twice(own.StyleBase, 10);
    own.StyleBase2 = 4;
    return true;
  }
  if (art == 1322 || art == 1905 || art == 1906) {
    if (OwnRoleBattle.MountRecordType == 19 || OwnRoleBattle.MountByte == 1) {
      const int32_t l = own.MoveLevel;
      // StyleBase keeps the value the caller gave it; only the second band follows the level, so
      // 45 gives 2. Above 600 it stays at the caller's 0.
      if (l < 10) own.StyleBase2 = 0;
      else if (l <= 39) own.StyleBase2 = 1;
      else if (l <= 79) own.StyleBase2 = 2;
      else if (l <= 119) own.StyleBase2 = 3;
      else if (l <= 600) own.StyleBase2 = 4;
    } else if (own.MoveLevel < 61 || art == 1905) {
      own.StyleBase = 0;
      own.StyleBase2 = 0;
    } else {
      own.StyleBase2 = 1;
    }
    return true;
  }
  // Taken from the level band c, not from StyleBase, which the battle kind may have replaced: c =
  // 8 gives 5.
  const uint8_t half = static_cast<uint8_t>(c / 2 + 1);
  const int32_t mode = m.OwnActionMode();
  if (mode == 19 || mode == 17) {
    own.StyleBase = half;
    own.StyleBase2 = 0;
    // Must follow the halving, since the listed arts replace that result with 0.
    if (mode == 17 && ((m.OwnSubChoice() == 1 && InnerArtFirstChoice(art)) ||
                       (m.OwnSubChoice() == 2 && InnerArtSecondChoice(art))))
      own.StyleBase = 0;
    return true;
  }
  const int32_t s = own.MoveStyle;
  // Returning false makes the caller skip its doubling for arts 2613 and 3306. Other styles, such
  // as 4, 5 or 8, go on to the level rule below.
  if ((mode == 3 || mode == 27) && (StyleIn(s, 0, 3) || s == 6 || s == 7 || s == 9)) {
    own.StyleBase2 = own.StyleBase;
    return false;
  }
  // When neither branch applies, as at level 8 or in mode 4, StyleBase2 stays at the 0 set by the
  // caller.
  if (mode == 20) own.StyleBase2 = 0;
  else if (own.MoveLevel >= 9 && mode != 4) own.StyleBase2 = 1;
  return true;
}

void OwnMoveStyle(TBX_Fight& f) {
  Human& own = f.Own();
  const uint16_t weapon = own.WeaponItemId;
  // Decided once, before the move is replaced, and used again near the end to set the band by
  // weapon.
  const bool musket =
      own.CharId == BattleOwnCharId() && StyleIn(weapon, 14901, 14911) && f.CommandState.ChosenCommand == 3;
  if (musket) {
    own.MoveId = kMusketMoves[weapon - 14901];
    own.MoveLevel = 1;
  }
  const int32_t puppet = f.PuppetActive;
  const bool withPuppet = StyleIn(puppet, 58603, 58635);
  if (withPuppet) {
    // The move, level and style are saved before the puppet's move overwrites them. With a musket,
    // the saved move is already the musket's.
    f.PuppetSavedMove = own.MoveId;
    f.PuppetSavedLevel = own.MoveLevel;
    f.PuppetSavedStyle = ScriptStyle(own.MoveId, f.PuppetSavedStyle, 0);
    // Puppet 58607 has offset 4: index 1 gives move 550801, remainder 1 gives level 250. Levels
    // are 200, 250 or 300.
    own.MoveId = kPuppetMoves[(puppet - 58603) / 3];
    own.MoveLevel = static_cast<uint16_t>(200 + 50 * ((puppet - 58603) % 3));
  }
  own.MoveStyle = ScriptStyle(own.MoveId, own.MoveStyle, 0);
  int32_t c = StyleBand(own.MoveLevel, 0);
  // A puppet act ignores both the script's style and the band of its level.
  if (withPuppet) {
    own.MoveStyle = 0;
    c = 8;
  }
  // Reached with weapon 14907, for example. The level changes after c was computed, so c still
  // reflects the earlier level.
  if (own.MoveId == 398001) {
    own.MoveStyle = 8;
    own.MoveLevel = 10;
  }
  const int32_t role = own.RoleIndex;
  // Kinds 11 and 13 set level 100 without recomputing the band; kind 19 leaves StyleBase as it
  // was. In kind 11, role 34 gets style 4 and band 5.
  switch (f.BattleKind) {
    case 11:
      own.MoveStyle = StyleIn(role, 1, 24) ? 10 : (role == 30 || role == 33 ? 0 : 4);
      own.MoveLevel = 100;
      own.StyleBase = role == 30 || StyleIn(role, 33, 36) ? 5 : 7;
      break;
    case 13:
      own.MoveStyle = StyleIn(role, 1, 9) || StyleIn(role, 13, 19) || role == 22 || role == 23 ? 10 : 4;
      own.MoveLevel = 100;
      // Role numbers start at 1; one outside the table gives band 0 instead of a lookup.
      own.StyleBase = role >= 1 && static_cast<size_t>(role) <= RoleBattleTable.size() ? RoleBattleRoleAt(role)[24] : 0;
      break;
    case 19:
      own.MoveStyle = 8;
      break;
    default:
      own.StyleBase = static_cast<uint8_t>(c);
      break;
  }
  // Cleared first because PlainActBands leaves it alone on some paths.
  own.StyleBase2 = 0;
  // With a prepared art PlainActBands does not run at all, yet the step below still applies.
  const bool bandStep = own.PreparedArtId != 0 || PlainActBands(f, c);
  const int32_t art = own.MoveId / 100;
  const int32_t kind = f.BattleKind;
  const bool roleFight = kind == 11 || kind == 13;
  if (bandStep && (art == 2613 || art == 3306) && own.MoveLevel > 8 && !roleFight && kind != 15) {
    own.StyleBase2 = 1;
    own.StyleBase = Twice(own.StyleBase, 8);
  }
  // Replaces whatever band was computed above; the default serves 14904 and 14909..14911.
  if (musket) {
    switch (weapon) {
      case 14901: case 14907: own.StyleBase = 2; break;
      case 14902: case 14905: own.StyleBase = 5; break;
      case 14903: own.StyleBase = 8; break;
      case 14906: case 14908: own.StyleBase = 12; break;
      default: own.StyleBase = 11; break;
    }
  }
  if (roleFight && RoleFightCappedArt(art)) {
    own.StyleBase2 = 1;
    own.StyleBase = std::min<uint8_t>(own.StyleBase, 8);
  }
  // Runs after the musket and art rules, so in this kind of fight its fixed values win over them.
  if (kind == 15) {
    own.MoveStyle = 5;
    own.MoveId = 800901;
    own.MoveLevel = 300;
    own.StyleBase = 1;
    own.StyleBase2 = 0;
  }
  if (kind == 5 && (own.SiegeRole == 1 || own.SiegeRole == 2)) SiegeEngineMove(own);
}

void NpcMoveStyle(TBX_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& npc = f.Npcs[slot];
  const int32_t number = npc.Number;
  // The move must be swapped before the script lookup and the band, which both read it.
  if (number == 44008) {
    npc.MoveId = 380601;
    npc.MoveLevel = 1;
    npc.ShortName.Clear();
  }
  npc.MoveStyle = ScriptStyle(npc.MoveId, npc.MoveStyle, slot + 1000);
  int32_t g = StyleBand(npc.MoveLevel, 1);
  if ((StyleIn(number, 44003, 44999) && number != 44008) || StyleIn(number, 41391, 41399)) g = 17;
  // This number uses the band variant of the own fighter (second argument 0) and also stores the
  // result in its Behaviour entry.
  if (number == 38520) {
    g = StyleBand(npc.MoveLevel, 0);
    f.Behaviour[slot].Bytes[2] = static_cast<uint8_t>(g);
  }
  npc.StyleBase = static_cast<uint8_t>(g);
  npc.StyleBase2 = 0;
  // A prepared item leaves the second band at 0.
  if (npc.PreparedArtId != 0) return;
  const int32_t s = npc.MoveStyle;
  // The first match wins. Action 3 with style 5 falls through to the level test, so it gets 1 from
  // level 60 up and otherwise stays 0.
  if (npc.ActionCode == 4) npc.StyleBase2 = 1;
  else if (npc.ActionCode == 3 && (s < 4 || s == 6 || s == 7)) npc.StyleBase2 = npc.StyleBase;
  else if (npc.MoveLevel >= 60 || (number == 38179 && npc.MasterSlot != -1)) npc.StyleBase2 = 1;
}

}  // namespace

// Overwrites move, style, bands and level together. Role 1 gets bands of 2 at level 10; any other
// role gets 8 at level 300.
void SiegeEngineMove(Human& own) {
  own.MoveId = 100601;
  own.MoveStyle = 1;
  const bool ram = own.SiegeRole == 1;
  own.StyleBase = ram ? 2 : 8;
  own.StyleBase2 = ram ? 2 : 8;
  own.MoveLevel = ram ? 10 : 300;
}

// slot matters only in mode 1; every other mode computes the own fighter's style.
void ComputeMoveStyle(TBX_Fight& f, int32_t mode, int32_t slot) {
  if (mode == 1) NpcMoveStyle(f, slot);
  else OwnMoveStyle(f);
}
