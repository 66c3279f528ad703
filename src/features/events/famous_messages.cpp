/*
 * Routes one server payload by its first byte to a small handler that updates the lobby window,
 * the own role's kill list or the fighters of the running fight. One reader, set just past the
 * type byte, passes through the handlers, so fields must be read in wire order. Lobby messages
 * meet at the FamousFightWindow pointer: types 32 and 33 create the window, and later ones change
 * it only while it exists. Fight messages work on CurrentFight and do nothing without it. Handlers
 * that take lists read fixed-size records until too few bytes remain, which leaves a trailing
 * fragment unread.
 */
#include "features/events/famous_messages.h"

#include <cstdint>

#include "battle/bx_buttons.h"
#include "battle/bx_fight.h"
#include "battle/bx_role_tables.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/events/event_popups.h"
#include "features/events/famous_spoils.h"
#include "features/events/laba_common.h"
#include "res/frame_now.h"
#include "stage/message_reader.h"
#include "ui/gk_menuhandler.h"

namespace {

// An empty name means that the character table is absent or does not hold the id. KillBoard and
// type 40 test for that before they use the name.
std::string FamousMapName(int32_t id) {
  if (MapCharacters == nullptr) return {};
  const Tgk_Man* man = MapCharacters->GetById(id);
  return man != nullptr ? man->GetName() : std::string();
}

int32_t FamousOwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

// The global is overwritten without a look at its old value, so callers must first make sure that
// FamousFightWindow is null. Otherwise the pointer to the open lobby would be lost.
Tdov_FamousFight* MakeLobby() {
  auto* w = new Tdov_FamousFight();
  FamousFightWindow = w;
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(w);
  return w;
}

// The people fighter in use whose id matches; byCharId compares the
// character id, otherwise the id copy the people table keeps.
Human* FamousFighter(TBX_Fight& f, int32_t id, bool byCharId) {
  // The clamp keeps the scan inside the slot array even if the high-water mark exceeds SlotCount.
  // Slots below the mark can be out of use, hence the InUse test as well.
  const int32_t count = f.PeopleHighWater < TBX_Fight::SlotCount ? f.PeopleHighWater : TBX_Fight::SlotCount;
  for (int32_t i = 0; i < count; ++i) {
    Human& h = f.People[i];
    if (h.InUse != 0 && (byCharId ? h.CharId : h.Number) == id) return &h;
  }
  return nullptr;
}

void MatchList(const std::string& p) {
  // While a chooser is open a further list is ignored, so the open window keeps the matches it was
  // loaded with.
  if (FamousMatchChooser != nullptr) return;
  auto* w = new Tdov_SelFamousFight_Num();
  FamousMatchChooser = w;
  if (GameMenuHandler != nullptr) GameMenuHandler->AddForm(w);
  w->LoadMatches(p, 1);
  laba::FocusModal(w);
}

// Only result 1 carries a match and a time, so nothing more is read for the refusals. The opener's
// shortcut pages are emptied at once, whereas a joining member's wait for the confirmed join in
// MemberJoined.
void OwnBattleOpened(MessageReader& r) {
  const uint8_t result = r.U8();
  if (result == 1) {
    const uint8_t match = r.U8();
    const uint16_t seconds = r.U16();
    if (FamousFightWindow != nullptr) return;
    laba::Notice("名门之战成功开启");
    Tdov_FamousFight* w = MakeLobby();
    w->OpenerId = FamousOwnId();
    w->Match = match;
    w->LastTick = FrameNow;
    w->SecondsLeft = seconds;
    w->HoldFocus();
    EmptyShortcutPages();
  } else if (result == 2) {
    laba::Notice("名门之战场次已满");
  } else if (result == 3) {
    laba::Notice("不合法");
  }
}

void MatchJoined(MessageReader& r) {
  const uint8_t match = r.U8();
  const uint16_t seconds = r.U16();
  if (FamousFightWindow != nullptr) return;
  laba::Notice("请选择欲加入的阵营");
  Tdov_FamousFight* w = MakeLobby();
  w->Match = match;
  w->LastTick = FrameNow;
  w->SecondsLeft = seconds;
  // A member record is 5 bytes, a 4-byte id and a camp byte: 12 bytes left give two members and 2
  // unread bytes. A camp outside 1..3 ends the list, but the members already added stay and the
  // lobby still takes focus.
  while (r.Left() >= 5) {
    const int32_t id = r.I32();
    const uint8_t camp = r.U8();
    if (camp < 1 || camp > 3) break;
    w->AddMember(camp, id, FamousMapName(id));
  }
  w->HoldFocus();
}

void MemberJoined(MessageReader& r) {
  const uint8_t result = r.U8();
  if (result == 1) {
    const int32_t id = r.I32();
    const uint8_t camp = r.U8();
    Tdov_FamousFight* w = FamousFightWindow;
    if (w == nullptr || camp < 1 || camp > 3) return;
    const std::string name = FamousMapName(id);
    // A full camp drops the join silently; the own buttons go all the same
    // (the server has taken the own answer for that camp).
    if (w->AddMember(camp, id, name)) laba::Notice(name + "已加入");
    if (id == FamousOwnId()) {
      w->HideOtherCamps(camp);
      EmptyShortcutPages();
    }
  } else if (FamousFightWindow != nullptr) {
    if (result == 2) laba::Notice("此阵营人数已满");
    if (result == 3) laba::Notice("此场次已开战");
  }
}

void MemberLeft(MessageReader& r) {
  const int32_t id = r.I32();
  Tdov_FamousFight* w = FamousFightWindow;
  // Id 0 marks a vacant slot, so it must not be searched for: it would match the vacancies and
  // announce departures.
  if (w == nullptr || id == 0) return;
  for (auto& camp : w->Camps)
    for (FamousCampSlot& s : camp) {
      if (s.Id != id) continue;
      // The notice comes before the reset because the reset wipes the name. The break leaves only
      // the current camp, so the other camps are still searched.
      laba::Notice(s.Name + "已离开");
      s = FamousCampSlot{};
      break;
    }
}

void KillBoard(MessageReader& r) {
  if (OwnRole == nullptr) return;
  auto& board = OwnRole->KillList;
  while (r.Left() >= 6) {
    const int32_t id = r.I32();
    // The count is a total, not an increment: an entry at 3 that receives 5 becomes 5, not 8.
    const uint16_t kills = r.U16();
    if (id == 0) continue;
    const std::string name = FamousMapName(id);
    Tgk_Role::KillEntry* entry = nullptr;
    // Entry 0 is skipped here and in the search for a vacancy below. The id is looked up first so
    // that a character already listed is updated and does not take a second entry.
    for (size_t i = 1; i < board.size() && entry == nullptr; ++i)
      if (board[i].Id == id) entry = &board[i];
    if (entry != nullptr) {
      entry->Count = kills;
      // A character no longer on the map yields an empty name, and the name stored earlier is then
      // kept.
      if (!name.empty()) entry->Name = name;
      continue;
    }
    // A new character takes the first entry with id 0. When none is left the record is dropped.
    for (size_t i = 1; i < board.size(); ++i) {
      if (board[i].Id != 0) continue;
      board[i] = Tgk_Role::KillEntry{name, kills, id};
      break;
    }
  }
  if (CurrentFight != nullptr) CurrentFight->RoleChanged = 1;
}

void Marks(MessageReader& r) {
  TBX_Fight* f = CurrentFight;
  if (f == nullptr) return;
  // A record is 13 bytes (4 + 1 + 2 + 4 + 2). All five fields are read before any test, so
  // skipping an unknown fighter leaves the reader at the next record. A mark outside 1..4 stops
  // the message, with earlier records already applied.
  while (r.Left() >= 13) {
    const int32_t id = r.I32();
    const uint8_t k = r.U8();
    const uint16_t a = r.U16();
    const int32_t b = r.I32();
    const uint16_t c = r.U16();
    if (k < 1 || k > 4) return;
    Human* h = FamousFighter(*f, id, true);
    if (h == nullptr) continue;
    h->StatusMarks[k] = 1;
    if (h == &f->Own()) {
      InitTables(*f);
      f->OwnStatusMarks[k] = 1;
    }
    // Only marks 3 and 4 use the last three fields. MountLife set here is the amount that
    // ShieldAmount later compares with and replaces.
    if (k >= 3) {
      h->MountSprite = static_cast<int16_t>(a);
      h->MountLife = b;
      h->MountWord = c;
    }
  }
}

void MarksOff(MessageReader& r) {
  TBX_Fight* f = CurrentFight;
  if (f == nullptr) return;
  while (r.Left() >= 6) {
    const int32_t id = r.I32();
    const uint8_t k = r.U8();
    const uint8_t mode = r.U8();
    if (k < 1 || k > 4) return;
    Human* h = FamousFighter(*f, id, true);
    if (h == nullptr) continue;
    h->StatusMarks[k] = 0;
    // The mark itself goes in every mode. Mode 1 also clears the own table, only when the fighter
    // is the own one, and mode 2 clears the sprite and the remaining amount.
    if (mode == 1 && h == &f->Own()) {
      f->OwnStatusMarks[k] = 0;
      InitTables(*f);
    } else if (mode == 2) {
      h->MountSprite = 0;
      h->MountLife = 0;
    }
  }
}

void ShieldAmount(MessageReader& r) {
  const int32_t id = r.I32();
  const int32_t amount = r.I32();
  if (CurrentFight == nullptr) return;
  Human* h = FamousFighter(*CurrentFight, id, false);
  if (h == nullptr) return;
  // The loss must be worked out before the new amount is stored: 1000 falling to 700 shows 300. An
  // equal or higher amount leaves the effect fields alone.
  if (amount < h->MountLife) {
    h->EffectFrameF = 0;
    h->EffectValueF2 = h->MountLife - amount;
  }
  h->MountLife = amount;
}

void Hit(MessageReader& r) {
  const int32_t attacker = r.I32();
  const int32_t target = r.I32();
  const int32_t amount = r.I32();
  TBX_Fight* f = CurrentFight;
  if (f == nullptr) return;
  bool attackerFound = false, targetFound = false;
  const int32_t count = f->PeopleHighWater < TBX_Fight::SlotCount ? f->PeopleHighWater : TBX_Fight::SlotCount;
  // One pass finds both fighters and stops once both are found. The two tests are independent, so
  // a fighter who is attacker and target at once gets both updates from the same slot.
  for (int32_t i = 0; i < count && !(attackerFound && targetFound); ++i) {
    Human& h = f->People[i];
    if (h.InUse == 0) continue;
    if (!attackerFound && h.Number == attacker) {
      attackerFound = true;
      h.EffectFrameG = 1;
    }
    if (!targetFound && h.Number == target) {
      targetFound = true;
      h.EffectFrameG = 1;
      h.EffectValueG = amount;
    }
  }
}

void EventStates(MessageReader& r) {
  TBX_Fight* f = CurrentFight;
  if (f == nullptr) return;
  while (r.Left() >= 5) {
    const int32_t id = r.I32();
    const uint8_t state = r.U8();
    if (Human* h = FamousFighter(*f, id, false)) h->EventState = state;
  }
}

}  // namespace

