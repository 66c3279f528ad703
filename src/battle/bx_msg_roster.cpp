// The fighter roster: the fighters of a camp (221), an NPC's behaviour (247)
// and NPC levels (248).
#include <algorithm>
#include <string>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_messages.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_sender.h"
#include "battle/bx_setup.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_behaviour.h"
#include "chars/gk_car.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "res/npc_table.h"
#include "world/map/tev_objarray.h"

namespace {

std::string Cut20(const std::string& s) { return s.substr(0, std::min<size_t>(s.size(), 20)); }

// The slot of an NPC id whatever it holds; RangeError off the table.
int32_t RosterNpcSlot(int32_t id) {
  const int32_t slot = (id % 100000000) / 100000;
  if (slot < 0 || slot > kMaxNpcSlot) throw RangeError("NPC slot out of range");
  return slot;
}

void OwnOnRoster(TBX_Fight& f, uint8_t order, int32_t id, int32_t life, uint16_t look, uint8_t camp) {
  Human& h = f.People[0];
  h.InUse = 1;
  h.JoinOrder = order;
  h.CharId = h.Number = id;
  const FighterSource s = FighterSourceOf(id);
  h.RosterIndex = s.RosterIndex;
  TakeFighterLooks(h, s, false);
  h.Life = life;
  h.LookIndex = look;
  h.Down = 0;
  h.Camp = camp;
  f.NoteCamp(camp);
}

// A person already in the fight keeps its slot; a new one takes the first
// free slot after the own one. -1 when the table is full. (Taking a free
// slot ahead of the person's own would leave a second copy behind that the
// messages, which find a fighter by its first slot, never update: it would
// stand in its camp for good and keep the fight from being judged.)
int32_t RosterPersonSlot(const TBX_Fight& f, int32_t id) {
  for (int32_t i = 1; i < TBX_Fight::SlotCount; ++i)
    if (f.People[i].InUse != 0 && f.People[i].CharId == id) return i;
  for (int32_t i = 1; i < TBX_Fight::SlotCount; ++i)
    if (f.People[i].InUse == 0) return i;
  return -1;
}

void PersonOnRoster(TBX_Fight& f, uint8_t order, int32_t id, int32_t life, uint16_t look, uint16_t bits,
                    uint8_t camp) {
  const int32_t slot = RosterPersonSlot(f, id);
  if (slot < 0) return;
  Human& h = f.People[slot];
  h.InUse = 1;
  h.JoinOrder = order;
  h.CharId = h.Number = id;
  const FighterSource s = FighterSourceOf(id);
  h.RosterIndex = s.RosterIndex;
  TakeFighterLooks(h, s, false);
  h.Life = s.Absent ? 0 : life;
  h.MaxLife = std::max(BattleMapMaxLife(s.Man), h.Life);
  h.LookIndex = look;
  TakeFighterStatusBits(h, bits);
  RefreshFighterStatusFromMap(slot);
  h.Down = 0;
  h.Camp = camp;
  f.NoteCamp(camp);
}

void NpcOnRoster(TBX_Fight& f, uint8_t order, int32_t id, int32_t life, uint16_t look, uint16_t bits,
                 uint8_t camp) {
  const int32_t slot = RosterNpcSlot(id);
  Human& h = f.Npcs[slot];
  if (h.InUse != 0) return;  // an NPC already fighting is not replaced
  const int32_t kind = id % 100000;
  const int32_t index = FindNpcIndex(static_cast<uint16_t>(kind));
  const NpcRecord& table = BattleNpcRecordOf(index);
  // The name first: a look index without a map object drops the record
  // whole (never an NPC in use without its camp). The look names the map
  // object the NPC is called after, object 0 included; the table's name
  // stands only while no map's objects exist.
  std::string name = table.Name();
  if (MapObjects != nullptr) {
    const TTev_Object* object = MapObjects->Slot(look);
    if (object == nullptr) throw RangeError("no map object for the NPC's look");
    name = object->Name;
  }
  h.InUse = 1;
  h.JoinOrder = order;
  h.CharId = id;
  h.Number = kind;
  h.RosterIndex = index;
  h.Figure = table.U16(25);
  h.Profession = table.U16(23);
  h.Life = life;
  h.MaxLife = table.I32(37);
  const uint8_t shape = table.U8(54);
  h.NpcShape = shape;
  h.NpcShapeUnit = shape % 10;
  h.FootprintSize = shape / 10;
  InitFighterStance(f, slot);
  h.LookIndex = look;
  h.ShortName.Set(Cut20(name));
  TakeFighterStatusBits(h, bits);
  if (kind == 60236 || kind == 60237)
    for (const SummonLife& e : SummonLifeTable)
      if (h.OwnerId != 0 && h.OwnerId == e.OwnerId) h.MaxLife = e.Life;
  h.Down = 0;
  h.Camp = camp;
  f.NoteCamp(camp);
}

void FightersOfCamp(TBX_Fight& f, MessageReader& r) {
  const uint8_t n = r.U8();
  if (n == 0) return;
  const uint8_t camp = r.U8();
  const size_t size = r.Left() / n;
  if (size < 11) return;  // a record cannot hold its fields
  const int32_t ownId = BattleOwnCharId();
  for (uint8_t u = 0; u < n; ++u) {
    const size_t start = r.Position();
    const int32_t id = r.I32();
    const int32_t life = r.I32();
    const uint16_t look = r.U16();
    const uint16_t bits = size == 11 ? r.U8() : r.U16();
    r.Skip(start + size - r.Position());
    if (IsNpcFighterId(id)) NpcOnRoster(f, u, id, life, look, bits, camp);
    else if (id == ownId && ownId != 0) OwnOnRoster(f, u, id, life, look, camp);
    else PersonOnRoster(f, u, id, life, look, bits, camp);
  }
  if (BattleScreen != nullptr) BattleScreen->FightersArrived = 1;
  RecountSlots(f);
  CountCamps(f);
  f.JudgeRequest = 1;
  f.CampsChanged = 1;
}

void NpcBehaviourChanges(TBX_Fight& f, MessageReader& r) {
  const int32_t id = r.I32();
  const uint8_t behaviour = r.U8();
  const int32_t slot = RosterNpcSlot(id);
  Human& h = f.Npcs[slot];
  if (h.InUse != 0 && h.CharId == id) h.NpcBehaviour = behaviour;
  battle_rules::InitAndCopyFighterAI(f, slot);
}

void NpcLevels(TBX_Fight& f, MessageReader& r) {
  const size_t n = r.Left() / 7;
  for (size_t u = 0; u < n; ++u) {
    const int32_t id = r.I32();
    const uint16_t level = r.U16();
    const uint8_t behaviour = r.U8();
    const int32_t slot = RosterNpcSlot(id);
    Human& h = f.Npcs[slot];
    if (h.InUse == 0 || h.CharId != id) continue;
    // The name first: an owner on the map without a follower drops the
    // record whole.
    std::string name = BattleNpcRecordOf(h.RosterIndex).Name();
    const int index = MapCharacters != nullptr && h.OwnerId != 0 ? MapCharacters->IndexOfId(h.OwnerId) : -1;
    if (index >= 0) {
      const Tgk_Man* owner = MapCharacters->GetByIndex(index);
      if (owner == nullptr || !owner->Cart) throw RangeError("owner without a follower");
      name = owner->Cart->GetName();
    }
    h.NpcLevel = level;
    h.NpcBehaviour = behaviour;
    h.ShortName.Set(Cut20(name));
    h.MaxLife = level * 50 + 100;
    battle_rules::InitAndCopyFighterAI(f, slot);
  }
}

}  // namespace

void HandleRosterMessages(TBX_Fight& f, uint8_t type, MessageReader& r) {
  switch (type) {
    case 221: FightersOfCamp(f, r); break;
    case 247: NpcBehaviourChanges(f, r); break;
    case 248: NpcLevels(f, r); break;
    default: break;
  }
}
