/*
 * Decides what an NPC does when it is asked to think: nothing, rest, act on a target or wander.
 * ThinkNpc passes its gates in order (state, whether this NPC is thought for here, rule mode,
 * gauge, a random draw), then tries rest, and only then looks for a target. An NPC stopped by an
 * early gate therefore uses up no random draw. The target found goes into TargetSlot, where the
 * next search reads it back.
 */
#include "battle/bx_sender.h"
#include "battle/rules/rules_common.h"
#include "battle/rules/rules_npc.h"
#include "battle/rules/rules_siege.h"
#include "battle/rules/rules_structures.h"
#include "chars/gk_role.h"

namespace battle_rules {

namespace {

constexpr int32_t kProxyKind = 38179;
constexpr int32_t kInternalInjury = 2, kBleeding = 8, kConfusion = 10;

// True with probability 2/n.
bool TwoIn(int32_t n) { return ThinkerDraw(n) <= 1; }

bool KindBetween(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// A maximum of 0 counts as a share of 0, which refuses the rest instead of dividing by zero.
bool OwnerMayRest() {
  if (OwnRole == nullptr) return false;
  const Tgk_Role& r = *OwnRole;
  const double essence = r.EssenceMax == 0 ? 0.0 : static_cast<double>(r.Essence) / r.EssenceMax;
  const double spirit = r.SpiritMax == 0 ? 0.0 : static_cast<double>(r.Spirit) / r.SpiritMax;
  return essence >= 0.2 && spirit >= 0.2;
}

}  // namespace

bool NpcWillAct(TBX_Fight& f, int32_t slot) {
  const int32_t k = f.Npcs[slot].Number;
  const int32_t bn = f.BattleNumber;
  switch (f.BattleKind) {
    case 14:
      if (bn == 1739900 && k == 38779) return false;
      if (bn == 1713400 && KindBetween(k, 60735, 60738)) return TwoIn(8);
      if (bn == 1713400 && KindBetween(k, 60725, 60734)) return TwoIn(3);
      break;
    case 19:
      if (k == 60266 || k == 60268 || k == 60272) return TwoIn(8);
      if (KindBetween(k, 60318, 60326)) return TwoIn(20);
      break;
    case 20:
    case 27:
      if (KindBetween(k, 60393, 60399) || k == 60979) return TwoIn(8);
      break;
    case 21:
      if (KindBetween(k, 60450, 60455)) return TwoIn(8);
      break;
    case 29:
      return k == 60991;
    default:
      break;
  }
  // The more NPC slots are in use, the less often each one acts: 2 in 5 below 10 slots, 2 in 8 at
  // 30.
  return TwoIn(f.NpcHighWater / 10 + 5);
}

bool ProxyWantsRest(TBX_Fight& f, int32_t slot) {
  const Human& n = f.Npcs[slot];
  if (n.Number != kProxyKind) return false;
  const Human& own = f.Own();
  const bool ownerCalm = own.StatusValues[kConfusion] == 0;
  // The own proxy rests every time while the own fighter's confusion value is 0; the draws below
  // are reached only when it is set.
  if (n.OwnerId == own.CharId && n.MasterSlot != -1 && ownerCalm) return true;
  if (ownerCalm) return false;
  if (ThinkerDraw(10) != 0) return false;
  if (!OwnerMayRest()) return false;
  if (ThinkerDraw(2) != 0) return false;
  const int32_t r = 1 + ThinkerDraw(5);
  const int32_t count = f.PeopleHighWater + f.NpcHighWater;
  if (n.MasterSlot < 0 || n.MasterSlot >= count || n.MasterSlot >= 2 * TBX_Fight::SlotCount) return false;
  const Human& owner = f.DrawTable[n.MasterSlot];
  // With a maximum life of 1000 and 249 left the quotient is 4, so r, drawn from 1 to 5, passes in
  // three cases of five. The added 1 keeps a life of 0 from dividing by zero.
  return r < owner.MaxLife / (owner.Life + 1);
}

bool NpcWantsRest(TBX_Fight& f, int32_t slot) {
  const Human& n = f.Npcs[slot];
  const int32_t k = n.Number;
  if (k == kProxyKind || k == 48004 || KindBetween(k, 44003, 44007) || KindBetween(k, 44009, 44999) || KindBetween(k, 41391, 41399))
    return false;
  if (n.StatusValues[kInternalInjury] != 0 || n.StatusValues[kBleeding] != 0) return false;
  if (KindBetween(k, 40000, 40999)) return false;
  // Behaviour 3 goes straight to the life test; the others get there one time in six.
  if (n.NpcBehaviour != 3 && ThinkerDraw(6) != 0) return false;
  const int32_t r = 1 + ThinkerDraw(9);
  return r < n.MaxLife / (n.Life + 1);
}

void SendNpcRest(TBX_Fight& f, int32_t slot) {
  Human& n = f.Npcs[slot];
  const int32_t k = n.Number;
  if (k == kProxyKind) {
    Human& own = f.Own();
    // The proxy's rest goes out as the own fighter's command, so the 9 stands on the own fighter
    // during the send, and both gauges are emptied.
    own.ActionResult = 9;
    SendBattleCommand(222, 0, 0);
    own.ActionResult = 0;
    n.Gauge = 0;
    own.Gauge = 0;
    return;
  }
  // Nothing is sent and the gauge stays, yet ThinkNpc still ends after this call.
  if (k == 44001 || k == 44002 || k == 44008 || f.BattleKind == 19) return;
  n.ActionResult = 9;
  SendBattleCommand(222, 1, slot);
  n.ActionResult = 0;
  n.Gauge = 0;
}

void ThinkNpc(TBX_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& n = f.Npcs[slot];
  const uint16_t wait = f.ResultCode;
  if (n.Busy != 0 || n.Number == 42102 || wait == 6) return;
  const Human& own = f.Own();
  // The own proxy is thought for even without ThinkerFlag; other kinds need that flag, and other
  // proxies are left alone.
  const bool ownProxy = n.Number == kProxyKind && n.OwnerId == own.CharId && own.Life >= 2;
  if (!(f.ThinkerFlag != 0 && n.Number != kProxyKind) && !ownProxy) return;
  const uint8_t mode = f.LoseRules.RuleMode();
  if (mode != 0 && !(mode == 1 && n.Life >= 2 && wait != 11 && wait != 22 && wait != 111 && wait != 222)) return;
  if (n.Gauge < 35 || !NpcWillAct(f, slot)) return;
  if (ProxyWantsRest(f, slot) || NpcWantsRest(f, slot)) {
    SendNpcRest(f, slot);
    return;
  }
  int32_t d = 0;
  int32_t e = -1;
  const int32_t k = n.Number;
  // The order of the two searches is the preference: the second is asked only when the first gives
  // -1.
  if (k == 44001 || k == 44002 || k == 44008) {
    e = NearestEnemyObject(f, slot, d);
    if (e == -1) e = ChooseNpcTarget(f, slot, d);
  } else if (KindBetween(k, 47001, 49999)) {
    e = ChooseNpcTarget(f, slot, d);
    if (e == -1) e = NearestEnemyObject(f, slot, d);
  } else if (KindBetween(k, 50001, 50005)) {
    e = ChooseStructureTarget(f, slot, d);
    if (e == -1) e = ChooseNpcTarget(f, slot, d);
  } else {
    e = ChooseNpcTarget(f, slot, d);
  }
  if (KindBetween(k, 60725, 60734)) e = -1;
  if (e != -1) RunNpcAction(f, slot, e, d);
  else WanderNpc(f, slot);
  // Stored after the action or the wandering, so whatever either puts there is replaced; -1 clears
  // the old target.
  n.TargetSlot = e;
}

}  // namespace battle_rules
