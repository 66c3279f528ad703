#include "battle/rules/rules_proxy.h"

#include "battle/bx_occupancy.h"
#include "battle/rules/rules_common.h"

namespace battle_rules {

namespace {

constexpr int32_t kProxyNpcKind = 38179;

// An index outside 0 to 250 leaves the old rest point standing.
void SetRestPoint(TBX_Fight& f, Human& h, int32_t row, int32_t column) {
  if (row < 0 || column < 0 || row > 250 || column > 250) return;
  const FieldGridCell& cell = f.Cell(row, column);
  h.RestX = cell.FieldX - 81;
  h.RestY = cell.FieldY - 91;
}

// The screen point the fighter walks to on the cell.
void SetDestination(TBX_Fight& f, Human& h, int32_t row, int32_t column) {
  // The view origin is subtracted here but not in the rest point, so this value holds for the view
  // it was computed under.
  if (row < 0 || column < 0 || row > 250 || column > 250) return;
  const FieldGridCell& cell = f.Cell(row, column);
  h.DestX = cell.CellX - 81 - f.ViewX;
  h.DestY = cell.CellY - 91 - f.ViewY;
}

}  // namespace

// The first person whose Number equals OwnerId wins; without a match the links and the position
// stay as they were, yet one of the two fighters is still hidden.
void BindProxy(TBX_Fight& f, int32_t s) {
  if (s < 0 || s >= TBX_Fight::SlotCount) return;
  Human& p = f.Npcs[s];
  if (p.Number != kProxyNpcKind) return;
  for (int32_t i = 0; i < f.PeopleHighWater && i < TBX_Fight::SlotCount; ++i) {
    Human& owner = f.People[i];
    if (owner.Number != p.OwnerId) continue;
    p.MasterSlot = i;
    owner.LinkedSlot = s;
    p.Row = owner.Row;
    p.Column = owner.Column;
    break;
  }
  Human& own = f.Own();
  if (p.OwnerId == own.CharId) {
    // It fills its gauge and moves as the own fighter does.
    p.ActionDelay = own.ActionDelay;
    p.Range = own.Range;
    own.Hidden = 1;
  } else {
    p.Hidden = 1;
  }
}

void ReleaseProxy(TBX_Fight& f, int32_t s) {
  if (s < 0 || s >= TBX_Fight::SlotCount) return;
  Human& p = f.Npcs[s];
  Human& own = f.Own();
  // The own fighter takes over the proxy's gauge, cell and position, so it reappears where the
  // proxy stood.
  if (p.OwnerId == own.CharId) {
    p.Hidden = 1;
    own.Hidden = 0;
    own.Gauge = p.Gauge;
    own.Row = p.Row;
    own.Column = p.Column;
    own.Direction = p.Direction;
    own.PosX = p.PosX;
    own.PosY = p.PosY;
    SetRestPoint(f, own, own.Row, own.Column);
    ::MarkFootprint(f, 1, own.Row, own.Column, own.Camp, 0);
  }
  // Both ends are cut, and MasterSlot is read before it is overwritten.
  if (p.MasterSlot >= 0 && p.MasterSlot < TBX_Fight::SlotCount) f.People[p.MasterSlot].LinkedSlot = -1;
  p.MasterSlot = -1;
  p.OwnerId = 0;
}

void MoveProxyToOwner(TBX_Fight& f, int32_t peopleSlot) {
  if (peopleSlot < 0 || peopleSlot >= TBX_Fight::SlotCount) return;
  const Human& owner = f.People[peopleSlot];
  if (owner.LinkedSlot < 0 || owner.LinkedSlot >= TBX_Fight::SlotCount) return;
  Human& p = f.Npcs[owner.LinkedSlot];
  if (p.Number != kProxyNpcKind) return;
  p.Row = owner.Row;
  p.Column = owner.Column;
  p.Direction = owner.Direction;
  SetRestPoint(f, p, p.Row, p.Column);
  // A move under way to the owner's cell: the fight walks it there.
  SetDestination(f, p, p.Row, p.Column);
  p.ActionCode = 1;
  p.Arrived = 0;
}

void PlaceOwnerOnProxy(TBX_Fight& f, int32_t s) {
  if (s < 0 || s >= TBX_Fight::SlotCount) return;
  const Human& p = f.Npcs[s];
  Human& own = f.Own();
  SetRestPoint(f, own, p.Row, p.Column);
  own.PosX = own.RestX;
  own.PosY = own.RestY;
  own.Row = p.Row;
  own.Column = p.Column;
  own.Direction = p.Direction;
}

// A non-zero StatusValues[10] keeps the automatic action running.
void CancelAutoFunction(TBX_Fight& f) {
  const Human& own = f.Own();
  if (own.StatusValues[10] != 0 || f.AutoActionOn == 0) return;
  if (own.LinkedSlot < 0 || own.LinkedSlot >= TBX_Fight::SlotCount) return;
  if (f.Npcs[own.LinkedSlot].Number != kProxyNpcKind) return;
  f.AutoActionOn = 0;
  RulesNotice("自动功能取消");
}

}  // namespace battle_rules
