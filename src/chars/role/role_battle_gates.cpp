// What a battle kind allows the own role, and the switches and timed states
// of the fighters that the server reports during a battle.
#include <algorithm>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "platform/errors.h"
#include "windows/gk_noteform.h"

namespace {

// The notice of a contest battle kind that forbids switching, or null.
const char* ContestKindNotice(uint8_t kind) {
  // Kinds 6 and 18 share one text. CheckBattleUse mode 1 tests its own list of kinds, so a kind
  // added here also affects the two switch methods but not that mode.
  if (kind == 6 || kind == 18) return "武林大会,无法使用";
  if (kind == 10) return "门派比武,无法使用";
  if (kind == 32) return "模拟比武,无法使用";
  return nullptr;
}

// Without a character table the result is 0, which matches none of the map numbers tested below,
// so callers need no null check.
uint16_t OwnMapNumber() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }

// The person in use with the character id, searched below the people
// high-water mark only (the table holds 250 persons).
Human* FindPerson(TBX_Fight& fight, int32_t charId) {
  // The cap by SlotCount keeps the scan inside People even if the reported mark is larger.
  const int32_t n = std::min<int32_t>(fight.PeopleHighWater, TBX_Fight::SlotCount);
  for (int32_t i = 0; i < n; ++i)
    if (fight.People[i].InUse != 0 && fight.People[i].CharId == charId) return &fight.People[i];
  return nullptr;
}

