// The least forms of the tick's later steps; each grows in its own part of
// the battle.
#include "battle/bx_steps.h"

#include "battle/bx_fight.h"
#include "battle/rules/rules_siege.h"

void OwnFighterStep(TBX_Fight&) {}
void NpcLoop(TBX_Fight&) {}
void MarkMoveCells(TBX_Fight&) {}
void ObjectTargeting(TBX_Fight& fight) { battle_rules::TowersFire(fight); }

void CheckSpecialItemEnd(TBX_Fight& fight) {
  if (fight.SpecialItemCount <= 7) return;
  fight.ResultCode = 6;
  fight.JudgeNow = 1;
  fight.JudgeResult();
  fight.SpecialItemCount = 0;
}

void RebuildOwnLook(TBX_Fight&) {}
void UpdateTargetFlags(TBX_Fight&) {}
void GaugeFill(TBX_Fight&) {}
void BattleObjectStep(TBX_Fight&) {}
void ActionAnimation(TBX_Fight&, bool) {}
void InitTables(TBX_Fight&) {}
void SetUpOwnFighter(TBX_Fight&) {}
void SetUpNpcSlots(TBX_Fight&) {}

void RecountSlots(TBX_Fight& fight) {
  // One more than the highest used slot of each table.
  uint8_t people = 0, npcs = 0;
  for (int32_t i = 0; i < TBX_Fight::SlotCount; ++i) {
    if (fight.People[i].InUse != 0) people = static_cast<uint8_t>(i + 1);
    if (fight.Npcs[i].InUse != 0) npcs = static_cast<uint8_t>(i + 1);
  }
  fight.PeopleHighWater = people;
  fight.NpcHighWater = npcs;
}

void SetUpGridGeometry(TBX_Fight&) {}
void PlaceFightersAtStart(TBX_Fight&) {}

void CountCamps(TBX_Fight& fight) {
  fight.CampPeople1 = fight.CampPeople2 = fight.CampPeopleHigh = 0;
  for (int32_t i = 0; i < fight.PeopleHighWater; ++i) {
    const Human& h = fight.People[i];
    if (h.InUse == 0) continue;
    if (h.Camp == 1) ++fight.CampPeople1;
    else if (h.Camp == 2) ++fight.CampPeople2;
    else if (h.Camp >= 3) ++fight.CampPeopleHigh;
  }
}

void FinishOwnCommand(TBX_Fight&, int) {}

int FieldGridSpan(const TBX_Fight& fight) {
  // Sixteen pixels of field height per row; never beyond the grid.
  const int span = fight.FieldHeight / 16;
  return span < 0 ? 0 : (span > 250 ? 250 : span);
}

