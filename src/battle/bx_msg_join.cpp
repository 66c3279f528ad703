// Fighters join (219 persons with short records; 220 persons, the own
// fighter and NPCs with full records).
#include <algorithm>
#include <cstring>
#include <string>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_knockout.h"
#include "battle/bx_messages.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_occupancy.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_sender.h"
#include "battle/bx_setup.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_behaviour.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "net/gk_commute.h"
#include "res/npc_table.h"
#include "stage/gk_stagectrl.h"
#include "world/map/tev_objarray.h"

namespace {

// Fills fighter slots from a message holding a count and then equally long records. The record
// length is not sent: it is the bytes left divided by the count, and it decides which fields are
// read. PersonsJoin works through short records itself, while FightersJoin reads each full one
// into a FullRecord and hands it to OwnJoins, NpcJoins or PersonJoins by its id. On the full path
// People[0] is reserved for the own fighter, and an NPC's slot comes out of its id. Once the
// records are through, both paths call JoinEndSteps to recount the field and raise the follow-up
// flags.
constexpr int32_t kJoinGuardianKind = 38179;

// Returns the lowest unused slot from first upwards, or -1 when the table is full. Full records
// search from 1 to keep slot 0 for the own fighter; short records search from 0.
int32_t FreePeopleSlot(const TBX_Fight& f, int32_t first) {
  for (int32_t i = first; i < TBX_Fight::SlotCount; ++i)
    if (f.People[i].InUse == 0) return i;
  return -1;
}

bool IsGuardianLink(const TBX_Fight& f, const Human& h) {
  // The range test must come first, since LinkedSlot is used as an index into Npcs.
  return h.LinkedSlot >= 0 && h.LinkedSlot < TBX_Fight::SlotCount && f.Npcs[h.LinkedSlot].Number == kJoinGuardianKind;
}

void JoinStandOnCell(TBX_Fight& f, Human& h) {
  // Row and Column must be final before this call. Setting the destination equal to the position
  // leaves the fighter standing, with no way left to walk.
  BattleCellDestination(f, h.Row, h.Column, h.PosX, h.PosY);
  h.DestX = h.PosX;
  h.DestY = h.PosY;
}

void JoinEndSteps(TBX_Fight& f) {
  RecountSlots(f);
  CountCamps(f);
  f.OwnMoved = 1;
  f.JudgeRequest = 1;
  f.CampsChanged = 1;
}

// ---- 219 ----------------------------------------------------------------------------

void PersonsJoin(TBX_Fight& f, MessageReader& r) {
  const uint8_t n = r.U8();
  if (n == 0) return;
  // With 39 bytes left and 3 records the size is 13. A size of 12 means one byte of status bits;
  // anything longer has two.
  const size_t size = r.Left() / n;
  if (size < 12) return;  // a record cannot hold its fields
  for (uint8_t u = 0; u < n; ++u) {
    const size_t start = r.Position();
    const int32_t id = r.I32();
    const uint8_t camp = r.U8();
    const int32_t life = r.I32();
    const uint16_t look = r.U16();
    const uint16_t bits = size == 12 ? r.U8() : r.U16();
    // Skips whatever a longer record carries beyond the known fields, so that the next one starts
    // in the right place. It stands before the tests that drop a record, so a dropped one does not
    // shift those after it.
    r.Skip(start + size - r.Position());
    if (IsNpcFighterId(id)) continue;
    const int32_t slot = FreePeopleSlot(f, 0);
    if (slot < 0) continue;
    Human& h = f.People[slot];
    h.CharId = h.Number = id;
    const FighterSource s = FighterSourceOf(id);
    h.RosterIndex = s.RosterIndex;
    TakeFighterLooks(h, s, true);
    h.InUse = 1;
    h.Camp = camp;
    f.NoteCamp(camp);
    h.Life = life;
    // Short records carry no cell, so position and cell are zeroed and the person is marked as not
    // drawn; otherwise the slot's former values would remain.
    h.DestX = h.DestY = h.PosX = h.PosY = 0;
    h.Row = h.Column = 0;
    h.NotDrawn = 2;
    if (s.Absent) h.Life = 0;
    // Comes after the absent case has zeroed Life, so an absent person's maximum rests on the map
    // value. Taking the larger keeps Life within MaxLife: a map value of 400 and a life of 500
    // give 500.
    h.MaxLife = std::max(BattleMapMaxLife(s.Man), h.Life);
    h.LookIndex = look;
    // Slot 0 does not take the record's status bits.
    if (slot != 0) TakeFighterStatusBits(h, bits);
    RefreshFighterStatusFromMap(slot);
    h.Down = 0;
    if (f.BattleKind == 28 && IsMarkedPlayerB(id)) h.TallyFlag2 = 1;
    KnockOutFighter(f, slot, 1);
    f.ResetWaitState(camp);
  }
  JoinEndSteps(f);
}

// ---- 220 ----------------------------------------------------------------------------

struct FullRecord {
  int32_t Id = 0;
  uint8_t Camp = 0, Row = 0, Column = 0, Direction = 0;
  int32_t Life = 0;
  uint16_t Look = 0;
  uint16_t Bits = 0;
  uint8_t NotDrawn = 0;
  int32_t OwnerId = 0;
  // True only when the record has at least 26 bytes and its flag byte is exactly 1; otherwise
  // MaxLife must not be used.
  bool HasMaxLife = false;
  int32_t MaxLife = 0;
};

FullRecord ReadFullRecord(MessageReader& r, size_t size) {
  const size_t start = r.Position();
  FullRecord rec;
  rec.Id = r.I32();
  rec.Camp = r.U8();
  rec.Row = r.U8();
  rec.Column = r.U8();
  rec.Direction = r.U8();
  rec.Life = r.I32();
  rec.Look = r.U16();
  // The fields add up to 20 bytes with one byte of status bits and to 21 with two, which is why
  // the size picks the width.
  rec.Bits = size == 20 ? r.U8() : r.U16();
  rec.NotDrawn = r.U8();
  rec.OwnerId = r.I32();
  if (size >= 26) {
    // The optional maximum starts at offset 21: one flag byte and four value bytes, ending at 26.
    r.Skip(start + 21 - r.Position());
    rec.HasMaxLife = r.U8() == 1;
    rec.MaxLife = r.I32();
  }
  r.Skip(start + size - r.Position());
  return rec;
}

// The fields every full join record sets on its person, own or not.
FighterSource TakeJoinRecord(TBX_Fight& f, Human& h, const FullRecord& rec) {
  // For a person both ids are the same; NpcJoins splits them, with Number holding only the kind.
  h.CharId = h.Number = rec.Id;
  const FighterSource s = FighterSourceOf(rec.Id);
  h.RosterIndex = s.RosterIndex;
  TakeFighterLooks(h, s, false);
  h.InUse = 1;
  h.Camp = rec.Camp;
  f.NoteCamp(rec.Camp);
  h.Row = rec.Row;
  h.Column = rec.Column;
  h.Direction = rec.Direction;
  h.Life = rec.Life;
  return s;
}

void OwnJoins(TBX_Fight& f, const FullRecord& rec) {
  // Slot 0 is written whether or not it is in use, so a repeated record for the own fighter
  // refreshes it instead of taking a second slot.
  Human& h = f.People[0];
  TakeJoinRecord(f, h, rec);
  h.LookIndex = rec.Look;
  h.NotDrawn = rec.NotDrawn;
  if (h.NotDrawn != 0) {
    // Done before JoinStandOnCell, so an undrawn fighter gets the point of cell (0, 0) and not
    // that of the cell in the record.
    h.Row = h.Column = 0;
    if (IsGuardianLink(f, h)) h.NotDrawn = 1;
  }
  h.OwnerId = rec.OwnerId;
  JoinStandOnCell(f, h);
  if (f.BattleKind == 28 && IsMarkedPlayerB(rec.Id)) h.TallyFlag2 = 1;
  // RemovePerson stores the own fighter in SpareFighter when it is taken off the field; these two
  // values are carried over from there.
  if (BattleScreen != nullptr) {
    h.Hidden = BattleScreen->SpareFighter.Hidden;
    h.BlinkStep = BattleScreen->SpareFighter.BlinkStep;
  }
  h.Down = 0;
  KnockOutFighter(f, 0, 1);
}

void PersonJoins(TBX_Fight& f, const FullRecord& rec, size_t size) {
  const int32_t slot = FreePeopleSlot(f, 1);
  if (slot < 0) return;
  Human& h = f.People[slot];
  const FighterSource s = TakeJoinRecord(f, h, rec);
  if (s.Absent && f.BattleKind != 12) h.Life = 0;
  h.MaxLife = std::max(BattleMapMaxLife(s.Man), h.Life);
  h.LookIndex = rec.Look;
  // The maximum life is settled in steps, later ones winning: map value or current life, then the
  // role values of kinds 13 and 11, and last the maximum sent in the record.
  if (f.BattleKind == 13) {
    for (const SceneRoleB& e : SceneRoleTableB) {
      if (e.CharId != rec.Id) continue;
      h.RoleIndex = e.RoleIndex;
      h.MaxLife = RoleBattleLife(h.RoleIndex);
      h.RoleByte = e.Byte;
      break;
    }
  }
  if (f.BattleKind == 11) {
    TeamRoleOf(rec.Id, h.RoleIndex);
    h.InnerForce = 1000;
    if (const int32_t life = FamousFightRoleLife(h.RoleIndex); life > 0) h.Life = h.MaxLife = life;
  }
  TakeFighterStatusBits(h, rec.Bits);
  RefreshFighterStatusFromMap(slot);
  h.NotDrawn = rec.NotDrawn;
  if (h.NotDrawn != 0) {
    h.Row = h.Column = 0;
    if (IsGuardianLink(f, h)) h.NotDrawn = 0;
  }
  h.OwnerId = rec.OwnerId;
  h.Down = 0;
  JoinStandOnCell(f, h);
  if (size >= 26 && rec.HasMaxLife) h.MaxLife = rec.MaxLife;
  KnockOutFighter(f, slot, 1);
  // Life is tested after the knock-out step, so a person without life occupies no cell.
  if (h.Life > 0) MarkFootprint(f, 1, h.Row, h.Column, h.Camp, 0);
}

void NpcJoins(TBX_Fight& f, const FullRecord& rec, size_t size) {
  // The id holds slot and kind: 100522074 leaves 522074, which gives slot 5 and, from the last
  // five digits, kind 22074.
  const int32_t slot = (rec.Id % 100000000) / 100000;
  if (slot > kMaxNpcSlot) throw RangeError("NPC slot out of range");
  Human& h = f.Npcs[slot];
  if (h.InUse != 0) return;  // an NPC already fighting is not refreshed
  h.CharId = rec.Id;
  h.Number = rec.Id % 100000;
  h.RosterIndex = FindNpcIndex(static_cast<uint16_t>(h.Number));
  const NpcRecord& table = BattleNpcRecordOf(h.RosterIndex);
  h.Figure = table.U16(25);
  h.Profession = table.U16(23);
  h.InUse = 1;
  h.Camp = rec.Camp;
  f.NoteCamp(rec.Camp);
  h.Row = rec.Row;
  h.Column = rec.Column;
  h.Direction = rec.Direction;
  const bool summoned = h.Number == 60236 || h.Number == 60237;
  // Direction 255 stands for no facing of its own here; the NPC takes the direction slot 0 has at
  // this moment.
  if (summoned && rec.Direction == 255) {
    h.FacesOwner = 1;
    h.Direction = f.People[0].Direction;
  }
  if (f.BattleKind == 7 && h.Number >= 22074 && h.Number <= 22108 && rec.Direction == 0) h.Direction = 3;
  JoinStandOnCell(f, h);
  h.Life = rec.Life;
  h.MaxLife = table.I32(37);
  const uint8_t shape = table.U8(54);
  // The shape byte packs two digits: 23 gives unit 3 and footprint size 2. MarkFootprint below
  // needs the size.
  h.NpcShape = shape;
  h.NpcShapeUnit = shape % 10;
  h.FootprintSize = shape / 10;
  InitFighterStance(f, slot);
  h.LookIndex = rec.Look;
  TakeFighterStatusBits(h, rec.Bits);
  h.NotDrawn = rec.NotDrawn;
  h.OwnerId = rec.OwnerId;
  if (size >= 26 && rec.HasMaxLife) h.MaxLife = rec.MaxLife;
  // Only ids below 200000000 are looked up among the persons. Without a match MasterSlot stays as
  // it was, hence the range test before it is used as an index further down.
  if (h.OwnerId > 0 && h.OwnerId < 200000000)
    for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i)
      if (f.People[i].CharId == h.OwnerId) {
        h.MasterSlot = i;
        break;
      }
  // Overrides the record's NotDrawn: this kind is drawn only when it belongs to the character in
  // slot 0.
  if (h.Number == kJoinGuardianKind) h.NotDrawn = h.OwnerId != f.People[0].CharId ? 1 : 0;
  if (h.Number == 38520 && h.MasterSlot >= 0 && h.MasterSlot < TBX_Fight::SlotCount)
    h.MaxLife = f.People[h.MasterSlot].MaxLife;
  if (summoned)
    for (const SummonLife& e : SummonLifeTable)
      if (h.OwnerId != 0 && h.OwnerId == e.OwnerId) h.MaxLife = e.Life;
  h.Down = 0;
  std::string name = table.Name();
  // A look index replaces the table name by that of the map object, or by an empty one if the
  // object is gone. A preset name, set below, wins over both.
  if (h.LookIndex != 0 && MapObjects != nullptr) {
    const TTev_Object* object = MapObjects->Slot(h.LookIndex);
    name = object != nullptr ? object->Name : std::string();
  }
  h.ShortName.Set(name.substr(0, std::min<size_t>(name.size(), 20)));
  KnockOutFighter(f, slot, 2);
  const ShortText<20>& preset = f.NpcPresets[slot].NpcNames;
  if (!preset.Empty()) h.ShortName.Set(preset.Str());
  if (h.Life > 0) MarkFootprint(f, 1, h.Row, h.Column, h.Camp, h.FootprintSize);
  battle_rules::InitAndCopyFighterAI(f, slot);
}

void FightersJoin(TBX_Fight& f, MessageReader& r) {
  // Runs before the count is read, so it also happens for an empty message.
  KeepControlBarText(f);
  const uint16_t n = r.U16();
  if (n == 0) return;
  const size_t size = r.Left() / n;
  // Records of 21 to 25 bytes carry no known layout; shorter ones cannot
  // hold their fields.
  if (size < 20 || (size > 20 && size < 26)) return;
  const int32_t ownId = BattleOwnCharId();
  for (uint16_t u = 0; u < n; ++u) {
    const FullRecord rec = ReadFullRecord(r, size);
    // An own id of 0 means it is not known; without the second test a record with id 0 would
    // overwrite slot 0.
    if (rec.Id == ownId && ownId != 0) OwnJoins(f, rec);
    else if (IsNpcFighterId(rec.Id)) NpcJoins(f, rec, size);
    else PersonJoins(f, rec, size);
  }
  if (BattleScreen != nullptr) BattleScreen->FightersArrived = 1;
  JoinEndSteps(f);
}

}  // namespace

void HandleFightersJoin(TBX_Fight& f, uint8_t type, MessageReader& r) {
  if (type == 219) PersonsJoin(f, r);
  else FightersJoin(f, r);
}
