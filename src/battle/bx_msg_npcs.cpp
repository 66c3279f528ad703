// Single NPCs come onto the field with a cell of their own: an NPC of the
// battle (233) and a person's follower (234).
#include <algorithm>
#include <string>
#include <utility>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_messages.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_sender.h"
#include "battle/bx_setup.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_proxy.h"
#include "chars/gk_car.h"
#include "chars/gk_horse.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "res/npc_table.h"
#include "windows/gk_noteform.h"

namespace {

// Brings one NPC onto the field per message, either with a cell given in the message or as a
// person's follower whose cell is searched here. Both handlers fill a copy of the slot from the
// NPC table through SetUpFromTable, overlay the message's values, and only then store it back, so
// a throw on a bad cell leaves the slot unchanged. Steps that take a slot number, such as
// InitFighterStance, have to wait for that store. ArrivalEnd closes both paths by setting up the
// AI, recounting slots and raising the follow-up flags.
constexpr int32_t kArrivingGuardianKind = 38179;

// The story lines two arriving NPCs announce themselves with.
constexpr const char* kSnakeArrival = "林间沙沙作响,一条巨蟒从草丛中昂首而出!";
constexpr const char* kThreatArrival = "想走?先问过我手中这把刀!";

// Both ends belong to the range.
bool ArrivalKindIn(int32_t k, int32_t low, int32_t high) { return k >= low && k <= high; }

void ArrivalNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

// The NPC slot of an arriving NPC, in use or not.
int32_t ArrivingSlot(int32_t id) {
  // For id 100340117 the remainder is 340117, which gives slot 3; the last five digits, 40117, are
  // the kind.
  const int32_t slot = (id % 100000000) / 100000;
  if (slot < 0 || slot > kMaxNpcSlot) throw RangeError("NPC slot out of range");
  return slot;
}

// The first people slot below the high water holding the character id; -1.
int32_t OwnerSlotOf(const TBX_Fight& f, int32_t ownerId) {
  const int32_t end = std::min<int32_t>(f.PeopleHighWater, TBX_Fight::SlotCount);
  // InUse is not looked at, so a freed slot that still holds the id matches too.
  for (int32_t i = 0; i < end; ++i)
    if (f.People[i].CharId == ownerId) return i;
  return -1;
}

const Tgk_Man* MapOwner(int32_t ownerId) {
  // Null means that there is no map list, no owner, or an owner who is not on the map; callers
  // need not tell these apart.
  if (MapCharacters == nullptr || ownerId == 0) return nullptr;
  const int index = MapCharacters->IndexOfId(ownerId);
  return index >= 0 ? MapCharacters->GetByIndex(index) : nullptr;
}

// Step 1 of both types: the table values of the kind.
void SetUpFromTable(TBX_Fight& f, Human& h, int32_t id) {
  // Must run before the message's values are applied, since it overwrites name, life, maximum life
  // and shape with those of the table.
  h.InUse = 1;
  h.CharId = id;
  h.Number = id % 100000;
  h.RosterIndex = FindNpcIndex(static_cast<uint16_t>(h.Number));
  const NpcRecord& table = BattleNpcRecordOf(h.RosterIndex);
  h.Figure = table.U16(25);
  h.Profession = table.U16(23);
  h.ShortName.Set(table.Name().substr(0, 20));
  h.Life = table.Life();
  h.MaxLife = table.I32(37);
  const uint8_t shape = table.U8(54);
  h.NpcShape = shape;
  h.NpcShapeUnit = shape % 10;
  h.FootprintSize = shape / 10;
  (void)f;
}

void SetArrivalCell(TBX_Fight& f, Human& h, uint8_t row, uint8_t column) {
  h.Row = row;
  h.Column = column;
  // The move cell is kept masked: row 12 with a mask of 5 is stored as 9, and applying the same
  // mask again gives 12.
  h.MoveRow = static_cast<uint8_t>(row ^ BattleRowMaskOf(f));
  h.MoveColumn = static_cast<uint8_t>(column ^ BattleColumnMaskOf(f));
}

// The client's own cell search: the first walkable start cell of the camp,
// rows first. False when there is none.
bool SearchCell(TBX_Fight& f, Human& h, uint8_t areaCamp) {
  // The loops include the extent itself, so it is capped at the last valid index.
  const int32_t extent = std::min<int32_t>(f.GridExtent, BattleGrids::Size - 1);
  for (int32_t r = 0; r <= extent; ++r)
    for (int32_t c = 0; c <= extent; ++c) {
      const WalkCell& w = std::as_const(f).Walk(r, c);
      // All three must hold: walkable, a deployment cell, and assigned to the wanted camp.
      if (w.Walkable == 0 || !IsDeploymentCell(f, r, c) || w.AreaCamp != areaCamp) continue;
      SetArrivalCell(f, h, static_cast<uint8_t>(r), static_cast<uint8_t>(c));
      return true;
    }
  // Nothing was changed in this case; the fighter keeps the cell it came with.
  return false;
}

void SpeedRules(const TBX_Fight& f, Human& h) {
  const int32_t k = h.Number;
  // Overrides the delay from the message, so callers set ActionDelay first.
  if ((f.BattleKind == 14 && ArrivalKindIn(k, 60718, 60723)) || (f.BattleKind == 24 && ArrivalKindIn(k, 60681, 60695)))
    h.ActionDelay = 1;
}

void ApplySummonLife(Human& h) {
  if (h.Number != 60236 && h.Number != 60237) return;
  // Needs OwnerId to be set already. Only the maximum changes, the current life stays, and an
  // owner id of 0 matches nothing.
  for (const ::SummonLife& e : SummonLifeTable)
    if (h.OwnerId != 0 && h.OwnerId == e.OwnerId) h.MaxLife = e.Life;
}

void StandOnItsCell(TBX_Fight& f, Human& h) {
  BattleCellDestination(f, h.Row, h.Column, h.PosX, h.PosY);
  h.DestX = h.PosX;
  h.DestY = h.PosY;
}

void ArrivalEnd(TBX_Fight& f, int32_t slot) {
  battle_rules::InitAndCopyFighterAI(f, slot);
  RecountSlots(f);
  f.OwnMoved = 1;
  f.JudgeRequest = 1;
  f.CampsChanged = 1;
}

// The coordinates are unsigned, so the upper bound is the only one to test.
bool OnGrid(uint8_t row, uint8_t column) { return row < BattleGrids::Size && column < BattleGrids::Size; }

// ---- 233 ----------------------------------------------------------------------------

void NpcArrives(TBX_Fight& f, MessageReader& r) {
  const int32_t id = r.I32();
  const uint8_t camp = r.U8();
  const uint8_t row = r.U8();
  const uint8_t column = r.U8();
  const uint8_t direction = r.U8();
  const uint8_t delay = r.U8();
  const uint8_t range = r.U8();
  const int32_t ownerId = r.I32();
  const int32_t slot = ArrivingSlot(id);
  const int32_t kind = id % 100000;
  const bool mount = ArrivalKindIn(kind, 40117, 40122) || kind == 60236 || kind == 60237;
  // Only these kinds carry four more bytes with a life; for the others nothing further is read.
  const int32_t life = mount ? r.I32() : 0;
  // Checked before anything changes, so that the record is dropped whole:
  // a cell off the grid.
  if (!OnGrid(row, column)) throw RangeError("NPC cell off the grid");
  // Ids from 200000000 upwards are not looked up among the persons and leave the NPC without a
  // master.
  const int32_t masterSlot = ownerId != 0 && ownerId < 200000000 ? OwnerSlotOf(f, ownerId) : -1;

  // Starts from the slot's present contents, so fields not set below keep their former values.
  Human h = f.Npcs[slot];
  SetUpFromTable(f, h, id);
  // Replaces the table name when this kind is the one announced in AddNpc.
  if (kind == f.AddNpc.AddNpcId) h.ShortName.Set(f.AddNpc.Text.substr(0, 20));
  h.Down = 0;
  h.Camp = camp;
  SetArrivalCell(f, h, row, column);
  h.Direction = direction;
  if ((kind == 60236 || kind == 60237) && direction == 255) {
    h.FacesOwner = 1;
    h.Direction = f.People[0].Direction;
  }
  if (f.BattleKind == 7 && ArrivalKindIn(kind, 22074, 22108)) h.Direction = 3;
  // The slot may have served another NPC, whose status values must not pass to this one. The
  // single value set for battle 1736808 further down therefore has to come later.
  std::fill(std::begin(h.StatusValues), std::end(h.StatusValues), int16_t{0});
  h.ActionDelay = delay;
  h.Range = range;
  h.OwnerId = ownerId;
  SpeedRules(f, h);
  if (f.BattleKind == 13 && ArrivalKindIn(kind, 58088, 58097)) {
    h.Life = h.MaxLife = 15000;
    h.Range = 5;
    h.StyleBase = 5;
  } else if (f.BattleKind == 13 && ArrivalKindIn(kind, 58128, 58135)) {
    // Kinds 58128 and 58129 get 90000, 58130 gets 70000, and 58131 to 58135 get 50000.
    h.Life = h.MaxLife = kind == 58128 || kind == 58129 ? 90000 : kind == 58130 ? 70000 : 50000;
    h.Range = 6;
    h.StyleBase = 7;
  }
  if (mount) {
    const Tgk_Man* owner = MapOwner(ownerId);
    // A mount bears the name of its owner's horse when the owner is on the map with one, else the
    // table name. Its life comes from the message, while the maximum is left alone here.
    const std::string name = owner != nullptr && owner->Horse ? owner->Horse->GetName()
                                                              : BattleNpcRecordOf(h.RosterIndex).Name();
    h.ShortName.Set(name.substr(0, 20));
    h.Life = life;
  }
  // Cell (0, 0) asks for a search, and the listed kinds search whatever cell was sent. The
  // message's cell stays if the search finds none.
  const bool searched =
      ((row == 0 && column == 0) || ArrivalKindIn(kind, 39035, 39037) || kind == 42102) && SearchCell(f, h, camp);
  h.MasterSlot = masterSlot;
  h.TargetSlot = -1;
  h.TargetTable = 0;
  h.NotDrawn = 0;

  f.Npcs[slot] = h;
  Human& n = f.Npcs[slot];
  InitFighterStance(f, slot);
  f.NoteCamp(camp);
  if (kind == 40243) {
    ArrivalNotice(kSnakeArrival);
    if (BattleScreen != nullptr) BattleScreen->LoadSnakes();
  } else if (kind == 60360) {
    ArrivalNotice(kThreatArrival);
  } else if (kind == 60443 && BattleScreen != nullptr) {
    BattleScreen->LoadTwelveNine();
  }
  AppendBattleDebugLine("npc:" + std::to_string(id) + "  " + std::to_string(row) + "  " + std::to_string(column));
  // Sent only when the cell was chosen here and so differs from what the message said.
  if (searched) SendBattleCommand(227, 1, slot);
  battle_rules::BindProxy(f, slot);
  // A kind-38520 NPC takes its owner's life; without its owner among the
  // persons the handling ends here and the NPC keeps what it was given.
  if (kind == 38520) {
    if (masterSlot < 0) throw RangeError("NPC without its owner");
    n.Life = n.MaxLife = f.People[masterSlot].MaxLife;
  }
  ApplySummonLife(n);
  // Comes after the search and before the view is centred, because PosX and PosY are worked out
  // from the final cell.
  StandOnItsCell(f, n);
  if (kind == kArrivingGuardianKind && n.MasterSlot == 0) CenterViewOnOwnFighter(f, n.PosX, n.PosY);
  if (f.BattleKind == 14 && f.BattleNumber == 1736808 && (kind == 19076 || kind == 19077)) n.StatusValues[8] = 1;
  f.ResetWaitState(n.Camp);
  ArrivalEnd(f, slot);
}

// ---- 234 ----------------------------------------------------------------------------

void FollowerArrives(TBX_Fight& f, MessageReader& r) {
  const int32_t id = r.I32();
  const uint8_t delay = r.U8();
  const uint8_t range = r.U8();
  const int32_t ownerId = r.I32();
  const uint16_t level = r.U16();
  const int32_t life = r.I32();
  const uint8_t behaviour = r.U8();
  const int32_t slot = ArrivingSlot(id);
  const int32_t masterSlot = ownerId != 0 ? OwnerSlotOf(f, ownerId) : -1;
  const Tgk_Man* mapOwner = MapOwner(ownerId);

  Human h = f.Npcs[slot];
  // An owner on the map without its follower, or an owner not among the
  // persons, ends the handling: the NPC keeps what it was given so far.
  auto endHere = [&](const char* why) {
    f.Npcs[slot] = h;
    InitFighterStance(f, slot);
    throw RangeError(why);
  };
  SetUpFromTable(f, h, id);
  h.Down = 0;
  h.ActionDelay = delay;
  h.Range = range;
  h.OwnerId = ownerId;
  h.NpcLevel = level;
  h.Life = life;
  h.NpcBehaviour = behaviour;
  // Level 10 gives a maximum of 600. This replaces the table's value, and the current life is
  // taken from the message as it is.
  h.MaxLife = level * 50 + 100;
  // An owner who is not on the map is no obstacle: the follower then keeps its table name.
  if (mapOwner != nullptr && !mapOwner->Cart) endHere("owner without a follower");
  if (mapOwner != nullptr) h.ShortName.Set(mapOwner->Cart->GetName().substr(0, 20));
  SpeedRules(f, h);
  h.MasterSlot = masterSlot;
  h.TargetSlot = -1;
  h.TargetTable = 0;
  h.NotDrawn = 0;
  // Tested before masterSlot is used as an index into People.
  if (masterSlot < 0) endHere("follower without its owner");
  const Human& owner = f.People[masterSlot];
  h.Camp = owner.Camp;
  // Start areas are searched for camps up to 2, so camp 5 looks in area 2. The message has no
  // cell, so after a failed search the slot's earlier one is still in place and is checked next.
  const bool searched = SearchCell(f, h, std::min<uint8_t>(h.Camp, 2));
  if (!OnGrid(h.Row, h.Column)) throw RangeError("follower cell off the grid");
  // Two equal cells give no direction between them, so the owner's own is copied; otherwise the
  // follower faces along the line from the owner's cell to its own.
  if (h.Row == owner.Row && h.Column == owner.Column) {
    h.Direction = owner.Direction;
  } else if (OnGrid(owner.Row, owner.Column)) {
    const FieldGridCell& from = f.Cell(owner.Row, owner.Column);
    const FieldGridCell& to = f.Cell(h.Row, h.Column);
    h.Direction = DirectionBetweenCells(to.CellX, to.CellY, from.CellX, from.CellY, owner.Direction);
  }

  f.Npcs[slot] = h;
  Human& n = f.Npcs[slot];
  InitFighterStance(f, slot);
  f.NoteCamp(n.Camp);
  if (masterSlot == 0) f.People[0].FollowerSlot = slot;
  // Only the own fighter's follower has its cell reported; for other owners the chosen cell stays
  // local.
  if (searched && masterSlot == 0) SendBattleCommand(227, 1, slot);
  StandOnItsCell(f, n);
  ArrivalEnd(f, slot);
}

}  // namespace

void HandleNpcAppearance(TBX_Fight& f, uint8_t type, MessageReader& r) {
  // Any type other than 233 is read as a follower message, so the caller must pass only these two.
  if (type == 233) NpcArrives(f, r);
  else FollowerArrives(f, r);
}
