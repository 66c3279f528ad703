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
  const int32_t m = ThinkerDraw(movePoints);
  const int32_t r = ThinkerDraw(3);
  return m * (r - 1);
}

}  // namespace

// The action on a chosen target, least form: the distance, act or approach,
// and a plain attack by the NPC's weapon class. The forced targets of the
// special battles and the martial-art choice (move grades and animations)
// are grown here later.
void RunNpcAction(TBX_Fight& f, int32_t slot, int32_t e, int32_t) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  const int32_t count = f.PeopleHighWater + f.NpcHighWater;
  if (e < 0 || e >= count || e >= 2 * TBX_Fight::SlotCount) return;
  Human& n = f.Npcs[slot];
  const Human& t = f.DrawTable[e];
  n.TargetTable = t.ListKind == 2 ? 2 : 1;
  const int32_t d = CellDistance(n.Row, n.Column, t.Row, t.Column);
  const int32_t reach = n.BehaviourCopy[kReach];
  const int32_t shape = n.MoveStyle;
  bool act = false;
  if (d > 0 && d <= reach) {
    const bool zoneKind = f.BattleKind == 5 || f.BattleKind == 11 || f.BattleKind == 13 || f.BattleKind == 15 ||
                          f.BattleKind == 19 || (f.BattleKind >= 22 && f.BattleKind <= 26) || f.BattleKind == 31;
    const bool zoned = zoneKind && (IsInSafeZone(f, n.Row) || IsInSafeZone(f, t.Row));
    if (n.EscapeCapable == 0 && !zoned && (shape == 0 || shape == 5)) act = true;
  }
  if (!act && d <= reach && shape != 0 && shape != 5 && (t.Column == n.Column || t.Row == n.Row)) act = true;
  if (!act) {
    if (n.BehaviourCopy[kRooted] != 0 || n.BehaviourCopy[kStays] != 0) return;
    const int32_t column = (t.Column + ThinkerDraw(3) - 1) & 0xFF;
    const int32_t row = (t.Row + ThinkerDraw(3) - 1) & 0xFF;
    NpcMoveStep(f, slot, row, column);
    return;
  }
  const int32_t waits = n.BehaviourCopy[kWaitsForHit];
  const bool onlyTurn = n.BehaviourCopy[kPassive] != 0 || waits > 1 || (waits == 1 && n.Hurt == 0) || n.ActionCode > 1;
  if (!onlyTurn) {
    // Martial arts need the move grades of the art manager; a plain attack
    // with the weapon class of the NPC's record stands for every action.
    const int32_t weaponClass =
        n.RosterIndex >= 0 && n.RosterIndex < static_cast<int32_t>(kNpcTableSize) ? NpcTable[static_cast<size_t>(n.RosterIndex)].U8(81) : 0;
    n.ActionCode = 2;
    n.ActionStage = 2;
    n.MoveId = WeaponMoveId(true, weaponClass >= 11 && weaponClass <= 16 ? weaponClass - 10 : 0);
    n.MoveLevel = 1;
    n.Gauge = 0;
    n.AnimCounter = 0;
    n.AimRow = n.SecondRow = n.AreaRow = t.Row;
    n.AimColumn = n.SecondColumn = n.AreaColumn = t.Column;
  }
  n.Direction = ::DirectionBetweenCells(t.PosX, t.PosY, n.PosX, n.PosY, n.Direction);
  if (n.ActionCode >= 2 && n.ActionCode <= 6) SendBattleCommand(215, 1, slot);
}

void NpcMoveStep(TBX_Fight& f, int32_t slot, int32_t row, int32_t column) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  // Destinations wrap modulo 256 and may lie beyond the grid: stay put.
  if (row < 0 || column < 0 || row > f.GridExtent || column > f.GridExtent) return;
  bool fixed = false;
  StartNpcEscape(f, slot, row, column, fixed);
  NpcMoveExecutor(f, slot, row, column);
}

std::function<void(TBX_Fight&, int32_t, int32_t, int32_t)> NpcMoveExecutor = ExecuteNpcMove;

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
