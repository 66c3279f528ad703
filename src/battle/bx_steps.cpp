// The least forms of the tick's later steps; each grows in its own part of
// the battle.
#include "battle/bx_steps.h"

#include "battle/bx_fight.h"
#include "battle/rules/rules_siege.h"

void ObjectTargeting(TBX_Fight& fight) { battle_rules::TowersFire(fight); }

void CheckSpecialItemEnd(TBX_Fight& fight) {
  if (fight.SpecialItemCount <= 7) return;
  fight.ResultCode = 6;
  fight.JudgeNow = 1;
  fight.JudgeResult();
  fight.SpecialItemCount = 0;
}

void RebuildOwnLook(TBX_Fight&) {}
void BattleObjectStep(TBX_Fight&) {}

int FieldGridSpan(const TBX_Fight& fight) {
  // Sixteen pixels of field height per row; never beyond the grid.
  const int span = fight.FieldHeight / 16;
  return span < 0 ? 0 : (span > 250 ? 250 : span);
}

