/*
 * Takes a fighter whose life has run out off the field and asks for a new judgement.
 * KnockOutFighter checks slot, table and state, then passes the record to the routine for people
 * or for NPCs, and finally raises the request flags. Both routines set Down, which makes a
 * repeated call stop at the first checks. The result itself is left to JudgeResult, except for a
 * lost escort, which is set on the spot.
 */
#include "battle/bx_knockout.h"

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_occupancy.h"
#include "battle/rules/rules_arrays.h"
#include "battle/rules/rules_formations.h"
#include "chars/gk_role.h"

namespace {

void FallPerson(TBX_Fight& f, int32_t slot) {
  Human& h = f.People[slot];
  if (h.DeployArt != 0) battle_rules::DissolveFormation(f, slot);
  if (h.Camp == f.People[0].Camp) battle_rules::RemoveArray(f, slot);
  h.Life = 0;
  h.Down = 1;
  h.ActionCode = 0;
  h.Gauge = 0;
  h.Hurt = 0;
  h.HitToggle = 0;
  h.FormationProgress = h.FormationBonus = 0;
  h.EffectFrameF = 0;
  h.EffectValueF2 = 0;
  h.EffectFrameG = 0;
  h.EffectValueG = 0;
  h.FormationFormed = 0;
  // Slot 0 is the own fighter, whose open command menu has to close with the fall.
  if (slot == 0) {
    f.CommandState.OwnActionMode() = 0;
    f.CommandState.CommandMenuLevel = 0;
    f.CommandState.CommandMenuOpen = 0;
  }
  UnmarkFootprint(f, 1, h.Row, h.Column, h.Camp, 0);
  // The linked NPC loses its life but is not set down here, so it still qualifies for its own
  // KnockOutFighter call.
  if (h.LinkedSlot >= 0 && h.LinkedSlot < TBX_Fight::SlotCount && f.Npcs[h.LinkedSlot].Number == 38179)
    f.Npcs[h.LinkedSlot].Life = 0;
  f.OwnMoved = 1;
}

void FallNpc(TBX_Fight& f, int32_t slot) {
  Human& h = f.Npcs[slot];
  h.Down = 1;
  h.Life = 0;
  h.ActionCode = 0;
  h.Gauge = 0;
  h.Hurt = 0;
  h.HitToggle = 0;
  h.ActionResult = 0;
  h.TargetSlot = -1;
  const int32_t kind = f.BattleKind;
  if ((kind == 14 && f.BattleNumber == 1736603) || kind == 29) h.NpcShapeUnit = 2;
  if (kind == 29 && BattleScreen != nullptr) --BattleScreen->EventCount;
  if (h.Number >= 50001 && h.Number <= 50005) f.ShakeView = 0;
  for (int16_t& v : h.StatusValues) v = 0;
  UnmarkFootprint(f, 1, h.Row, h.Column, h.Camp, h.FootprintSize);
  if (h.Camp != f.People[0].Camp && h.OwnerId == 0 && OwnRole != nullptr && OwnRole->Money > 500) {
    f.AddNpc.AddNpcId = h.Number;
    f.AddNpc.Text = h.ShortName.Str();
  }
  const bool uncounted = kind == 5 || kind == 7 || kind == 11 || kind == 13 || kind == 15;
  const bool escorted = (h.Number >= 39035 && h.Number <= 39037) || h.Number == 42102;
  if (!uncounted && escorted && h.OwnerId == f.People[0].CharId) {
    f.ResultCode = 11;
    // JudgeResult starts this clock only when it sees the code change from 0. With the code set
    // here it would not see that, so the wait starts now.
    f.WaitClock.Restart();
  }
  f.NpcMoved = 1;
}

}  // namespace

void KnockOutFighter(TBX_Fight& f, int32_t slot, int32_t table) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount || (table != 1 && table != 2)) return;
  Human& h = table == 1 ? f.People[slot] : f.Npcs[slot];
  if (h.InUse == 0 || h.Life > 0 || h.Down != 0) return;
  if (table == 1) FallPerson(f, slot);
  else FallNpc(f, slot);
  // Lets the next JudgeResult run even within the battle's first five seconds.
  f.JudgeNow = 1;
  f.CampsChanged = 1;
  f.JudgeRequest = 1;
}
