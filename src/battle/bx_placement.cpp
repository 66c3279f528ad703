// The grid geometry of a new fight and every fighter's start cell.
#include <algorithm>

#include "battle/bx_draw_layers.h"
#include "battle/bx_fight.h"
#include "battle/bx_occupancy.h"
#include "battle/bx_placement.h"
#include "battle/bx_sender.h"
#include "battle/bx_setup.h"
#include "battle/bx_steps.h"
#include "features/ships/mir_ctrlboat.h"

namespace {

// Stands for a side's point until the start scan finds a deployment cell of that side. If it finds
// none, the off-field -100, -100 is what Face receives.
struct Point {
  int32_t X = -100, Y = -100;
};

// In these view modes no footprint is marked for people or NPCs, and NPCs keep the cell already
// stored in them.
bool WatchOnlyView(const TBX_Fight& f) { return f.ViewMode == 5 || f.ViewMode == 6 || f.ViewMode == 8; }

bool InKinds(int32_t k, std::initializer_list<int32_t> kinds) {
  return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

// These numbers give battle kind 12 the fixed quotas and fixed start cells of kind 5, and keep
// kind 13 out of the forced facings at the end of PlaceFightersAtStart.
bool HqNumber(const TBX_Fight& f) { return f.BattleNumber >= 9601 && f.BattleNumber <= 9603; }

// Destination and position get the same values, so the fighter stands still on its cell. CellX and
// CellY must already be filled by SetUpGridGeometry.
void StandOnCell(TBX_Fight& f, Human& h, int32_t r, int32_t c) {
  const FieldGridCell& cell = f.Cell(r, c);
  h.DestX = cell.CellX - 81;
  h.DestY = cell.CellY - 91;
  h.PosX = h.DestX;
  h.PosY = h.DestY;
}

// Row and column are kept twice, plain and XORed with the fight's masks. Writing Row or Column
// alone would leave the masked pair behind, so NPC cells are set through here. Values must fit a
// byte.
void SetNpcCell(TBX_Fight& f, Human& h, int32_t r, int32_t c) {
  h.Row = static_cast<uint8_t>(r);
  h.Column = static_cast<uint8_t>(c);
  h.MoveRow = static_cast<uint8_t>(h.Row ^ BattleRowMaskOf(f));
  h.MoveColumn = static_cast<uint8_t>(h.Column ^ BattleColumnMaskOf(f));
}

// Point a belongs to camp 2 and b to camp 1. Side one passes them as a, b and the other side as b,
// a, along with the direction held so far.
void Face(Human& h, bool sideOne, const Point& a, const Point& b) {
  h.Direction = sideOne ? DirectionBetweenCells(a.X, a.Y, b.X, b.Y, h.Direction)
                        : DirectionBetweenCells(b.X, b.Y, a.X, a.Y, h.Direction);
}

// 44008 lies between the two ranges and is placed normally. NPCs matched here stay unplaced, and
// the kinds that drop unplaced NPCs then release their slots.
bool NeverPlaced(int32_t number) {
  return (number >= 44003 && number <= 44007) || (number >= 44009 && number <= 44999) ||
         (number >= 41391 && number <= 41399);
}

// Looks at the eight cells around (r, c), not at the cell itself, and skips coordinates outside
// 0..250.
bool NeighbourHasArea(TBX_Fight& f, int32_t r, int32_t c, uint8_t camp) {
  for (int32_t dr = -1; dr <= 1; ++dr)
    for (int32_t dc = -1; dc <= 1; ++dc) {
      if ((dr == 0 && dc == 0) || r + dr < 0 || c + dc < 0 || r + dr > 250 || c + dc > 250) continue;
      if (f.Walk(r + dr, c + dc).AreaCamp == camp) return true;
    }
  return false;
}

}  // namespace

int32_t ShipPanelStage() { return ShipPanel != nullptr ? ShipPanel->DeckMode : 0; }

int32_t ClampToGrid(const TBX_Fight& f, int32_t v) { return std::clamp<int32_t>(v, 0, std::min<int32_t>(f.GridExtent, 250)); }

// Lays the cells out as a diamond: a column step moves 48 right and 16 down, a row step 48 left
// and 16 down. With a field 2000 wide and 1000 high the origin is (904, -500), so row 2, column 5
// lies at (1048, -388). The view offset is cleared first, so screen and field points start out
// equal.
void SetUpGridGeometry(TBX_Fight& f) {
  f.ViewX = f.ViewY = 0;
  f.FieldOriginX = f.FieldWidth / 2 - 96;
  f.FieldOriginY = -(f.FieldHeight / 2);
  f.GridExtent = static_cast<uint8_t>(FieldGridSpan(f));
  for (int32_t r = 0; r <= f.GridExtent; ++r)
    for (int32_t c = 0; c <= f.GridExtent; ++c) {
      FieldGridCell& cell = f.Cell(r, c);
      cell.FieldX = f.FieldOriginX + 48 * c - 48 * r;
      cell.FieldY = f.FieldOriginY + 16 * c + 16 * r;
      cell.CellX = cell.FieldX + f.ViewX;
      cell.CellY = cell.FieldY + f.ViewY;
    }
}

// Kinds without a branch here, such as 22, keep the cell the fighter already has. The branch for
// 9606..9613 must come before the general kind 5 branch, which would otherwise take those numbers
// too.
void PlaceOwnFighterAtFixedCell(TBX_Fight& f, const int32_t a[2], const int32_t b[2]) {
  Human& own = f.Own();
  const bool one = own.Camp == 1;
  const int32_t k = f.BattleKind, n = f.BattleNumber;
  int32_t r = own.Row, c = own.Column;
  if (k == 7) {
    r = one ? 45 : 62;
    c = one ? 47 : 48;
  } else if (k == 5 && n >= 9606 && n <= 9613) {
    if (!one) {
      r = 162;
      c = 105;
    } else if (n == 9606) {
      r = 74;
      c = 101;
    } else if (n == 9607) {
      r = 75;
      c = 104;
    } else if (n == 9610 || n == 9611) {
      r = 74;
      c = 102;
    } else {
      r = 77;
      c = 101;
    }
  } else if (k == 5 || (k == 12 && HqNumber(f))) {
    r = one ? 20 : 93;
    c = 60;
  }
  // Clamping comes before the narrowing to a byte and fits the fixed cells to small fields: with a
  // GridExtent of 80, row 162 becomes 80.
  own.Row = static_cast<uint8_t>(ClampToGrid(f, r));
  own.Column = static_cast<uint8_t>(ClampToGrid(f, c));
  StandOnCell(f, own, own.Row, own.Column);
  own.Placed = 1;
  if (!WatchOnlyView(f)) MarkFootprint(f, 0, own.Row, own.Column, own.Camp, 0);
  Face(own, one, {a[0], a[1]}, {b[0], b[1]});
  SendBattleCommand(227, 0, 0);
}

void PlaceFightersAtStart(TBX_Fight& f) {
  // Restarts here and grows by 2 for each NPC placed. SendNpcTableReport derives its chosen record
  // and check bytes from the result, so a changed step or count changes that report.
  f.PlacementMix = TBX_Fight::PlacementMixStart;
  const int32_t k = f.BattleKind;
  Point a, b;
  // Both arrays are indexed by camp: q is the number of start cells to spread people over, fill
  // the number of the camp's cells passed so far.
  int32_t q[3] = {0, 0, 0}, fill[3] = {0, 0, 0};
  for (int32_t r = 0; r <= f.GridExtent; ++r)
    for (int32_t c = 0; c <= f.GridExtent; ++c) {
      if (f.Walk(r, c).Walkable == 0 || !IsDeploymentCell(f, r, c)) continue;
      const FieldGridCell& cell = f.Cell(r, c);
      if (f.Walk(r, c).AreaCamp == 2) {
        // Overwritten on each match, so a and b end as the last deployment cell of their side in
        // row order.
        a = {cell.CellX, cell.CellY};
        ++q[2];
      } else if (f.Walk(r, c).AreaCamp == 1) {
        b = {cell.CellX, cell.CellY};
        ++q[1];
      }
    }
  // Both sides get the smaller count: 12 and 9 cells give 9 each.
  q[1] = q[2] = std::min(q[1], q[2]);
  if (InKinds(k, {5, 11, 13, 15}) || (k == 12 && HqNumber(f))) {
    q[1] = 10;
    q[2] = 20;
  }
  // q is used as a divisor below, also q[0] for a fighter of camp 0, so no entry may stay 0.
  for (int32_t& v : q)
    if (v == 0) v = 1;
  Human& own = f.Own();
  if (k == 3) {
    int32_t next = 0;
    for (int32_t r = 0; r <= f.GridExtent; ++r)
      for (int32_t c = 0; c <= f.GridExtent; ++c) {
        if (f.Walk(r, c).Walkable == 0) continue;
        // Preset cells take the NPC slots in row order, one slot per cell, until the slots run
        // out.
        if (f.Cell(r, c).PresetId != 0 && next < TBX_Fight::SlotCount) {
          Human& npc = f.Npcs[next++];
          if (!WatchOnlyView(f)) {
            SetNpcCell(f, npc, r, c);
            MarkFootprint(f, 1, r, c, npc.Camp, npc.FootprintSize);
            StandOnCell(f, npc, r, c);
          }
          npc.Placed = 1;
          f.PlacementMix += 2;
          Face(npc, npc.Camp == own.Camp, a, b);
        }
        const uint8_t area = f.Walk(r, c).AreaCamp;
        // The Placed test makes the first fitting cell in row order final. Battles 5601..5603 also
        // accept an area of camp 1, whatever the own camp is.
        if (own.Placed == 0 &&
            (area == own.Camp || (area == 1 && f.BattleNumber >= 5601 && f.BattleNumber <= 5603))) {
          own.PrevRow = own.Row;
          own.PrevColumn = own.Column;
          own.Row = static_cast<uint8_t>(r);
          own.Column = static_cast<uint8_t>(c);
          MarkFootprint(f, 1, r, c, own.Camp, 0);
          StandOnCell(f, own, r, c);
          own.Placed = 1;
          Face(own, own.Camp == 1, a, b);
          CenterViewOnOwnFighter(f, own.PosX, own.PosY);
          SendBattleCommand(227, 0, 0);
        }
      }
  }
  if (InKinds(k, {1, 4, 5, 6, 7, 8, 9, 10, 12, 17, 18, 22, 32})) {
    for (int32_t r = 0; r <= f.GridExtent; ++r)
      for (int32_t c = 0; c <= f.GridExtent; ++c) {
        if (f.Walk(r, c).Walkable == 0 || !IsDeploymentCell(f, r, c)) continue;
        const uint8_t area = f.Walk(r, c).AreaCamp;
        // People, spread over their side by join order.
        for (int32_t i = 0; i < f.PeopleHighWater && i < TBX_Fight::SlotCount; ++i) {
          Human& p = f.People[i];
          if (p.InUse == 0 || p.Placed != 0) continue;
          int32_t g = p.Camp;
          // Camps above 2 borrow a side's area, which also keeps g inside q and fill.
          if (g > 2) g = (k == 7 || k == 8) ? 2 : 1;
          // A fighter waits for the cell whose index equals its join order modulo the quota. With
          // a quota of 9, join order 11 waits for index 2, the third cell. From the last index on,
          // whoever is left may take a cell, so shared remainders still find a place.
          if (p.JoinOrder % q[g] != fill[g] && fill[g] < q[g] - 1) continue;
          if (area != g) continue;
          // Only slot 0 is moved to the cell found. The others are marked as placed and leave
          // their footprint at the row and column they already hold.
          if (i == 0) {
            p.PrevRow = p.Row;
            p.PrevColumn = p.Column;
            p.Row = static_cast<uint8_t>(r);
            p.Column = static_cast<uint8_t>(c);
            StandOnCell(f, p, r, c);
          }
          p.Placed = 1;
          if (!WatchOnlyView(f)) MarkFootprint(f, 0, p.Row, p.Column, p.Camp, 0);
          Face(p, g == 1, a, b);
          if (i == 0) SendBattleCommand(227, 0, 0);
          break;
        }
        // NPCs take the cells of their camp.
        for (int32_t i = 0; i < f.NpcHighWater && i < TBX_Fight::SlotCount; ++i) {
          Human& n = f.Npcs[i];
          if (n.InUse == 0 || n.Placed != 0 || NeverPlaced(n.Number)) continue;
          if (r < 1 || r > 149 || c < 1 || c > 149) continue;
          // In kind 1 a cell bordering on the NPC's area will do as well.
          if (area != n.Camp && !(k == 1 && NeighbourHasArea(f, r, c, n.Camp))) continue;
          if (f.Occupancy(r, c, n.Camp) > 98) continue;
          if (!WatchOnlyView(f)) SetNpcCell(f, n, r, c);
          if (f.ObjectMode != 1 && (k == 4 || k == 8 || k == 9 || k == 10) && f.FieldLayout != 3 &&
              n.Camp != own.Camp && !WatchOnlyView(f)) {
            // Shifts the group by its size: 3 NPCs give 2, 7 give 0. The shifted values stay
            // int32_t until they are clamped, because a column of -4 cast straight to a byte would
            // become 252.
            const int32_t h = (7 - f.NpcCount) / 2;
            int32_t nr = n.Row, nc = n.Column;
            if (k == 8) {
              if (ShipPanelStage() >= 3 && ShipPanelStage() <= 6 && !(n.Number >= 50001 && n.Number <= 50005))
                nc = nc - f.RandomFromTable(r + c + n.Number, 4) - 4;
            } else if (f.FieldSide == 1) {
              nr = nr + f.RandomFromTable(r + c + n.Number % 256, 4) + 3;
              nc = nc + h;
            } else {
              nr = nr + h;
              nc = nc + f.RandomFromTable(r + c + n.Number % 256, 4) + 3;
            }
            // A push never leaves the field's grid.
            SetNpcCell(f, n, ClampToGrid(f, nr), ClampToGrid(f, nc));
          }
          StandOnCell(f, n, n.Row, n.Column);
          n.Placed = 1;
          f.PlacementMix += 2;
          // An NPC without life is placed but blocks no cell.
          if (n.Life > 0 && !WatchOnlyView(f)) MarkFootprint(f, 0, n.Row, n.Column, n.Camp, 0);
          Face(n, n.Camp == 1, a, b);
          break;
        }
        // Counts the cell even if nobody took it, and only after the people were tested, so the
        // first cell has index 0.
        if (area >= 1 && area <= 2 && fill[area] < q[area]) ++fill[area];
      }
    const int32_t aa[2] = {a.X, a.Y}, bb[2] = {b.X, b.Y};
    // Fallback for an own fighter the scan left at row 0, column 0.
    if ((k == 5 || k == 7 || k == 22 || (k == 12 && HqNumber(f))) && f.ViewMode != 6 && own.NotDrawn == 0 &&
        own.Row == 0 && own.Column == 0)
      PlaceOwnFighterAtFixedCell(f, aa, bb);
    for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i) {
      Human& p = f.People[i];
      if (p.NotDrawn == 0) continue;
      p.PrevRow = p.Row;
      p.PrevColumn = p.Column;
      p.Row = p.Column = 0;
    }
    // In these kinds an NPC that found no cell gives up its slot. NpcCount can only drop: 6
    // announced and 4 placed leave 4.
    if (InKinds(k, {1, 6, 7, 12, 17, 18, 22, 32}) && f.ObjectMode != 1 && !WatchOnlyView(f)) {
      int32_t placed = 0;
      for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i) {
        Human& n = f.Npcs[i];
        if (n.InUse != 0 && n.Placed == 0) n.InUse = 0;
        if (n.InUse != 0 && n.Placed != 0) ++placed;
      }
      f.NpcCount = static_cast<uint8_t>(std::min<int32_t>(f.NpcCount, placed));
    }
  }
  if (k == 15) own.Direction = 7;
  if (k == 13 && !HqNumber(f)) {
    own.Direction = 5;
    own.AnimFrame = 0;
    for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i) {
      Human& n = f.Npcs[i];
      // Only NPCs that were not placed get a fixed facing here; numbers other than these three
      // keep theirs.
      if (n.InUse == 0 || n.Placed != 0) continue;
      if (n.Number == 58130) n.Direction = 1;
      else if (n.Number == 58128 || n.Number == 58129) n.Direction = 3;
      else continue;
      n.AnimFrame = 0;
    }
  }
  // Comes after the last change to InUse and to the footprints, so that both calls see the final
  // placement.
  RecountSlots(f);
  MarkMoveCells(f);
}
