// The battle tick and its logic step: the per-step flags, the effect timers
// of the fighters and the fighter index.
#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/rules/rules_formations.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_steps.h"

namespace {

// The jump curve of the rising texts, applied before the timer advances: up
// fast, down, a small bounce, then settle.
void JumpCurve(uint8_t f, int32_t& y) {
  if (f >= 1 && f <= 12) y -= (13 - f) / 3;
  else if (f >= 13 && f <= 22) y += f / 7;
  else if (f >= 23 && f <= 30) y -= (31 - f) / 3;
  else if (f >= 31 && f <= 35) y += 1;
}

// Advances a running timer; true when it ended (it is then 0).
bool Advance(uint8_t& timer, uint8_t last) {
  if (timer == 0) return false;
  if (timer >= last) {
    timer = 0;
    return true;
  }
  ++timer;
  return false;
}

void StepTimersOf(Human& h, bool person) {
  if (h.LifeChanged != 0) {
    h.ShownValue[0] = h.Down != 0 ? 0 : h.LastDamage;
    h.LastDamage = 0;
    if (Advance(h.LifeChanged, 29)) h.HitState = 0;
  }
  if (person) {
    Advance(h.EffectFrameA, 29);
    Advance(h.EffectFrameB, 29);
    Advance(h.EffectFrameC, 29);
    // F advances even from 0 while the mount shows and lives.
    if (h.MountSprite != 0 && h.MountLife > 0) {
      if (h.EffectFrameF >= 29) {
        h.EffectFrameF = 0;
        h.EffectValueF2 = 0;
      } else {
        ++h.EffectFrameF;
      }
    }
    if (Advance(h.EffectFrameG, 29)) h.EffectValueG = 0;
    Advance(h.EffectFrameD, 29);
    if (h.EffectCounterE != 0 && h.SpriteShow != 6) {
      if (h.EffectCounterE >= 29) h.EffectCounterE = 0;
      else ++h.EffectCounterE;
    }
  }
  if (Advance(h.MoveNameTimer, 29)) h.MoveName.Clear();
  if (h.HitTextOn != 0) {
    JumpCurve(h.HitTextOn, h.HitTextY);
    if (Advance(h.HitTextOn, 35)) h.HitText.Clear();
  }
  if (!person) return;
  if (h.FloatText1Phase != 0) {
    JumpCurve(h.FloatText1Phase, h.FloatText1Y);
    if (Advance(h.FloatText1Phase, 54)) h.FloatText1.Clear();
  }
  if (h.FloatText2Phase != 0) {
    JumpCurve(h.FloatText2Phase, h.FloatText2Y);
    if (Advance(h.FloatText2Phase, 35)) h.FloatText2.Clear();
  }
  if (Advance(h.FloatText3Phase, 35)) h.FloatText3.Clear();
  if (h.FloatText4Phase != 0) {
    JumpCurve(h.FloatText4Phase, h.FloatText4Y);
    if (Advance(h.FloatText4Phase, 35)) h.FloatText4.Clear();
  }
}

}  // namespace

void TBX_Fight::StepEffectTimers() {
  for (int32_t i = 0; i < SlotCount; ++i) {
    if (People[i].InUse != 0) StepTimersOf(People[i], true);
    if (Npcs[i].InUse != 0) StepTimersOf(Npcs[i], false);
  }
}

void TBX_Fight::RebuildFighterIndex() {
  int32_t k = 0;
  for (int32_t i = 0; i < PeopleHighWater && i < SlotCount; ++i, ++k) {
    DrawTable[k] = People[i];
    DrawTable[k].ListKind = 1;
  }
  for (int32_t j = 0; j < NpcHighWater && j < SlotCount; ++j, ++k) {
    DrawTable[k] = Npcs[j];
    DrawTable[k].ListKind = 2;
  }
}

bool TBX_Fight::BattleTick() {
  if (Frozen != 0) return true;
  // The placement stage never exceeds 2, so the step runs on every tick.
  if (StepClock.ElapsedMs() > 40 || PlacementStage <= 2) {
    LogicStep();
    FillGauges(*this);
    StepClock.Tick();
    if (BattleScreen == nullptr || BattleScreen->ObjectStepDone == 0) BattleObjectStep(*this);
  }
  AnimateActions(*this, false);
  PlayStoryLines();
  CameraStep();
  Reanchor();
  return false;
}

void TBX_Fight::LogicStep() {
  if (TablesChanged != 0) RebuildFighterIndex();
  StepEffectTimers();
  // Who stands in formation is judged once per step, before anyone moves.
  battle_rules::EvaluateFormations(*this);
  PeopleStep(*this);
  NpcLoop(*this);
  if (OwnMoved != 0 || NpcMoved != 0) MarkMoveCells(*this);
  ObjectTargeting(*this);
  CheckSpecialItemEnd(*this);
  if (DeployRefresh != 0 && (OwnMoved != 0 || MarksChanged != 0)) RebuildOwnLook(*this);
  if (CampsChanged != 0 || OwnMoved != 0 || NpcMoved != 0) UpdateTargetFlags(*this);
  if (JudgeRequest != 0 || JudgeNow != 0 || (ResultCode != 0 && WaitClock.ElapsedMs() > 15000)) JudgeResult();
  RebuildFighterIndex();
  TablesChanged = CampsChanged = JudgeRequest = MarksChanged = OwnMoved = NpcMoved = 0;
}

void TBX_Fight::FirstFrameSetup() {
  InitTables(*this);
  SetUpOwnFighter(*this);
  SetUpNpcSlots(*this);
  RecountSlots(*this);
  SetUpGridGeometry(*this);
  PlaceFightersAtStart(*this);
  CountCamps(*this);
  RebuildFighterIndex();
  if (ViewMode != 5 && ViewMode != 6 && ViewMode != 8) RecountSlots(*this);
  FinishOwnCommand(*this, 1);
}
