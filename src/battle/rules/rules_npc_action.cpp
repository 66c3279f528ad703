#include <string>

#include "battle/bx_sender.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_common.h"
#include "battle/rules/rules_npc.h"

namespace battle_rules {

namespace {

bool IsEscapeKind(int32_t k) { return k >= 40116 && k <= 40122; }

// One wander offset: m x (r - 1) with m in 0..movePoints-1, r in 0..2.
int32_t WanderOffset(int32_t movePoints) {
  const int32_t m = ThinkerDraw(movePoints);
  const int32_t r = ThinkerDraw(3);
  return m * (r - 1);
}

}  // namespace

// The action on a target is grown here with the fight's move grades and
// animations; until then an NPC with a target waits for its next step.
void RunNpcAction(TBX_Fight&, int32_t, int32_t, int32_t) {}

void NpcMoveStep(TBX_Fight& f, int32_t slot, int32_t row, int32_t column) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  // Destinations wrap modulo 256 and may lie beyond the grid: stay put.
  if (row < 0 || column < 0 || row > f.GridExtent || column > f.GridExtent) return;
  bool fixed = false;
  StartNpcEscape(f, slot, row, column, fixed);
  Human& n = f.Npcs[slot];
  n.MoveRow = static_cast<uint8_t>(row);
  n.MoveColumn = static_cast<uint8_t>(column);
}

void WanderNpc(TBX_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& n = f.Npcs[slot];
  if (n.BehaviourCopy[kRooted] != 0 || n.BehaviourCopy[kStays] != 0 || n.BehaviourCopy[kRoams] == 0) return;
  int32_t row = n.Row;
  if (n.Number != 50001) row = (n.Row + WanderOffset(n.Range)) & 0xFF;
  int32_t column = (n.Column + WanderOffset(n.Range)) & 0xFF;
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
  n.MaskedAimRow = static_cast<uint8_t>(static_cast<uint8_t>(row) ^ BattleRowMaskOf(f));
  n.MaskedAimColumn = static_cast<uint8_t>(static_cast<uint8_t>(column) ^ BattleColumnMaskOf(f));
  if (n.Row <= 250 && n.Column <= 250) {
    const FieldGridCell& cell = f.Cell(n.Row, n.Column);
    n.RestX = cell.FieldX - 81;
    n.RestY = cell.FieldY - 91;
  }
  n.NpcBehaviour = 7;
  n.TargetSlot = -1;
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
  n.InUse = 0;
  RecountSlots(f);
  CountCamps(f);
  f.TablesChanged = f.CampsChanged = f.MarksChanged = 1;
}

}  // namespace battle_rules
