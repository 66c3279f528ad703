// Placement (227), cooperation light (229), removal (230) and facing (231).
#include <string>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_messages.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_occupancy.h"
#include "battle/bx_setup.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_arrays.h"
#include "battle/rules/rules_formations.h"
#include "battle/rules/rules_proxy.h"
#include "windows/vrn_kflight.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"

namespace {

constexpr int32_t kPlacedGuardianKind = 38179;

void EndOfPlacement(TBX_Fight& f) {
  f.OwnMoved = 1;
  f.JudgeRequest = 1;
  f.CampsChanged = 1;
}

// Moves a fighter onto (row, column) without walking; a fallen one leaves no
// footprint on its new cell.
void PlaceOnCell(TBX_Fight& f, Human& h, uint8_t row, uint8_t column, uint8_t direction, int32_t size) {
  // The new cell's point first: a cell off the grid ends the message before
  // anything moved.
  int32_t x = 0, y = 0;
  BattleCellDestination(f, row, column, x, y);
  UnmarkFootprint(f, 1, h.Row, h.Column, h.Camp, size);
  h.Row = row;
  h.Column = column;
  h.Direction = direction;
  h.PosX = h.DestX = x;
  h.PosY = h.DestY = y;
  if (h.Down == 0) MarkFootprint(f, 1, h.Row, h.Column, h.Camp, size);
}

void Placement(TBX_Fight& f, MessageReader& r) {
  const int32_t id = r.I32();
  const uint8_t row = r.U8();
  const uint8_t column = r.U8();
  const uint8_t direction = r.U8();
  if (IsNpcFighterId(id)) {
    // The NPC's own slot, in use or not: a freed NPC comes back while its id
    // still matches.
    const int32_t slot = (id % 100000000) / 100000;
    if (slot > kMaxNpcSlot) throw RangeError("NPC slot out of range");
    Human& n = f.Npcs[slot];
    if (n.CharId == id) {
      PlaceOnCell(f, n, row, column, direction, n.FootprintSize);
      n.InUse = 1;
    }
  } else if (const int32_t slot = BattlePersonSlot(f, id); slot >= 0) {
    Human& h = f.People[slot];
    h.NotDrawn = 0;
    PlaceOnCell(f, h, row, column, direction, 0);
    if (f.BattleKind == 20 && id == BattleOwnCharId()) {
      f.ShiftX2 = 3508;
      f.ShiftY2 = 92;
      f.ViewX = -1400;
    }
  }
  EndOfPlacement(f);
}

void Facings(TBX_Fight& f, MessageReader& r) {
  const size_t n = r.Left() / 5;
  for (size_t u = 0; u < n; ++u) {
    const int32_t id = r.I32();
    const uint8_t direction = r.U8();
    if (Human* h = BattleFighterOf(f, id)) h->Direction = direction;
  }
}

void CooperationLightStarts(TBX_Fight& f, MessageReader& r) {
  const int32_t id = r.I32();
  const uint16_t art = r.U16();
  const uint8_t show1 = r.U8();
  const uint8_t show2 = r.U8();
  const int32_t slot = BattlePersonSlotBelow(f, id, f.PeopleHighWater);
  if (slot < 0) return;
  StartCooperationLight(0);  // a running light is left alone
  Human& h = f.People[slot];
  h.CoopArt = art * 100 + 1;
  const std::string name = KFData != nullptr ? KFData->GetKFName(h.CoopArt, 0) : std::string();
  h.CoopArtName.Set(name);
  h.CoopShow1 = show1;
  h.CoopShow2 = show2;
}

// Returns whether the own client leaves the battle for the map now.
bool RemovePerson(TBX_Fight& f, int32_t slot, int32_t id, bool longer) {
  Human& h = f.People[slot];
  // Only a removal of one who already watched leaves the battle: the
  // removal that makes the own client a watcher keeps it watching.
  const bool watching = f.ViewMode == 6;
  if (id == BattleOwnCharId() && BattleScreen != nullptr) BattleScreen->SpareFighter = h;
  if (h.DeployArt != 0) battle_rules::DissolveFormation(f, slot);
  if (h.Camp == f.People[0].Camp && h.Down == 0) battle_rules::RemoveArray(f, slot);
  RecordTrail(f, 1, slot);
  h.InUse = 0;
  // The footprint lies under the camp the person stood for, also when the
  // own fighter stays on as a watcher of camp 0.
  const uint8_t footprintCamp = h.Camp;
  if (slot == 0) {
    f.Frozen = 1;
    if (longer) {
      h.InUse = 1;
      f.Frozen = 0;
      h.NotDrawn = 1;
      h.Camp = 0;
      f.ViewMode = 6;
      f.ResultCode = 0;
      f.PrevResultCode = 0;
      f.WaitClock.Restart();
    }
  }
  UnmarkFootprint(f, 1, h.Row, h.Column, footprintCamp, 0);
  h.HoldsTally = h.TallyFlag2 = 0;
  h.DestX = h.DestY = h.PosX = h.PosY = 0;
  h.Row = h.Column = 0;
  h.SiegeRole = 0;
  f.JudgeNow = 1;
  const uint8_t k = f.BattleKind;
  return id == BattleOwnCharId() && watching && (k == 6 || k == 10 || k == 18 || k == 32);
}

void RemoveNpc(TBX_Fight& f, int32_t slot) {
  Human& n = f.Npcs[slot];
  RecordTrail(f, 2, slot);
  n.InUse = 0;
  UnmarkFootprint(f, 1, n.Row, n.Column, n.Camp, n.FootprintSize);
  if (n.Number == kPlacedGuardianKind) battle_rules::ReleaseProxy(f, slot);
  n.DestX = n.DestY = n.PosX = n.PosY = 0;
  n.Row = n.Column = 0;
}

void Removal(TBX_Fight& f, MessageReader& r) {
  const bool longer = r.Left() > 4;
  const int32_t id = r.I32();
  bool leave = false;
  if (IsNpcFighterId(id)) {
    if (const int32_t slot = BattleNpcSlot(f, id); slot >= 0) RemoveNpc(f, slot);
  } else if (const int32_t slot = BattlePersonSlot(f, id); slot >= 0) {
    leave = RemovePerson(f, slot, id, longer);
  }
  RecountSlots(f);
  CountCamps(f);
  EndOfPlacement(f);
  // Last: the return frees the fight.
  if (leave && GameScene != nullptr) GameScene->ReturnToMap();
}

}  // namespace

void HandlePlacementMessages(TBX_Fight& f, uint8_t type, MessageReader& r) {
  switch (type) {
    case 227: Placement(f, r); break;
    case 229: CooperationLightStarts(f, r); break;
    case 230: Removal(f, r); break;
    case 231: Facings(f, r); break;
    default: break;
  }
}