// The low byte comes first, and p must have four readable bytes. The top byte is shifted as
// unsigned, so FF FF FF FF becomes -1, which ApplyFighterStates treats as a reason to stop.
int32_t LeI32(const uint8_t* p) {
  return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

// True means refused. Modes 0 and 3 need a running battle, modes 1, 2 and 4 refuse only inside
// certain battles, and an unknown mode is allowed.
bool CheckBattleUse(uint8_t mode) {
  const TBX_Fight* fight = CurrentFight;
  const uint8_t kind = fight != nullptr ? fight->BattleKind : 0;
  const char* notice = nullptr;
  bool refused = false;
  switch (mode) {
    case 0:
      refused = fight == nullptr;
      notice = "非战斗中,无法使用";
      break;
    case 1:
      refused = fight != nullptr && (kind == 6 || kind == 10 || kind == 32);
      notice = ContestKindNotice(kind);
      break;
    case 2:
      refused = fight != nullptr && kind != 5;
      notice = "非总坛战,无法使用";
      break;
    case 3:
      // No notice is set here, so this mode refuses silently.
      refused = fight == nullptr;
      break;
    case 4:
      refused = fight != nullptr && kind == 6;
      notice = "武林大会,无法使用";
      break;
    default:
      break;
  }
  if (refused && notice != nullptr) LogNotice(notice);
  return refused;
}

bool IsLockstepFight() {
  return OwnRole != nullptr && OwnRole->LockstepFlag != 0 && CurrentFight != nullptr && CurrentFight->BattleKind != 11;
}

bool IsSpecialCampaign() {
  const TBX_Fight* fight = CurrentFight;
  if (fight == nullptr) return false;
  const uint16_t map = OwnMapNumber();
  // Kind 14 qualifies by map here or by battle number below; either is enough. On another map,
  // number 127510 still gives true and 127511 gives false.
  if (fight->BattleKind == 14 && (map == 4802 || map == 4302 || map == 4600)) return true;
  if (fight->BattleKind == 10 && OwnRole != nullptr && OwnRole->GetFactionId() > 100) return true;
  if (fight->BattleKind != 14) return false;
  const int32_t n = fight->BattleNumber;
  return (n >= 127500 && n <= 127510) || n == 380200 || n == 380300 || n == 380900 || n == 645500 || n == 645600 ||
         n == 819100;
}

bool IsInSiegeSafeZone() {
  if (CurrentFight == nullptr) return false;
  const uint8_t row = CurrentFight->People[0].Row;
  // The thresholds are inclusive and belong to one map each: on map 9607 row 153 is inside and row
  // 152 is not.
  switch (OwnMapNumber()) {
    case 9606: return row >= 149;
    case 9607: return row >= 153;
    case 9608: case 9612: return row >= 151;
    case 9609: case 9613: return row >= 152;
    case 9610: case 9611: return row >= 147;
    default: return false;
  }
}

uint8_t BattleWeatherKind() {
  if (BattleScreen == nullptr) return 0;
  return BattleScreen->BattleKind == 3 && BattleScreen->RequestNumber >= 5625 && BattleScreen->RequestNumber <= 5640 ? 3
                                                                                                                    : 0;
}

void SetFighterSwitch(int32_t charId, uint8_t value) {
  if (CurrentFight == nullptr) return;
  if (const char* notice = ContestKindNotice(CurrentFight->BattleKind)) {
    LogNotice(notice);
    return;
  }
  // A reported 2 is stored as 0 because 2 in this field is the confirmed state that
  // ConfirmFighterSwitches sets.
  if (Human* h = FindPerson(*CurrentFight, charId)) h->SwitchState = value == 2 ? 0 : value;
}

void SetFighterStatus(int32_t charId, uint8_t value, int counter) {
  // The counter indexes StatusValues directly, so this range check is also the array guard.
  if (CurrentFight == nullptr || counter < 21 || counter > 27) return;
  if (Human* h = FindPerson(*CurrentFight, charId)) h->StatusValues[counter] = value == 1 ? 1 : 0;
}

void ConfirmFighterSwitches() {
  if (CurrentFight == nullptr) return;
  if (const char* notice = ContestKindNotice(CurrentFight->BattleKind)) {
    LogNotice(notice);
    return;
  }
  const int32_t n = std::min<int32_t>(CurrentFight->PeopleHighWater, TBX_Fight::SlotCount);
  for (int32_t i = 0; i < n; ++i) {
    Human& h = CurrentFight->People[i];
    // Only a switch at 1 moves on to 2; other values stay, so a repeated call changes nothing
    // more.
    if (h.InUse != 0 && h.SwitchState == 1) h.SwitchState = 2;
  }
}

void ApplyFighterStates(const std::string& payload) {
  if (CurrentFight == nullptr) return;
  TBX_Fight& fight = *CurrentFight;
  const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
  // Whole records apply in order; a piece shorter than a record ends the
  // message after them.
  for (size_t at = 0; at < payload.size(); at += 9) {
    // With 20 bytes of valid records, those at 0 and 9 are already applied when the check at 18
    // throws.
    if (payload.size() - at < 9) throw RangeError("timed-state records are 9 bytes");
    const uint8_t kind = p[at];
    const int32_t id = LeI32(p + at + 1);
    const int32_t value = LeI32(p + at + 5);
    // A negative number drops the rest of the message without an error, whereas an unknown kind or
    // absent fighter below skips just its own record.
    if (id < 0 || value < 0) return;
    if (fight.PeopleHighWater == 0 && fight.NpcHighWater == 0) continue;
    // Smaller ids are looked up among the people; from 100000000 on the id itself encodes a slot
    // in Npcs.
    if (id < 100000000) {
      static constexpr uint8_t kKinds[4] = {1, 2, 3, 24};
      static constexpr uint8_t kCodes[4] = {33, 34, 35, 59};
      const auto* k = std::find(std::begin(kKinds), std::end(kKinds), kind);
      Human* h = FindPerson(fight, id);
      if (k == std::end(kKinds) || h == nullptr) continue;
      // The position in kKinds selects both the code and the timed-state slot, so the two tables
      // must stay parallel: kind 24 is at position 3 and gets code 59 in TimedStates[3].
      const auto e = static_cast<size_t>(k - std::begin(kKinds));
      h->TimedStates[e] = FighterTimedState{kCodes[e], kind, 1, value, value};
      continue;
    }
    // Id 100300012 leaves 300012 after the remainder, which gives slot 3. The last five digits are
    // lost here, so the full id is compared with CharId below.
    const int32_t slot = (id % 100000000) / 100000;
    if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
    Human& npc = fight.Npcs[slot];
    if (npc.InUse == 0 || npc.CharId != id) continue;
    // An NPC keeps its state in the first slot whatever the kind, so a new record replaces the
    // earlier one. On is 0 here, while a person's state gets 1.
    FighterTimedState& first = npc.TimedStates[0];
    first.Code = 33;
    first.Kind = kind;
    first.On = 0;
    first.Remaining = value;
  }
}

void ApplyFighterFlags(const std::string& payload) {
  const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
  const int32_t own = OwnRole != nullptr ? OwnRole->Id : 0;
  for (size_t at = 0; at < payload.size(); at += 6) {
    if (payload.size() - at < 6) throw RangeError("character-flag records are 6 bytes");
    const int32_t id = LeI32(p + at);
    const uint8_t kind = p[at + 4];
    const uint8_t value = p[at + 5];
    // The switch applies to the own role too; the status kinds skip it. Kind 4 becomes counter 21
    // and kind 10 becomes counter 27.
    if (kind == 3)
      SetFighterSwitch(id, value);
    else if (kind >= 4 && kind <= 10 && id != own)
      SetFighterStatus(id, value, kind + 17);
  }
}
