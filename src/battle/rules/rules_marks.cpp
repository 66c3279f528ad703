/*
 * Recomputes the move, target and area marks that grid cells carry for the own fighter.
 * MarkBattleCells either picks the hovered cell from the mouse or walks a square around a slot's
 * fighter and hands each walkable cell to the markers of the requested kind. The area marker reads
 * the target marks of its own cell and of the hovered cell, so attack marks have to be current
 * before it runs. Results stay in the grid cells and in fight-wide flags such as
 * AttackNoticePending and AreaItemInArea.
 */
#include "battle/rules/rules_marks.h"

#include <algorithm>

#include "battle/battle_grid.h"
#include "battle/rules/rules_common.h"
#include "battle/rules/rules_formations.h"
#include "battle/rules/rules_ranges.h"
#include "battle/rules/rules_siege.h"
#include "battle/rules/rules_structures.h"
#include "battle/rules/rules_zones.h"

namespace battle_rules {

namespace {

bool IsMarkAttackMode(int32_t mode) {
  switch (mode) {
    case 2: case 3: case 4: case 5: case 6: case 17: case 19: case 20: case 27:
      return true;
    default:
      return false;
  }
}

bool IsObjectSiege(uint8_t kind) { return kind == 5 || kind == 11 || kind == 13 || kind == 15; }

// The walk and leap rules share all but the command and the range tested.
void MarkStep(TBX_Fight& f, int32_t row, int32_t column, bool leap) {
  Human& own = f.Own();
  FieldGridCell& cell = f.Cell(row, column);
  const int32_t range = leap ? own.JumpRange : own.Range;
  const uint8_t ground = cell.GroundKind;
  // Only the path cost is tested against the leap range; occupancy and, for a leap, CellLevel are
  // held against Range. With Range 4 and JumpRange 7, a cell at cost 6 passes the leap's cost
  // test, but a CellLevel of 5 still refuses it.
  bool ok = CommandMode(f) == (leap ? 18 : 1) && f.ActionBusy == 0 && own.Arrived != 0 && own.Down == 0 &&
            range >= MoveCost(f, row, column) && (ground == 0 || ground == 1 || ground == 5) &&
            own.Range >= f.Occupancy(row, column, own.Camp);
  if (leap) ok = ok && own.Range >= f.Walk(row, column).CellLevel;
  cell.MoveMark = ok ? 1 : 0;
  ClearSafeZoneMoveMark(f, row, column);
}

}  // namespace

void MarkWalkCell(TBX_Fight& f, int32_t row, int32_t column) {
  if (InGrid(f, row, column)) MarkStep(f, row, column, false);
}

void MarkLeapCell(TBX_Fight& f, int32_t row, int32_t column) {
  if (InGrid(f, row, column)) MarkStep(f, row, column, true);
}

void MarkAttackCell(TBX_Fight& f, int32_t row, int32_t column) {
  if (!InGrid(f, row, column)) return;
  Human& own = f.Own();
  FieldGridCell& cell = f.Cell(row, column);
  // Once an action has started, the stored TargetMark is kept as it was; the siege and structure
  // steps below still run.
  if (own.ActionStage == 0) {
    const int32_t mode = CommandMode(f);
    const bool ok = own.Arrived != 0 && OnField(f, row, column) && f.ActionBusy == 0 && IsMarkAttackMode(mode) &&
                    ReachCost(f, row, column) <= 99 && CanTargetCell(f, row, column, own.Row, own.Column, mode, 1, 0);
    cell.TargetMark = ok ? 1 : 0;
  }
  if (IsObjectSiege(f.BattleKind)) {
    // From outside a safe zone, a cell inside one cannot stay a target. Testing the mark first
    // raises the notice only for cells that were otherwise valid targets.
    if (!IsInSafeZone(f, own.Row) && IsInSafeZone(f, row) && cell.TargetMark != 0) {
      cell.TargetMark = 0;
      f.AttackNoticePending = 1;
    }
    MarkObjectTargets(f, row, column);
  }
  if (f.BattleKind == 8) MarkStructureTarget(f, row, column);
}

void MarkAreaCell(TBX_Fight& f, int32_t row, int32_t column) {
  if (!InGrid(f, row, column)) return;
  Human& own = f.Own();
  FieldGridCell& cell = f.Cell(row, column);
  // Cleared up front, so a cell that fails a later test ends unmarked.
  cell.AreaMark = 0;
  const int32_t mode = CommandMode(f);
  const int32_t hr = f.HoverRow, hc = f.HoverColumn;
  const bool hoverMarked = InGrid(f, hr, hc) && f.Cell(hr, hc).TargetMark != 0;
  if (own.ActionStage == 0 && own.Arrived != 0 && OnField(f, row, column) && f.ActionBusy == 0 &&
      cell.TargetMark != 0 && hoverMarked && IsMarkAttackMode(mode)) {
    if (IsCellInArea(f, row, column, hr, hc, hr, hc, mode, 1, 0)) {
      cell.AreaMark = 1;
    } else if (mode == 3 || mode == 27) {
      // Modes 3 and 27 get a second test that starts from the own cell instead of the hovered one,
      // for the line shapes only; shapes 5 and 8 are left out.
      const int32_t shape = own.MoveStyle;
      const bool lineShape = (shape >= 0 && shape <= 4) || shape == 6 || shape == 7 || shape == 9;
      if (lineShape && IsCellInArea(f, row, column, own.Row, own.Column, hr, hc, mode, 1, 0)) cell.AreaMark = 1;
    }
  }
  if (f.BattleKind == 5 || f.BattleKind == 15) MarkObjectAreaTargets(f, row, column);
  if (f.BattleKind == 8) MarkStructureInArea(f, row, column);
  const bool itemBattle = f.BattleKind == 11 || f.BattleKind == 13 || f.BattleKind == 15 ||
                          (f.BattleKind == 12 && f.BattleNumber >= 9601 && f.BattleNumber <= 9603);
  // The flag is only raised here, so one matching cell decides it for the whole pass. It does not
  // depend on the cell's AreaMark.
  if (itemBattle && IsAreaItemCell(f, row, column)) f.AreaItemInArea = 1;
}

void MarkBattleCells(TBX_Fight& f, int32_t kind, int32_t slot) {
  if (kind == 0) {
    f.LastHoverRow = f.HoverRow;
    f.LastHoverColumn = f.HoverColumn;
    int32_t r = 0, c = 0;
    ScreenToCell(f.MouseX, f.MouseY, f.ViewX, f.ViewY, f.FieldWidth, f.FieldHeight, r, c);
    f.HoverRow = static_cast<uint8_t>(r);
    f.HoverColumn = static_cast<uint8_t>(c);
    return;
  }
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  const Human& own = f.Own();
  // The radius only bounds the square to visit; the markers decide the real reach. Kind 3 takes
  // the larger of both ranges, so StyleBase 3 and Range 5 visit up to 11 x 11 cells.
  int32_t radius = 10;
  switch (kind) {
    case 1: radius = own.Range; break;
    case 2: case 5: radius = own.StyleBase; break;
    case 3: radius = std::max(own.StyleBase, own.Range); break;
    case 4: radius = 2; break;
    case 8: radius = own.JumpRange; break;
    default: break;
  }
  const bool attackKind = kind == 2 || kind == 3 || kind == 5;
  // Cleared once before the loop, because clearing per cell would drop what earlier cells had
  // collected.
  if ((f.BattleKind == 5 || f.BattleKind == 15) && attackKind) ClearObjectAreaTargets(f);
  if ((f.BattleKind == 6 || f.BattleKind == 10) && (kind == 1 || kind == 8)) return;
  if (f.BattleKind == 8 && attackKind) ClearStructureAreaFlags(f);
  const Human& centre = f.People[slot];
  // The upper bound is inclusive. With top at 60, a centre row of 58 and a radius of 5, the rows
  // run from 53 to 60.
  const int32_t top = std::min<int32_t>(std::min<int32_t>(f.GridExtent, BattleGrids::Size - 1), 250);
  const int32_t r0 = std::max(0, centre.Row - radius), r1 = std::min(top, centre.Row + radius);
  const int32_t c0 = std::max(0, centre.Column - radius), c1 = std::min(top, centre.Column + radius);
  for (int32_t r = r0; r <= r1; ++r)
    for (int32_t c = c0; c <= c1; ++c) {
      // Unwalkable cells are skipped entirely and keep their earlier marks and screen points.
      if (f.Walk(r, c).Walkable == 0) continue;
      if (kind != 8) {
        FieldGridCell& cell = f.Cell(r, c);
        CellCorner(f, r, c, cell.CellX, cell.CellY);
        cell.CellX += f.ViewX;
        cell.CellY += f.ViewY;
      }
      switch (kind) {
        case 1: MarkWalkCell(f, r, c); break;
        case 2: MarkAttackCell(f, r, c); break;
        // The area test needs this cell's TargetMark, so it has to follow MarkAttackCell.
        case 3:
          MarkWalkCell(f, r, c);
          MarkAttackCell(f, r, c);
          MarkAreaCell(f, r, c);
          break;
        case 4: MarkFormationCell(f, r, c, slot); break;
        case 5: MarkAreaCell(f, r, c); break;
        case 8: MarkLeapCell(f, r, c); break;
        default: break;
      }
    }
  const uint8_t k = f.BattleKind;
  const int32_t mode = CommandMode(f);
  if ((k == 5 || k == 11 || k == 12 || k == 13 || k == 15) && (mode == 1 || mode == 18)) UpdateObjectObscuring(f);
}

}  // namespace battle_rules
