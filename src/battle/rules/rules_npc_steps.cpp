/*
 * Small steps used around NPC decisions and movement: whether an NPC may turn, which cell beside
 * its owner it can take, and the siege updates tied to entered or hovered cells. The functions
 * that take a slot check it first and change nothing when it is out of range.
 */
#include "battle/rules/rules_npc_steps.h"

#include "battle/rules/rules_siege.h"

namespace battle_rules {

namespace {

bool SiegeField(const TBX_Fight& f) {
  const int32_t k = f.BattleKind;
  return k == 5 || k == 11 || k == 13 || k == 15 || (k == 12 && f.BattleNumber >= 9601 && f.BattleNumber <= 9603);
}

// A fighter of any camp blocks the cell, not just an enemy.
bool CellHeldByAnyone(const TBX_Fight& f, int32_t r, int32_t c) {
  for (int32_t camp = 0; camp < BattleGrids::Camps; ++camp)
    if (f.Occupancy(r, c, camp) != 0) return true;
  return false;
}

// Row and column steps of the directions 0..7, as the cell-in-direction
// step of the paths takes them.
constexpr int32_t kFacingRow[8] = {1, 0, -1, -1, -1, 0, 1, 1};
constexpr int32_t kFacingColumn[8] = {1, 1, 1, 0, -1, -1, -1, 0};

}  // namespace

bool MayTurnNow(const TBX_Fight& f, int32_t npcSlot) {
  if (npcSlot < 0 || npcSlot >= TBX_Fight::SlotCount) return false;
  const Human& n = f.Npcs[npcSlot];
  return n.ActionStage == 0 && n.Hurt == 0 && n.Hidden == 0;
}

bool CellNearOwner(TBX_Fight& f, int32_t npcSlot, int32_t& row, int32_t& column) {
  if (npcSlot < 0 || npcSlot >= TBX_Fight::SlotCount) return false;
  const Human& n = f.Npcs[npcSlot];
  if (n.MasterSlot < 0 || n.MasterSlot >= TBX_Fight::SlotCount) return false;
  const Human& owner = f.People[n.MasterSlot];
  // Opposite directions lie four apart in the step tables: 0 steps by (1, 1) and 4 by (-1, -1). An
  // owner facing 6 therefore has 2 behind.
  const int32_t behind = (owner.Direction % 8 + 4) % 8;
  // Behind first, then alternately to either side, the front last.
  constexpr int32_t kOrder[8] = {0, 1, -1, 2, -2, 3, -3, 4};
  for (int32_t step : kOrder) {
    // The added 8 keeps the index valid for negative sums: behind 0 with step -1 gives 7.
    const int32_t d = ((behind + step) % 8 + 8) % 8;
    const int32_t r = owner.Row + kFacingRow[d], c = owner.Column + kFacingColumn[d];
    if (r < 0 || c < 0 || r > f.GridExtent || c > f.GridExtent || r > 250 || c > 250) continue;
    if (f.Walk(r, c).Walkable == 0) continue;
    // The NPC's own cell is exempt, since its own occupancy would otherwise drive it off a good
    // place.
    if (!(r == n.Row && c == n.Column) && CellHeldByAnyone(f, r, c)) continue;
    row = r;
    column = c;
    return true;
  }
  // With no free neighbour, row and column keep the caller's values.
  return false;
}

void AdjustLargeNpcPick(const TBX_Fight& f, int32_t npcSlot, int32_t& row, int32_t&) {
  if (f.BattleKind != 8 || npcSlot < 0 || npcSlot >= TBX_Fight::SlotCount) return;
  const Human& n = f.Npcs[npcSlot];
  // WanderNpc also holds this kind to its row; the column is left as picked.
  if (n.Number == 50001) row = n.Row;
}

void CellEnteredStep(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp) {
  if (!SiegeField(f) || row < 0 || column < 0 || row > 250 || column > 250) return;
  TriggerTraps(f, row, column, camp);
}

void RefreshSiegeTargets(TBX_Fight& f) {
  if (!SiegeField(f)) return;
  MarkObjectTargets(f, f.HoverRow, f.HoverColumn);
}

void BodyguardViewStep(TBX_Fight& f, int32_t npcSlot) {
  if (npcSlot < 0 || npcSlot >= TBX_Fight::SlotCount) return;
  const Human& n = f.Npcs[npcSlot];
  CenterViewOnOwnFighter(f, n.PosX, n.PosY);
}

}  // namespace battle_rules