// True means the type is known, not that something changed: a lobby message without a lobby still
// returns true. An empty payload and unlisted types return false.
bool DispatchFamousMessage(const std::string& p) {
  if (p.empty()) return false;
  MessageReader r(p, 1);
  switch (static_cast<uint8_t>(p[0])) {
    case 31: MatchList(p); return true;
    case 32: OwnBattleOpened(r); return true;
    case 33: MatchJoined(r); return true;
    case 34: MemberJoined(r); return true;
    case 35: MemberLeft(r); return true;
    case 36: {
      // The field is read before the lobby test, so a payload too short for it raises even when no
      // lobby is open. Values other than 1750 and 1751 are accepted without effect.
      const uint16_t field = r.U16();
      if (FamousFightWindow == nullptr) return true;
      if (field == 1750) {
        laba::Notice("开启人将战场变更为三叉林");
        FamousFightWindow->Battlefield = 1;
      } else if (field == 1751) {
        laba::Notice("开启人将战场变更为冰 原");
        FamousFightWindow->Battlefield = 2;
      }
      return true;
    }
    case 37:
      laba::Notice("场次关闭");
      Tdov_FamousFight::CloseLobby();
      return true;
    case 38: KillBoard(r); return true;
    case 39: ReportBattleSpoils(r.U16()); return true;
    case 40: {
      const std::string name = FamousMapName(r.I32());
      if (!name.empty()) laba::Notice(name + "离开战斗");
      return true;
    }
    case 41: laba::Notice("人数不足，或不合理"); return true;
    case 42: OwnRoleBattle.MountByte = 1; return true;
    case 46: {
      const uint8_t v = r.U8();
      if (v == 1) laba::Notice("此战役上限人数已满");
      if (v == 2) laba::Notice("此场次已开战");
      return true;
    }
    case 79: Marks(r); return true;
    case 81: ShieldAmount(r); return true;
    case 84: Hit(r); return true;
    case 85: MarksOff(r); return true;
    case 87: EventStates(r); return true;
    case 88: {
      const uint8_t v = r.U8();
      if (CurrentFight != nullptr) CurrentFight->SleepMark = v;
      return true;
    }
    default: return false;
  }
}
