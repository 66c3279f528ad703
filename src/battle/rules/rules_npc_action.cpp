/*
 * Moves wandering NPCs and runs the escape of the few kinds that can flee. Destinations go through
 * NpcMoveStep, which lets the escape rule replace them, drops those outside the grid and passes
 * the rest to a replaceable executor. SetUpNpcEscape has to store the flee cell first;
 * StartNpcEscape then steers toward it, and CheckNpcEscaped frees the slot once the NPC stands on
 * an escape cell.
 */
#include <functional>
#include <string>

#include "battle/bx_commands.h"
#include "battle/bx_sender.h"
#include "battle/bx_setup.h"
#include "battle/rules/rules_ranges.h"
#include "battle/rules/rules_zones.h"
#include "res/npc_table.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_common.h"
#include "battle/rules/rules_npc.h"

namespace battle_rules {

namespace {

bool IsEscapeKind(int32_t k) { return k >= 40116 && k <= 40122; }

// One wander offset: m x (r - 1) with m in 0..movePoints-1, r in 0..2.
int32_t WanderOffset(int32_t movePoints) {
  // With 4 move points, m = 3 and r = 0 give -3, so an offset of the full 4 is never drawn.
  const int32_t m = ThinkerDraw(movePoints);
  const int32_t r = ThinkerDraw(3);
  return m * (r - 1);
}

}  // namespace

void NpcMoveStep(TBX_Fight& f, int32_t slot, int32_t row, int32_t column) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  // An escaper heads for its escape cell whatever was drawn.
  bool fixed = false;
  // Runs before the bounds test, so an escaper still moves when the drawn destination was off the
  // grid.
  StartNpcEscape(f, slot, row, column, fixed);
  // Destinations wrap modulo 256 and may lie beyond the grid: stay put.
  if (row < 0 || column < 0 || row > f.GridExtent || column > f.GridExtent) return;
  NpcMoveExecutor(f, slot, row, column);
}

std::function<void(TBX_Fight&, int32_t, int32_t, int32_t)> NpcMoveExecutor = ExecuteNpcMove;

void WanderNpc(TBX_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& n = f.Npcs[slot];
  if (n.BehaviourCopy[kRooted] != 0 || n.BehaviourCopy[kStays] != 0 || n.BehaviourCopy[kRoams] == 0) return;
  int32_t row = n.Row;
  // A row of 1 with offset -3 wraps to 254, which NpcMoveStep refuses if it exceeds GridExtent.
  // Kind 50001 keeps its row and makes two draws fewer.
  if (n.Number != 50001) row = (n.Row + WanderOffset(n.Range)) & 0xFF;
  int32_t column = (n.Column + WanderOffset(n.Range)) & 0xFF;
  // Replaces the drawn row with a straight advance toward lower rows; the column still wanders.
  if (n.Number >= 60725 && n.Number <= 60734) row = (n.Row - n.Range) & 0xFF;
  NpcMoveStep(f, slot, row, column);
}

void StartNpcEscape(TBX_Fight& f, int32_t slot, int32_t& row, int32_t& column, bool& fixed) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& n = f.Npcs[slot];
  if (n.EscapeCapable == 0 || !IsEscapeKind(n.Number) || n.Escaped != 0) return;
  row = n.FleeRow;
  column = n.FleeColumn;
  fixed = true;
  // The aim is stored XORed with the battle's masks, so a reader has to apply the same masks to
  // get the cell back.
  n.MaskedAimRow = static_cast<uint8_t>(static_cast<uint8_t>(row) ^ BattleRowMaskOf(f));
  n.MaskedAimColumn = static_cast<uint8_t>(static_cast<uint8_t>(column) ^ BattleColumnMaskOf(f));
  if (n.Row <= 250 && n.Column <= 250) {
    const FieldGridCell& cell = f.Cell(n.Row, n.Column);
    // RunNpcAction adds the same 81 and 91 to a fighter's position before comparing it with a
    // cell's field point; subtracting them gives a fighter position.
    n.RestX = cell.FieldX - 81;
    n.RestY = cell.FieldY - 91;
  }
  n.NpcBehaviour = 7;
  n.TargetSlot = -1;
}

void SetUpNpcEscape(TBX_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& n = f.Npcs[slot];
  if (!IsEscapeKind(n.Number)) return;
  int32_t best = 99, row = -1, column = -1;
  for (int32_t r = 0; r < BattleGrids::Size; ++r)
    for (int32_t c = 0; c < BattleGrids::Size; ++c) {
      if (!OnWalkField(f, r, c) || f.Walk(r, c).FleePoint != 1) continue;
      const int32_t d = Distance(n.Row, n.Column, r, c);
      if (d < best) best = d, row = r, column = c;
    }
  // Without an escape cell in reach the NPC has nowhere to flee to (it would
  // head for cell 0, 0): it stays an ordinary fighter.
  if (row < 0) return;
  n.EscapeCapable = 1;
  n.Escaped = 0;
  n.FleeRow = row;
  n.FleeColumn = column;
}

void CheckNpcEscaped(TBX_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& n = f.Npcs[slot];
  if (n.EscapeCapable == 0 || !IsEscapeKind(n.Number) || n.OwnerId != 0) return;
  if (n.Row > 250 || n.Column > 250 || f.Walk(n.Row, n.Column).FleePoint != 1) return;
  std::string text = n.ShortName.Str() + "逃跑";
  if (text.size() > 24) text.resize(24);
  RulesNotice(text.c_str());
  n.EscapeCapable = 0;
  n.Escaped = 1;
  // The slot is released before the recounts, so they run on the state without this NPC.
  n.InUse = 0;
  RecountSlots(f);
  CountCamps(f);
  f.TablesChanged = f.CampsChanged = f.MarksChanged = 1;
}

}  // namespace battle_rules
