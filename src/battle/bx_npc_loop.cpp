// The NPC fighters frame by frame: the per-NPC loop of the logic step, the
// pixel walk toward the next waypoint with its jump arc, the turn toward the
// nearest opponent and the move executor that turns a decision to go toward
// a cell into a cell and a battle command.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_occupancy.h"
#include "battle/bx_sender.h"
#include "battle/bx_setup.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_common.h"
#include "battle/rules/rules_costs.h"
#include "battle/rules/rules_npc.h"
#include "battle/rules/rules_npc_steps.h"
#include "battle/rules/rules_paths.h"
#include "battle/rules/rules_special_cells.h"
#include "battle/rules/rules_zones.h"
#include "net/gk_commute.h"
#include "res/npc_table.h"

namespace {

bool LoopIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Table 1 is the persons and table 2 the NPCs. Any other table or a slot off the table gives null,
// which callers must test.
Human* Fighter(TBX_Fight& f, int32_t table, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return nullptr;
  if (table == 1) return &f.People[slot];
  if (table == 2) return &f.Npcs[slot];
  return nullptr;
}

// Round half to even, as the arc's rounding does.
int64_t RoundEven(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

bool ExitCellRuled(const TBX_Fight& f) {
  // A rule names a cell only when its row and column are both non-zero, so a cell in row 0 or
  // column 0 does not count.
  return (f.LoseRules.CellRow() != 0 && f.LoseRules.CellColumn() != 0) ||
         (f.WinRules.CellRow() != 0 && f.WinRules.CellColumn() != 0);
}

// The NPC record's "slow starter" values: 32-bit at 73 below 1,000,000 and
// 16-bit at 125 below 100, unowned and not kind 50001 or 38179.
bool HesitantNpc(const Human& n) {
  if (n.RosterIndex < 0 || n.RosterIndex >= static_cast<int32_t>(kNpcTableSize)) return false;
  const NpcRecord& rec = NpcTable[static_cast<size_t>(n.RosterIndex)];
  return rec.I32(73) < 1000000 && rec.U16(125) < 100 && n.OwnerId == 0 && n.Number != 50001 && n.Number != 38179;
}

// A bound of 0 or less gives 0 without a draw, so a spread of 0 leaves the NPC on its own row or
// column.
int32_t DrawBelow(int32_t n) { return n <= 0 ? 0 : battle_rules::ThinkerDraw(n); }

// The result is not held at the target: from 10 toward 12, a draw of 3 gives 13, one past it. A
// draw of 0 stays at 10.
int32_t Toward(int32_t from, int32_t to, int32_t spread) {
  if (to < from) return from - DrawBelow(spread);
  if (to > from) return from + DrawBelow(spread);
  return to;
}

bool SiegeKind(const TBX_Fight& f) {
  const int32_t k = f.BattleKind;
  return k == 5 || k == 11 || k == 13 || k == 15 || (k == 12 && LoopIn(f.BattleNumber, 9601, 9603));
}

// The vetoes of step 4: true when the NPC must stay.
bool PickVetoed(TBX_Fight& f, const Human& n, int32_t r, int32_t c) {
  // TargetSlot indexes DrawTable, which covers persons and NPCs together, hence the bound of twice
  // SlotCount. The NPC may not step onto its target's own cell.
  if ((n.TargetTable == 1 || n.TargetTable == 2) && n.TargetSlot >= 0 && n.TargetSlot < 2 * TBX_Fight::SlotCount) {
    const Human& t = f.DrawTable[n.TargetSlot];
    if (t.Row == r && t.Column == c) return true;
  }
  const int32_t k = f.BattleKind, bn = f.BattleNumber;
  const bool forbiddenBattle14 = k == 14 && (((bn == 430200 || bn == 460000 || bn == 480200) && n.Number != 58120) ||
                                             bn == 645500 || bn == 645600 || bn == 819100);
  if ((forbiddenBattle14 || k == 19 || k == 26 || (k == 5 && LoopIn(bn, 9606, 9613))) &&
      battle_rules::IsNpcBarrierCell(f, r, c))
    return true;
  // On these two maps the NPC is held to one side: 60850 may not go beyond row 52, nor 60851 below
  // row 68.
  if (k == 19 && ((f.AreaMapNumber == 17128 && n.Number == 60850 && r > 52) ||
                  (f.AreaMapNumber == 17129 && n.Number == 60851 && r < 68)))
    return true;
  if (k == 5 && LoopIn(bn, 9606, 9613) && n.Number == 38179 && n.Camp == 3 && n.OwnerId > 0 &&
      n.OwnerId < 100000000 && r > n.Row && battle_rules::IsInBufferZone(f, r))
    return true;
  if (!SiegeKind(f)) return false;
  if (r > n.Row && battle_rules::IsInSafeZone(f, r)) return true;
  const bool guardKinds = n.Number == 44001 || n.Number == 44002 || n.Number == 44008;
  if (guardKinds || LoopIn(n.Number, 47001, 49999)) {
    // Advances are damped, not forbidden: a camp 1 guard in a row under 85 may go to a lower row
    // only when the draw is 0. The next line mirrors this for the other camps above row 35.
    if (n.Camp == 1 && n.Row < 85 && r < n.Row && DrawBelow(5) != 0) return true;
    if (n.Camp != 1 && n.Row > 35 && r > n.Row && DrawBelow(5) != 0) return true;
    if (guardKinds && n.TargetTable == 3 && GridDistance(r, c, n.Row, n.Column) <= 1) return true;
  }
  return n.MasterSlot != -1 && n.Camp == 1 && battle_rules::IsInBufferZone(f, r);
}

// Step 3.3: the special destinations; fixed ends the picking.
void SpecialDestination(TBX_Fight& f, int32_t s, int32_t spread, int32_t& r, int32_t& c, bool& fixed) {
  // The steps run in order and a later one may overwrite the cell an earlier one chose. Only
  // StartNpcEscape is handed the fixed flag.
  Human& n = f.Npcs[s];
  if (f.BattleKind == 5 && (n.Number == 47001 || n.Number == 48001 || n.Number == 49001) &&
      (f.TallyRow != 0 || f.TallyColumn != 0) && GridDistance(f.TallyRow, f.TallyColumn, n.Row, n.Column) <= spread) {
    r = f.TallyRow;
    c = f.TallyColumn;
  }
  battle_rules::StartNpcEscape(f, s, r, c, fixed);
  if (f.BattleKind == 8 && LoopIn(n.Number, 50001, 50005)) battle_rules::AdjustLargeNpcPick(f, s, r, c);
  const bool owned = LoopIn(n.Number, 43002, 43999) && n.OwnerId != 0 && n.MasterSlot >= 0 &&
                     n.MasterSlot < TBX_Fight::SlotCount;
  if (!owned) return;
  const Human& owner = f.People[n.MasterSlot];
  // These are copies of the owner's cell, so the helpers can change them without moving the owner.
  int32_t pr = owner.Row, pc = owner.Column;
  if (n.NpcBehaviour == 5) {
    battle_rules::StepFighterCell(f, owner.Direction, pr, pc);
    if (GridDistance(pr, pc, n.Row, n.Column) <= spread && pr != n.Row && pc != n.Column) {
      r = pr;
      c = pc;
    }
  } else if (n.NpcBehaviour == 4 || n.NpcBehaviour == 6 || n.NpcBehaviour == 7) {
    if (battle_rules::CellNearOwner(f, s, pr, pc) && GridDistance(pr, pc, n.Row, n.Column) <= spread) {
      r = pr;
      c = pc;
    }
  }
}

bool PickPasses(TBX_Fight& f, const Human& n, int32_t r, int32_t c) {
  // The limits are tested before the grids are read at this cell.
  if (r > 250 || c > 250) return false;
  if (std::as_const(f).Walk(r, c).Walkable == 0) return false;
  return f.ReachMark(r, c, 0) <= n.Range && f.Occupancy(r, c, n.Camp) <= n.Range;
}

}  // namespace

void StepTowardWaypoint(TBX_Fight& f, int32_t table, int32_t slot) {
  Human* h = Fighter(f, table, slot);
  if (h == nullptr) return;
  const int64_t dx = std::llabs(static_cast<int64_t>(h->WaypointX) - h->PosX);
  const int64_t dy = std::llabs(static_cast<int64_t>(h->WaypointY) - h->PosY);
  int64_t qx = 0, qy = 0;
  // The shorter axis is slowed so that both finish at about the same time. With dx 10 and dy 50,
  // qx is 50 / 11 = 4 and sx is 8 / 5 = 1, so x moves 2 pixels a frame and y moves 9. The added 1
  // keeps the divisor above zero.
  if (dx < dy) qx = dy / (dx + 1);
  else if (dy < dx) qy = dx / (dy + 1);
  const int32_t sx = static_cast<int32_t>(8 / (qx + 1)), sy = static_cast<int32_t>(8 / (qy + 1));
  // Each axis steps toward the waypoint; a step past it is taken back.
  if (h->WaypointX > h->PosX) h->PosX += sx + 1;
  // Because an overshoot is undone, the walk can settle up to 8 pixels from the waypoint; NpcLoop
  // therefore accepts arrival within 10.
  if (h->PosX > h->WaypointX) h->PosX -= sx + 1;
  if (h->PosY < h->WaypointY) h->PosY += sy + 1;
  if (h->PosY > h->WaypointY) h->PosY -= sy + 1;
}

void UpdateJumpArc(TBX_Fight& f, int32_t table, int32_t slot) {
  Human* h = Fighter(f, table, slot);
  if (h == nullptr || h->Jumping == 0) return;
  const double dx = static_cast<double>(h->DestX) - h->PosX, dy = static_cast<double>(h->DestY) - h->PosY;
  h->RemainingLength = static_cast<int32_t>(std::min<int64_t>(RoundEven(std::sqrt(dx * dx + dy * dy)), 2147483647));
  const double total = static_cast<double>(h->MoveDistance);
  // The height rises evenly to the midpoint and falls again: with total 200 and 100 left it is 0.5
  // * 200 * 1.7 = 170. More length left than the total gives a negative height, which becomes 0
  // below.
  int64_t hgt = RoundEven((0.5 - std::fabs(h->RemainingLength / (total + 0.001) - 0.5)) * total * 1.7);
  if (hgt < 0 || hgt > 255) hgt = 0;
  const double v = static_cast<double>(hgt);
  // The power term flattens the peak: 170 becomes 98 + 130 = 228, while height 0 gives 130.
  if (h->Jumping == 1) hgt = RoundEven(v - 0.007 * std::pow(v, 1.8)) + 130;
  else if (h->Jumping == 2) hgt = RoundEven(v - 0.003 * std::pow(v, 2.3)) + 150;
  // The steeper curve of mode 2 can fall far below zero; height 170 gives about -85, which is
  // raised to -10.
  if (hgt < -10) hgt = -10;
  h->JumpHeight = static_cast<int32_t>(hgt);
}

void FaceNearestOpponent(TBX_Fight& f, int32_t slot) {
  if (f.ThinkerFlag == 0 || slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& n = f.Npcs[slot];
  const int32_t k = n.Number;
  if (k == 42102 || k == 38179 || k == 44001 || k == 44002 || k == 44008 || LoopIn(k, 47001, 49999)) return;
  if (n.Camp == 0 || n.Hurt != 0 || n.ActionCode == 1 || !battle_rules::MayTurnNow(f, slot)) return;
  if (n.TargetTable != 1 && n.TargetTable != 2) return;
  // The search starts from the current target, and another fighter must be strictly nearer to
  // replace it, so a tie keeps the target. Only the facing changes; TargetSlot is not written.
  int32_t best = n.TargetSlot;
  const int32_t count = std::min<int32_t>(f.PeopleHighWater + f.NpcHighWater, 2 * TBX_Fight::SlotCount);
  const bool storyQuiet = BattleScreen == nullptr || BattleScreen->StoryShowing == 0;
  auto distanceOf = [&](const Human& t) { return std::abs(t.Row - n.Row) + std::abs(t.Column - n.Column); };
  // Until the clock passes 1500 ms, or while a story shows, the search is skipped and the NPC
  // faces its current target.
  if (f.StoryClock.ElapsedMs() > 1500 && storyQuiet)
    for (int32_t i = 0; i < count; ++i) {
      const Human& t = f.DrawTable[i];
      if (t.InUse == 0 || t.Down != 0 || t.Camp == n.Camp) continue;
      const int32_t d = distanceOf(t);
      if (d > 10) continue;
      // The range test on best must come first, since distanceOf reads DrawTable at that index.
      if (best < 0 || best >= count || d < distanceOf(f.DrawTable[best])) best = i;
    }
  if (best < 0 || best >= count) return;
  const Human& t = f.DrawTable[best];
  n.Direction = DirectionBetweenCells(t.PosX, t.PosY, n.PosX, n.PosY, n.Direction);
}

void ExecuteNpcMove(TBX_Fight& f, int32_t s, int32_t tr, int32_t tc) {
  if (s < 0 || s >= TBX_Fight::SlotCount) return;
  Human& n = f.Npcs[s];
  const int32_t r0 = n.Row, c0 = n.Column;
  // The marks are laid once from the starting cell, before the picks below are tested against the
  // NPC's range.
  battle_rules::MarkCellsAround(f, r0, c0, n.Camp, n.Range, 0);
  const int32_t d = std::abs(r0 - tr) + std::abs(c0 - tc);
  // Near the goal the spread is capped: a Range of 7 stays 7 at distance 8 but becomes 4 at
  // distance 5.
  const int32_t spread = d > 6 ? n.Range : std::min<int32_t>(n.Range, 4);
  const bool hesitant = HesitantNpc(n);
  const bool chases = !(n.MoveStyle == 0 || n.MoveStyle == 5 || n.TargetTable != 1 || n.TargetSlot == -1);
  const Human* target = chases && n.TargetSlot >= 0 && n.TargetSlot < 2 * TBX_Fight::SlotCount
                            ? &f.DrawTable[n.TargetSlot] : nullptr;
  int32_t attempts = 0;
  int32_t r = r0, c = c0;
  bool fixed = false;
  for (;;) {
    // A chasing NPC redraws up to 11 times for a cell sharing its target's row or column. If none
    // does, the last draw stands; without a target the first draw is taken.
    for (int32_t tries = 1; tries <= 11; ++tries) {
      c = Toward(c0, tc, spread);
      r = Toward(r0, tr, spread);
      if (target == nullptr || c == target->Column || r == target->Row) break;
    }
    if (r < 0) r = 0;
    if (c < 0) c = 0;
    SpecialDestination(f, s, spread, r, c, fixed);
    attempts += 1;
    // A hesitant NPC far from its goal may use up extra attempts, so it gives up sooner.
    if (d > 5 && hesitant) attempts += DrawBelow(3);
    // Picks are tested while attempts is 1 to 3. Once it passes 3 the loop ends untested and the
    // NPC stays, unless the destination is fixed.
    if (fixed || attempts > 3 || PickPasses(f, n, r, c)) break;
  }
  bool stays = attempts > 3 && !fixed;
  // Even a fixed destination must pass the vetoes and the grid extent below.
  if (!stays && PickVetoed(f, n, r, c)) stays = true;
  if (r > f.GridExtent || c > f.GridExtent) stays = true;
  if (stays) {
    r = r0;
    c = c0;
  }
  n.MoveRow = static_cast<uint8_t>(r);
  n.MoveColumn = static_cast<uint8_t>(c);
  const bool here = r == r0 && c == c0;
  if (here) {
    n.Gauge = d > 5 && hesitant ? 0 : 35;
  } else {
    n.Gauge = 0;
    n.ActionCode = 1;
  }
  // An NPC still walking gets only its intended cell, gauge and action code; its position,
  // footprint and the server wait until it has arrived.
  if (n.Arrived == 0) return;
  const FieldGridCell& from = f.Cell(r0, c0);
  const FieldGridCell& to = f.Cell(r, c);
  n.NewDirection = DirectionBetweenCells(to.CellX, to.CellY, from.CellX, from.CellY, n.Direction);
  BattleCellDestination(f, r, c, n.DestX, n.DestY);
  // The old footprint must go while r0 and c0 still name it. MarkFootprint below lays it again at
  // the resulting cell, even when the NPC stayed.
  UnmarkFootprint(f, 1, r0, c0, n.Camp, n.FootprintSize);
  // A turn on the spot still counts as a move and is sent; only the same cell with the same
  // direction sends nothing.
  if (!(here && n.NewDirection == n.Direction)) {
    battle_rules::MoveFighterTo(f, 0, r, c, r0, c0, 2, s);
    n.Row = static_cast<uint8_t>(r);
    n.Column = static_cast<uint8_t>(c);
    n.Direction = n.NewDirection;
    const double dx = static_cast<double>(n.DestX) - n.PosX, dy = static_cast<double>(n.DestY) - n.PosY;
    // UpdateJumpArc uses this as the full length of the arc. It is capped before the cast so that
    // it fits 32 bits.
    n.MoveDistance = static_cast<int32_t>(std::min(std::sqrt(dx * dx + dy * dy) + 0.5, 2147483647.0));
    // The own guardian reports its cell with 211, other NPCs their slot with 212.
    if (n.Number == 38179 && n.OwnerId == f.Own().CharId) {
      battle_rules::BodyguardViewStep(f, s);
      SendBattleCommand(211, static_cast<uint8_t>(r), c);
    } else {
      SendBattleCommand(212, 1, s);
    }
  }
  MarkFootprint(f, 1, n.Row, n.Column, n.Camp, n.FootprintSize);
  f.NpcMoved = 1;
  // This is cleared even for an NPC that stayed, so NpcLoop runs its arrival step again before the
  // next decision.
  n.Arrived = 0;
}

void NpcLoop(TBX_Fight& f) {
  if (BattleScreen != nullptr && BattleScreen->StoryShowing != 0) return;
  // The connection matters only for decisions; walks already begun go on without it.
  const bool connected = GameLink != nullptr && GameLink->Connected;
  for (int32_t s = 0; s < f.NpcHighWater && s < TBX_Fight::SlotCount; ++s) {
    Human& n = f.Npcs[s];
    if (n.InUse == 0 || n.Down != 0) continue;
    if (n.Arrived == 0) {
      battle_rules::FollowFighterPath(f, 2, s);
      StepTowardWaypoint(f, 2, s);
      UpdateJumpArc(f, 2, s);
      if (std::abs(n.PosX - n.DestX) <= 10 && std::abs(n.PosY - n.DestY) <= 10) {
        n.Arrived = 1;
        n.Jumping = 0;
        if (n.ActionCode == 1) n.ActionCode = 0;
        if (n.Row <= 250 && n.Column <= 250) {
          // Arrival allows 10 pixels of slack, so the position is set to the cell's exact spot and
          // kept as the rest position.
          BattleCellDestination(f, n.Row, n.Column, n.PosX, n.PosY);
          n.RestX = n.PosX;
          n.RestY = n.PosY;
        }
        battle_rules::CellEnteredStep(f, n.Row, n.Column, n.Camp);
        if (ExitCellRuled(f)) f.JudgeResult();
        f.NpcMoved = 1;
      }
    }
    if (n.Arrived == 0) continue;
    battle_rules::CheckNpcEscaped(f, s);
    // InUse is read again in case the escape check took the NPC out of the fight.
    if (n.InUse == 0) continue;
    if (!connected || f.NpcHold != 0 || f.CountdownRunning != 0) continue;
    // Thinking is thinned out in large fights: up to 40 slots none is skipped, while with 80 and
    // an even draw about half are skipped each frame.
    if (DrawBelow(f.NpcHighWater) >= 40) continue;
    if (n.StatusValues[3] != 0 || n.StatusValues[6] != 0 || n.StatusValues[9] != 0) continue;
    if (LoopIn(n.Number, 44009, 44013) || LoopIn(n.Number, 44019, 44021)) continue;
    if ((n.Number == 60236 || n.Number == 60237) && n.Life < 2) continue;
    if (f.BattleKind == 19 && (n.StatusFlags[15] == 1 || n.StatusFlags[58] == 1 || n.StatusFlags[74] == 1)) break;
    // Thinking comes first because the facing step reads the target and action code it may change;
    // an NPC that has just set off is not turned.
    battle_rules::ThinkNpc(f, s);
    FaceNearestOpponent(f, s);
  }
}
