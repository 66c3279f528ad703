/*
 * Runs the buildings, traps and towers of siege fights on the fight's Objects array.
 * PrepareSiegeField fills that array from HqLayout and writes the walk costs; the other functions
 * then work on its entries, where Mode 2 means destroyed. Hits found in the layout are used
 * directly as indexes into Objects, so both must keep the same order. Traps and towers go from
 * ActionState 0 to 2 when they send their command, and nothing here sets them back. The marking
 * functions at the end only set flags and frames on the objects, together with the core search
 * state on BattleScreen.
 */
#include "battle/rules/rules_siege.h"

#include <algorithm>

#include "battle/bx.h"
#include "battle/bx_sender.h"
#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_common.h"
#include "battle/rules/rules_zones.h"
#include "features/housing/tev_kdraw.h"
#include "res/npc_table.h"

namespace battle_rules {

namespace {

bool IsSiegeKind(const TBX_Fight& f) {
  const uint8_t k = f.BattleKind;
  return k == 5 || k == 11 || k == 13 || k == 15 || (k == 12 && f.BattleNumber >= 9601 && f.BattleNumber <= 9603);
}
bool IsTowerKind(const TBX_Fight& f) { return f.BattleKind == 5 || f.BattleKind == 15; }

// ObjectCount can be kept from an earlier state, so the loops use this clamped value and never
// leave the array.
int32_t ObjectsInUse(const TBX_Fight& f) { return std::clamp(f.ObjectCount, 0, TBX_Fight::ObjectSlots); }

// Row and Column name the corner with the highest indexes, and the rectangle extends toward lower
// ones: Row 10 with Depth 3 covers rows 8 to 10. A size of 0 covers nothing.
bool InRectangle(const BattleObject& o, int32_t r, int32_t c) {
  return r <= o.Row && r > o.Row - o.Depth && c <= o.Column && c > o.Column - o.Width;
}

// Calls fn(row, column, i, j) for every walk cell of the object's rectangle.
// Only the offsets that land on the grid are walked: a layout may give any
// size, and a huge one must not cost a loop over cells that do not exist.
template <typename Fn>
void ForRectangle(const BattleObject& o, Fn fn) {
  // The offsets count down from the anchor. Row 2 with Depth 5 gives iEnd = min(5, 3) = 3, so rows
  // 2, 1 and 0 are visited; an anchor beyond the grid raises iFirst until the first row exists.
  // The 64-bit type keeps Row + 1 from overflowing.
  const int64_t size = BattleGrids::Size;
  const int64_t iFirst = std::max<int64_t>(0, int64_t{o.Row} - (size - 1));
  const int64_t iEnd = std::min<int64_t>(o.Depth, int64_t{o.Row} + 1);
  const int64_t jFirst = std::max<int64_t>(0, int64_t{o.Column} - (size - 1));
  const int64_t jEnd = std::min<int64_t>(o.Width, int64_t{o.Column} + 1);
  for (int64_t i = iFirst; i < iEnd; ++i)
    for (int64_t j = jFirst; j < jEnd; ++j)
      fn(static_cast<int32_t>(o.Row - i), static_cast<int32_t>(o.Column - j), static_cast<int32_t>(i),
         static_cast<int32_t>(j));
}

// The object indexes whose layout rectangle holds the cell (none without a
// layout).
const std::vector<int32_t>& ObjectsOnCell(int32_t row, int32_t column) {
  // The layout takes the column first. The result refers to the layout's own HitList, not to a
  // copy, so a caller that might cause another lookup while looping should copy it first.
  static const std::vector<int32_t> kNone;
  if (HqLayout == nullptr) return kNone;
  HqLayout->FindObjectsInLayout(column, row);
  return HqLayout->HitList;
}

bool IsObscuringKind(int32_t id) {
  return id == 45001 || id == 45002 || id == 45006 || id == 45007 || id == 45010 || id == 45011 || id == 45019 ||
         id == 45020 || (id >= 45023 && id <= 45029);
}

bool IsCellInWalkRange(int32_t r, int32_t c) { return r >= 0 && c >= 0 && r < BattleGrids::Size && c < BattleGrids::Size; }

}  // namespace

bool IsTowerObject(int32_t id) {
  return id == 45006 || id == 45007 || id == 45023 || id == 45024 || id == 45025 || id == 45026 || id == 45027;
}
bool IsTrapObject(int32_t id) { return id >= 46001 && id <= 46999; }
bool IsCoreBuilding(int32_t id) { return (id >= 44003 && id <= 44999 && id != 44008) || (id >= 41391 && id <= 41399); }

// The result is the number of diagonal steps UpdateObjectObscuring looks behind the object, so a
// larger value lets more cells make it give way.
uint8_t ObjectDrawHeight(int32_t id) {
  switch (id) {
    case 45001: return 6;
    case 45002: return 4;
    case 45006: return 8;
    case 45007: return 9;
    case 45010: return 7;
    case 45019: return 10;
    case 45020: case 45023: return 14;
    case 45024: return 13;
    case 45025: case 45026: case 45027: return 19;
    case 45028: return 9;
    case 45029: return 6;
    default: return 4;
  }
}

// Loads the objects from the layout and lays their walk costs. Without a layout the count is 0 and
// no cost is written.
void PrepareSiegeField(TBX_Fight& f) {
  f.ArmedObjectCount = 0;
  // The core is looked for anew in every siege.
  if (BattleScreen != nullptr) {
    BattleScreen->CoreAnchorColumn = BattleScreen->CoreAnchorRow = 0;
    BattleScreen->CoreCounter = BattleScreen->CoreFound = 0;
  }
  // In entry modes 5 and 6 the objects already in the fight keep their kind, state and strength,
  // while their rectangles, drawing values and walk costs are still worked out again below.
  const bool keep = f.EntryMode == 5 || f.EntryMode == 6;
  const TTev_KBuildingNPC* layout = HqLayout != nullptr ? HqLayout->Objects.get() : nullptr;
  const int32_t count =
      layout != nullptr ? std::min(layout->LoadedSpan(), static_cast<int32_t>(TBX_Fight::ObjectSlots)) : 0;
  if (!keep) f.ObjectCount = count;
  const uint8_t ownCamp = f.Own().Camp;
  for (int32_t n = 0; n < count; ++n) {
    const PlacedObject& e = layout->HqSlots[0][static_cast<size_t>(n)];
    // An empty layout slot is skipped without closing the gap, so object n stays layout slot n.
    // UpdateObjectLife relies on that when it passes its index on to the layout.
    if (e.Key == 0) continue;
    BattleObject& o = f.Objects[n];
    if (!keep) {
      o.InUse = 1;
      o.Kind = e.ItemId;
      o.Template = e.Key;
      o.Mode = e.State;
      // The slot number is packed above the key: key 7 in slot 3 gives 200300007.
      o.Id = e.Key + n * 100000 + 200000000;
      o.NpcIndex = NpcIdIndex[e.ItemId];
      o.Strength = 35;
      o.Camp = 1;
      if (IsCoreBuilding(o.Kind)) {
        // Kinds 41391 to 41399 accept the first NPC slot whatever its Number; the other core kinds
        // need an NPC numbered 44003 to 44999, except 44008.
        const bool anyKind = o.Kind >= 41391 && o.Kind <= 41399;
        for (int32_t s = 0; s < f.NpcHighWater && s < TBX_Fight::SlotCount; ++s) {
          Human& npc = f.Npcs[s];
          if (!anyKind && !(npc.Number >= 44003 && npc.Number <= 44999 && npc.Number != 44008)) continue;
          f.LinkedNpcKind = static_cast<uint16_t>(npc.Number);
          // The core's Id is built from ObjectIdBase instead of n, and the NPC receives the same
          // value as its OwnerId.
          o.Id = e.Key + f.ObjectIdBase * 100000 + 200000000;
          npc.OwnerId = o.Id;
          // The server's core number names the object; outside the table the
          // link is dropped.
          npc.MasterSlot = f.ObjectIdBase >= 0 && f.ObjectIdBase < TBX_Fight::ObjectSlots ? f.ObjectIdBase : -1;
          break;
        }
      }
    }
    // Counted for kept objects too, since the total was reset above; TowersFire uses it to set how
    // often each tower shoots.
    if (IsTowerObject(o.Kind) && o.Mode != 2) ++f.ArmedObjectCount;
    o.Row = e.AnchorB;
    o.Column = e.AnchorA;
    o.Depth = e.ExtentB;
    o.Width = e.ExtentA;
    // Anchor and size grow together, so the object spreads toward higher indexes only: Row 10 with
    // Depth 3 covers 8 to 10, and after the change Row 11 with Depth 4 covers 8 to 11.
    if (f.BattleKind == 5 || f.BattleKind == 15) {
      if ((o.Kind == 43997 && layout->FirstUpgrade != 0) || (o.Kind == 43999 && layout->SecondUpgrade != 0)) {
        ++o.Depth;
        ++o.Width;
        ++o.Row;
        ++o.Column;
      }
    }
    o.HeightSteps = ObjectDrawHeight(o.Kind);
    o.RuinFrame = static_cast<uint8_t>(RandomFromTable(f, static_cast<uint8_t>((o.Template + o.Row + 2 * o.Column) % 256), 3));
    // An index outside the NPC table falls back to entry 0, which keeps the lookup below within
    // bounds.
    const size_t npcIndex = o.NpcIndex >= 0 && static_cast<size_t>(o.NpcIndex) < kNpcTableSize ? static_cast<size_t>(o.NpcIndex) : 0;
    const uint8_t pass = NpcTable[npcIndex].GridMark();
    const bool walled = IsCoreBuilding(o.Kind) || (o.Kind >= 45023 && o.Kind <= 45029) || (o.Kind >= 45001 && o.Kind <= 45020);
    const bool safeGate = o.Kind == 45010 && IsInSafeZone(f, o.Row);
    const bool ownGate = (o.Kind == 45019 || o.Kind == 45020) && o.Camp == ownCamp;
    // Later lines override earlier ones, so their order is the priority. Walls cost 30, which
    // blocks a straight path; a gate lowers that to 1, for an own gate just in the second and
    // third column from the anchor. A pass value of 0 then makes the cell 99 even in a gate, and a
    // destroyed object is open ground whatever its kind. Where rectangles overlap, the object with
    // the higher index decides.
    ForRectangle(o, [&](int32_t r, int32_t c, int32_t, int32_t j) {
      uint8_t cost = pass;
      if (walled) cost = 30;
      if (safeGate) cost = 1;
      if (ownGate && (j == 1 || j == 2)) cost = 1;
      if (pass == 0) cost = 99;
      if (o.Mode == 2) cost = 1;
      f.Grids->Walk[r][c].CellLevel = cost;
      f.Grids->WalkRowChanged(r);
    });
  }
}

// Turns the core NPC's life into the object's strength of 0 to 35 and, at 0, into a ruin. The
// NPC's MasterSlot, set by PrepareSiegeField, names the object.
void UpdateObjectLife(TBX_Fight& f, int32_t npcSlot, int32_t life) {
  if (npcSlot < 0 || npcSlot >= TBX_Fight::SlotCount) return;
  const Human& n = f.Npcs[npcSlot];
  if (!IsCoreBuilding(n.Number)) return;
  if (n.MasterSlot < 0 || n.MasterSlot >= TBX_Fight::ObjectSlots) return;
  const int32_t index = n.MasterSlot;
  BattleObject& o = f.Objects[index];
  // One strength point stands for MaxLife / 35 life: with 7000 that is 200, so 3500 life gives 17.
  // The floor of 1 avoids a division by zero when MaxLife is below 35.
  const int32_t unit = std::max(n.MaxLife / 35, 1);
  o.Strength = life / unit;
  // Less than one unit of life still shows as 1, because 0 would mean destroyed: 150 / 200 is 0
  // and is raised.
  if (o.Strength == 0 && life >= 1) o.Strength = 1;
  // Rounding can miss the full value. MaxLife 100 gives a unit of 2 and 100 / 2 = 50, so full life
  // is set to 35 outright.
  if (life == n.MaxLife) o.Strength = 35;
  if (o.Strength > 0) return;
  o.Mode = 2;
  f.ObjectDestroyed = 1;
  // The ruin becomes walkable, including cells that cost 30 or 99 before.
  ForRectangle(o, [&](int32_t r, int32_t c, int32_t, int32_t) {
    f.Grids->Walk[r][c].CellLevel = 1;
    f.Grids->WalkRowChanged(r);
  });
  if (HqLayout != nullptr) HqLayout->Objects->SetObjectState(index, 2);
  f.ObjectsChanged = 1;
  f.RedrawField = 1;
}

void CheckNpcRage(TBX_Fight& f, int32_t npcSlot) {
  if (npcSlot < 0 || npcSlot >= TBX_Fight::SlotCount) return;
  Human& n = f.Npcs[npcSlot];
  // The switch comes at a fifth of full life, 200 of 1000. Behaviour 7 doubles as the mark that it
  // has happened, so it runs once even if the life drops further.
  if (n.Number != 60393 || n.NpcBehaviour == 7 || n.Life > n.MaxLife / 5) return;
  n.NpcBehaviour = 7;
  InitAndCopyFighterAI(f, npcSlot);
}

// True for the object's anchor cell alone, not for its whole rectangle, and not while that cell
// costs 99.
bool IsObjectCell(TBX_Fight& f, int32_t index, int32_t row, int32_t column) {
  if (index < 0 || index >= TBX_Fight::ObjectSlots || !OnWalkField(f, row, column)) return false;
  const BattleObject& o = f.Objects[index];
  return f.Grids->Walk[row][column].CellLevel <= 98 && o.Row == row && o.Column == column;
}

void TriggerTraps(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp) {
  if (f.ThinkerFlag == 0 || !IsSiegeKind(f)) return;
  // A copy, so the loop does not depend on the layout's list staying unchanged while commands go
  // out.
  const std::vector<int32_t> found = ObjectsOnCell(row, column);
  for (int32_t index : found) {
    if (index < 0 || index >= TBX_Fight::ObjectSlots) continue;
    BattleObject& o = f.Objects[index];
    // Once triggered (fire state 2) a trap waits for the server.
    if (!IsTrapObject(o.Kind) || o.Camp == camp || o.Mode != 0 || o.ActionState != 0) continue;
    o.Switch = 0;
    if (HqLayout != nullptr) HqLayout->TriggerMark = 0;
    // Set before the command is sent, so a second step on the trap finds a state other than 0 and
    // sends nothing.
    o.ActionState = 2;
    SendBattleCommand(241, 3, index);
  }
}

// Returns an index into DrawTable, which is counted over people and NPCs together, or -1. The
// choice is deliberately loose: draws can settle on a fighter early or drop one already held.
int32_t ChooseTowerTarget(TBX_Fight& f, int32_t index) {
  if (index < 0 || index >= TBX_Fight::ObjectSlots) return -1;
  const BattleObject& o = f.Objects[index];
  int32_t range = 10;
  if (o.Kind == 45023 || o.Kind == 45024) range = 6;
  else if (o.Kind == 45025) range = 8;
  else if (o.Kind == 45026 || o.Kind == 45027) range = 7;
  int32_t result = -1;
  const int32_t count = std::min(f.PeopleHighWater + f.NpcHighWater, 2 * TBX_Fight::SlotCount);
  for (int32_t e = 0; e < count; ++e) {
    const Human& h = f.DrawTable[e];
    if (h.InUse == 0 || h.Down != 0 || IsInBufferZone(f, h.Row) || h.Camp == o.Camp) continue;
    const int32_t d = Distance(h.Row, h.Column, o.Row - 1, o.Column - 1);
    if (d > range) continue;
    if (result != -1) {
      const Human& held = f.DrawTable[result];
      if (d >= Distance(held.Row, held.Column, o.Row, o.Column)) continue;
    }
    result = e;
    if (ThinkerDraw(3) == 0) return e;
    // The nearer the fighter, the more draws it has to pass. Distance 10 gives k = 7 and one draw,
    // 9 gives 6 and two, 7 or less gives at most 4 and all three. The floor of 3 keeps the bound
    // positive. Once a candidate is dropped, the next one in range is taken without a distance
    // comparison.
    const int32_t k = std::max(d - 3, 3);
    if (ThinkerDraw(k) < 2) result = -1;
    if (k <= 4 && ThinkerDraw(4) < 2) result = -1;
    if (k <= 6 && ThinkerDraw(5) < 2) result = -1;
  }
  return result;
}

void TowersFire(TBX_Fight& f) {
  if (f.ThinkerFlag == 0 || !IsTowerKind(f)) return;
  const int32_t count = ObjectsInUse(f);
  for (int32_t i = 0; i < count; ++i) {
    BattleObject& o = f.Objects[i];
    // A destroyed tower no longer shoots (the sender drops its command too).
    if (o.InUse == 0 || o.Mode == 2 || !IsTowerObject(o.Kind) || o.ActionState != 0) continue;
    // The bound grows with the number of armed towers: 25 of them give 25 / 10 + 8 = 10. Just a
    // draw of 0 lets the tower go on to choose a target.
    if (ThinkerDraw(f.ArmedObjectCount / 10 + 8) != 0) continue;
    const int32_t t = ChooseTowerTarget(f, i);
    f.TowerTarget = t;
    if (t < 0 || t >= 256 || t >= f.PeopleHighWater + f.NpcHighWater) continue;
    // The target's cell is stored at this moment, so the shot does not follow a fighter who moves
    // on.
    o.TargetRow = f.DrawTable[t].Row;
    o.TargetColumn = f.DrawTable[t].Column;
    o.ActionState = 2;
    SendBattleCommand(243, 3, i);
  }
}

// Besides returning the object's index this changes the NPC: TargetTable becomes 3 on success, and
// a destroyed held target is cleared. Setting TargetSlot to the new index is left to the caller.
int32_t NearestEnemyObject(TBX_Fight& f, int32_t npcSlot, int32_t& distance) {
  distance = 0;
  if (npcSlot < 0 || npcSlot >= TBX_Fight::SlotCount) return -1;
  Human& n = f.Npcs[npcSlot];
  const uint8_t* rec = n.BehaviourCopy;
  // The search starts with the NPC's sight as the limit. The comparison with <= lets an object
  // exactly at that limit count and makes the last of several equally near ones win; with none
  // found, distance comes back as the sight value.
  int32_t best = rec[kSight];
  int32_t result = -1;
  const int32_t count = ObjectsInUse(f);
  for (int32_t i = 0; i < count; ++i) {
    const BattleObject& o = f.Objects[i];
    if (o.InUse == 0 || o.Mode == 2 || IsInSafeZone(f, o.Row) || o.Camp == n.Camp || IsTrapObject(o.Kind)) continue;
    const int32_t d = Distance(n.Row, n.Column, o.Row, o.Column);
    if (d <= best) {
      best = d;
      result = i;
    }
  }
  distance = best;
  const bool holdsObject = n.TargetTable == 3 && n.TargetSlot >= 0 && n.TargetSlot < TBX_Fight::ObjectSlots;
  if (result == -1 && holdsObject && f.Objects[n.TargetSlot].InUse != 0 && f.Objects[n.TargetSlot].Mode != 2)
    result = n.TargetSlot;
  // When the held object has been destroyed, this call returns -1 even if the loop found another;
  // a later call can pick that one up.
  if (holdsObject && f.Objects[n.TargetSlot].Mode == 2) {
    result = -1;
    n.TargetSlot = -1;
  }
  // An object in sight can still be too far to chase: with sight 8 and chase limit 6, one at
  // distance 7 is refused.
  if (rec[kPicksTargets] == 0 || rec[kChaseLimit] < best) result = -1;
  if (result != -1) n.TargetTable = 3;
  return result;
}

bool HasOwnObjectAt(TBX_Fight& f, int32_t row, int32_t column, uint8_t camp) {
  for (int32_t index : ObjectsOnCell(row, column)) {
    if (index < 0 || index >= TBX_Fight::ObjectSlots) continue;
    const BattleObject& o = f.Objects[index];
    if (o.Mode != 2 && o.Camp == camp && !IsTrapObject(o.Kind)) return true;
  }
  return false;
}

// While the conditions hold, flags are added for the objects on the given cell and none are
// removed; the first call for which they fail clears the flags of all objects.
void MarkObjectTargets(TBX_Fight& f, int32_t row, int32_t column) {
  if (!IsSiegeKind(f)) return;
  const int32_t mode = CommandMode(f);
  const Human& own = f.Own();
  if ((mode == 2 || mode == 3 || mode == 27) && own.ActionCode == 0 && IsCellInWalkRange(row, column) &&
      f.Cell(row, column).TargetMark != 0) {
    for (int32_t index : ObjectsOnCell(row, column)) {
      if (index < 0 || index >= TBX_Fight::ObjectSlots) continue;
      BattleObject& o = f.Objects[index];
      if (o.Camp != own.Camp && !IsInSafeZone(f, o.Row)) o.TargetFlag = 1;
    }
    return;
  }
  for (BattleObject& o : f.Objects) o.TargetFlag = 0;
}

// Adds to the marks already set, so ClearObjectAreaTargets has to run before a new area is marked.
void MarkObjectAreaTargets(TBX_Fight& f, int32_t row, int32_t column) {
  if (!IsTowerKind(f) || !IsCellInWalkRange(row, column) || f.Cell(row, column).AreaMark == 0) return;
  for (int32_t index : ObjectsOnCell(row, column)) {
    if (index < 0 || index >= TBX_Fight::ObjectSlots) continue;
    BattleObject& o = f.Objects[index];
    if (o.Camp != f.Own().Camp && !IsInSafeZone(f, o.Row)) o.Attackable = 1;
  }
}

void ClearObjectAreaTargets(TBX_Fight& f) {
  if (!IsTowerKind(f)) return;
  for (BattleObject& o : f.Objects) o.Attackable = 0;
}

bool IsAreaItemCell(TBX_Fight& f, int32_t row, int32_t column) {
  const uint8_t k = f.BattleKind;
  const bool kinds = k == 11 || k == 13 || k == 15 || (k == 12 && f.BattleNumber >= 9601 && f.BattleNumber <= 9603);
  if (!kinds || !IsCellInWalkRange(row, column)) return false;
  const FieldGridCell& cell = f.Cell(row, column);
  return cell.AreaMark != 0 && cell.CellItem == 40941;
}

namespace {
bool IsStatueItem(uint16_t item) { return (item >= 40421 && item <= 40425) || (item >= 33731 && item <= 33733); }
}  // namespace

// Reads the item from the cell, so it must be stored there before the call.
void OnBattleItemPlaced(TBX_Fight& f, int32_t row, int32_t column) {
  if (!IsCellInWalkRange(row, column)) return;
  const uint16_t item = f.Cell(row, column).CellItem;
  const auto r = static_cast<uint8_t>(row), c = static_cast<uint8_t>(column);
  if (f.BattleKind == 5 && IsStatueItem(item)) {
    f.TallyRow = r;
    f.TallyColumn = c;
    UpdateObjectObscuring(f);
  } else if (f.BattleKind == 7 && item == 24025) {
    f.TallyRow = r;
    f.TallyColumn = c;
  } else if (f.BattleKind == 11 || f.BattleKind == 13) {
    if (item == 40421) {
      f.GoalRow1 = r;
      f.GoalColumn1 = c;
    } else if (item == 40422) {
      f.GoalRow2 = r;
      f.GoalColumn2 = c;
    }
    UpdateObjectObscuring(f);
  }
}

// The item must still be in the cell when this is called, because it selects the branch.
void OnBattleItemTaken(TBX_Fight& f, int32_t row, int32_t column) {
  if (!IsCellInWalkRange(row, column)) return;
  FieldGridCell& cell = f.Cell(row, column);
  const uint16_t item = cell.CellItem;
  if (f.BattleKind == 5 && IsStatueItem(item)) {
    f.TallyRow = f.TallyColumn = 0;
    // Emptied before the refresh, since UpdateObjectObscuring counts a cell with an item as one
    // that must be seen.
    cell.CellItem = 0;
    UpdateObjectObscuring(f);
  } else if (f.BattleKind == 7 && item == 24025) {
    // Here the cell is remembered rather than reset, and the item is left in place.
    f.TallyRow = static_cast<uint8_t>(row);
    f.TallyColumn = static_cast<uint8_t>(column);
  } else if (f.BattleKind == 11 || f.BattleKind == 13) {
    if (item == 40421 || item == 40422) cell.CellItem = 0;
    UpdateObjectObscuring(f);
  }
}

void MarkHoveredObject(TBX_Fight& f) {
  if (!IsSiegeKind(f)) return;
  for (BattleObject& o : f.Objects)
    o.BarShown = o.Template != 0 && InRectangle(o, f.HoverRow, f.HoverColumn) ? 1 : 0;
}

// Finds the core's anchor and flags the objects near it. With a single core object this takes two
// calls: in the first, objects listed before the core meet a counter of 0 and are passed over; the
// second reaches them with the anchor known, and CoreFound is set.
void MarkObjectsNearCore(TBX_Fight& f) {
  if (!IsTowerKind(f) || BattleScreen == nullptr) return;
  TBX& s = *BattleScreen;
  const int32_t count = ObjectsInUse(f);
  for (int32_t i = 0; i < count && f.ObjectDestroyed == 0; ++i) {
    BattleObject& o = f.Objects[i];
    if (o.Template == 0) continue;
    if (IsCoreBuilding(o.Kind) && o.Row != 0 && o.Column != 0) {
      s.CoreAnchorColumn = o.Column;
      s.CoreAnchorRow = o.Row;
      if (s.CoreCounter < 2) ++s.CoreCounter;
    }
    if (s.CoreCounter > 0) {
      // The anchor's own cell counts, and the square extends toward higher indexes: a core at (40,
      // 60) flags anchors in rows 40 to 45 and columns 60 to 65.
      const int32_t dc = o.Column - s.CoreAnchorColumn, dr = o.Row - s.CoreAnchorRow;
      if (dc >= 0 && dc <= 5 && dr >= 0 && dr <= 5) o.HitFlag = 1;
    }
  }
  if (s.CoreCounter == 2) s.CoreFound = 1;
}

// Sets Frame to 1 on a tall object when something behind it has to be seen, and to 0 otherwise.
void UpdateObjectObscuring(TBX_Fight& f) {
  if (!IsSiegeKind(f)) return;
  const Human& own = f.Own();
  for (BattleObject& o : f.Objects) {
    o.Frame = 0;
    if (o.Template == 0 || !IsObscuringKind(o.Kind)) continue;
    for (int32_t i = 0; i <= o.HeightSteps; ++i) {
      // One row and one column less is one cell straight up the screen, as x depends on column
      // minus row. HeightSteps 4 therefore tests five positions, the anchor included.
      const int32_t r = o.Row - i, c = o.Column - i;
      // The whole rectangle is shifted with each step. Both ends count here, so it is one row and
      // one column larger than the one InRectangle tests.
      const bool ownInside = own.Row >= r - o.Depth && own.Row <= r && own.Column >= c - o.Width && own.Column <= c;
      bool cellShows = false;
      if (IsCellInWalkRange(r, c)) {
        const FieldGridCell& cell = f.Cell(r, c);
        cellShows = cell.MoveMark != 0 || cell.CellItem != 0 ||
                    (f.AttackMarksShown != 0 && (cell.TargetMark != 0 || cell.AreaMark != 0));
      }
      if (ownInside || cellShows) {
        o.Frame = 1;
        break;
      }
    }
  }
}

}  // namespace battle_rules
