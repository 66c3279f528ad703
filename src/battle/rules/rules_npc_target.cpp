/*
 * Picks the fighter an NPC goes for, as an index into the draw table, where people come first and
 * NPCs follow from PeopleHighWater. An ordinary search by sight gives a first pick, overrides for
 * certain battles and kinds may replace it, and the last steps fall back on the old target or drop
 * the pick. The old target is read from TargetSlot and TargetTable; a pick that stands writes only
 * the table, so the caller has to store the slot.
 */
#include <algorithm>

#include "battle/rules/rules_behaviour.h"
#include "battle/rules/rules_common.h"
#include "battle/rules/rules_npc.h"
#include "battle/rules/rules_special_cells.h"
#include "battle/rules/rules_zones.h"

namespace battle_rules {

namespace {

// Capped at two full tables of slots, whatever the two high-water marks add up to.
int32_t ListCount(const TBX_Fight& f) {
  return std::min(f.PeopleHighWater + f.NpcHighWater, 2 * TBX_Fight::SlotCount);
}

// A fighter of camp 0 finds no opponent here and is nobody's opponent. Under rule mode 1 an
// opponent down to 1 life is spared, and under higher modes nobody qualifies.
bool IsCandidate(const TBX_Fight& f, const Human& n, const Human& e) {
  if (e.InUse == 0 || e.Down != 0 || e.Hidden != 0) return false;
  if (e.Camp == n.Camp || e.Camp == 0 || n.Camp == 0 || IsInSafeZone(f, e.Row)) return false;
  const uint8_t mode = f.LoseRules.RuleMode();
  return mode == 0 || (mode == 1 && e.Life > 1);
}

bool IsBuildingKind(int32_t k) {
  return k == 38179 || k == 38286 || (k >= 44003 && k <= 44007) || (k >= 44009 && k <= 44999) ||
         (k >= 41391 && k <= 41399);
}

int32_t DistanceTo(const Human& a, const Human& b) { return Distance(a.Row, a.Column, b.Row, b.Column); }

// In that battle an NPC whose kind lies in kindFrom..kindTo goes for a live fighter of kind
// partner: in battle 211600, kind 60705 falls in 60704..60706 and goes for 60698.
struct Partner {
  int32_t battle, kindFrom, kindTo, partner;
};
constexpr Partner kPartners[] = {
    {127501, 58189, 58189, 58191}, {127501, 58191, 58191, 58192}, {127501, 58192, 58192, 58190},
    {127502, 58189, 58189, 58197}, {127502, 58204, 58204, 58197}, {127502, 58203, 58203, 58198},
    {127505, 58189, 58189, 58198}, {211600, 60703, 60703, 60696}, {211600, 60704, 60706, 60698},
    {211600, 60712, 60716, 60701}, {1739900, 25038, 25038, 34024}, {1739900, 34024, 34024, 25038},
};

// Writes the slot's behaviour entry and the fighter's own copy together, so that the two agree.
void SetPassive(TBX_Fight& f, int32_t slot, Human& n, uint8_t v) {
  f.Behaviour[slot].Bytes[kPassive] = v;
  n.BehaviourCopy[kPassive] = v;
}

}  // namespace

int32_t FindLiveFighterOfKind(TBX_Fight& f, int32_t kind) {
  for (int32_t i = 0; i < ListCount(f); ++i) {
    const Human& e = f.DrawTable[i];
    if (e.InUse != 0 && e.Down == 0 && e.Hidden == 0 && e.Number == kind) return i;
  }
  return -1;
}

int32_t ChooseNpcTarget(TBX_Fight& f, int32_t slot, int32_t& distance) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return -1;
  Human& n = f.Npcs[slot];
  const int32_t count = ListCount(f);
  const int32_t kind = n.Number;
  int32_t best = n.BehaviourCopy[kSight];
  int32_t result = -1;
  // For the overrides: the pick stands whatever the sight, though the checks at the end can still
  // drop it.
  auto take = [&](int32_t i) {
    best = DistanceTo(f.DrawTable[i], n);
    result = i;
  };

  if (kind == 44001 || kind == 44002 || kind == 44008) {
    for (int32_t i = count - 1; i >= 0; --i) {
      const Human& e = f.DrawTable[i];
      const bool npcEntry = i >= f.PeopleHighWater;
      if (IsCandidate(f, n, e) && !(npcEntry && IsBuildingKind(e.Number))) {
        const int32_t d = DistanceTo(e, n);
        if (d <= best) best = d, result = i;
      }
      // The scan runs backward, NPCs before people. An NPC found ends it before the people are
      // reached; among people it stops at the first one in sight, which is the highest index and
      // not the nearest.
      if (i <= f.PeopleHighWater && result != -1) break;
    }
  } else if (n.NpcBehaviour != 1 && n.NpcBehaviour != 2) {
    const bool eventBarriers = f.BattleNumber == 1733400 || f.BattleNumber == 1733600;
    for (int32_t i = 0; i < count; ++i) {
      const Human& e = f.DrawTable[i];
      if (!IsCandidate(f, n, e)) continue;
      if (eventBarriers && IsNpcBarrierCellOfEvent(f, e.Row, e.Column)) continue;
      int32_t dd = DistanceTo(e, n);
      // These kinds are noticed from farther off: with sight 10, a 50001 at distance 17 counts as
      // 9 and beats an ordinary opponent at 10.
      if (e.Number == 50001 || e.Number == 50002) dd -= 8;
      else if (e.Number == 50003) dd -= 3;
      if (dd <= best) best = dd, result = i;
    }
  } else {
    const bool weakest = n.NpcBehaviour == 1;
    int32_t bound = weakest ? 999999999 : 0;
    for (int32_t i = 0; i < count; ++i) {
      const Human& e = f.DrawTable[i];
      if (!IsCandidate(f, n, e)) continue;
      const int32_t d = DistanceTo(e, n);
      // Each pick tightens distance and life together, so list order matters: looking for the
      // weakest, after one at distance 3 with 500 life, one at distance 5 with 100 life is passed
      // over.
      if (d <= best && (weakest ? e.Life <= bound : e.Life >= bound)) best = d, bound = e.Life, result = i;
    }
  }

  // Overrides of special battles and kinds.
  const uint8_t bk = f.BattleKind;
  const int32_t bn = f.BattleNumber;
  auto firstWhere = [&](auto pred) {
    for (int32_t i = 0; i < count; ++i)
      if (pred(f.DrawTable[i])) return i;
    return -1;
  };
  auto live = [](const Human& e) { return e.InUse != 0 && e.Down == 0 && e.Hidden == 0; };
  int32_t i = -1;
  if (bk == 13 && bn == 136 && n.Camp != 1 && kind != 58130) {
    const int32_t ownKind = f.Own().Number;
    if ((i = firstWhere([&](const Human& e) { return live(e) && e.Number == ownKind; })) >= 0) take(i);
  }
  if ((kind == 60236 || kind == 60237) && n.FacesOwner == 0) {
    if ((i = firstWhere([&](const Human& e) { return e.Down == 0 && e.CharId == n.OwnerId; })) >= 0) take(i);
  }
  if (bk == 23 || bk == 27 || bk == 28 || bk == 29 || bk == 31) {
    auto person = [&](const Human& e) { return e.InUse != 0 && e.Down == 0 && e.Camp != n.Camp && e.CharId < 100000000; };
    // The first match in list order replaces the pick made so far, however near that one was.
    if ((i = firstWhere(person)) >= 0) take(i);
  }
  if (kind == 60442 || kind == 60443) {
    if ((i = FindLiveFighterOfKind(f, 60445)) >= 0) {
      // Beyond distance 8 the NPC heads for the 60445 fighter and turns passive; within 8 it loses
      // the flag and keeps the pick it had.
      if (DistanceTo(f.DrawTable[i], n) > 8) {
        take(i);
        SetPassive(f, slot, n, 1);
      } else {
        SetPassive(f, slot, n, 0);
      }
    }
  }
  if (kind == 60444 && (i = FindLiveFighterOfKind(f, 60442)) >= 0) take(i);
  if (bk == 14) {
    // No battle and kind match more than one row, and without a live partner the earlier pick
    // stays.
    for (const Partner& p : kPartners)
      if (p.battle == bn && kind >= p.kindFrom && kind <= p.kindTo && (i = FindLiveFighterOfKind(f, p.partner)) >= 0)
        take(i);
    if ((bn == 645500 || bn == 645600 || bn == 819100) && n.Camp != 1 &&
        (kind == 58153 || kind == 58158 || kind == 58161)) {
      if ((i = firstWhere([&](const Human& e) { return live(e) && e.Number == 58143; })) >= 0) take(i);
    }
    if ((bn == 380200 || bn == 380300 || bn == 380900) && n.Camp != 1)
      for (int32_t j = 0; j < f.PeopleHighWater && j < count; ++j) {
        const Human& p = f.People[j];
        // The loop runs on after a match, so the last such person wins.
        if (live(p) && p.EventCount > 0) take(j);
      }
    if (bn == 1713400 && kind >= 60725 && kind <= 60734) result = -1;
  }
  if (bk == 3 && (bn == 19002 || bn == 19003) && n.Camp != 1) {
    if ((i = firstWhere([&](const Human& e) { return e.InUse != 0 && e.Down == 0 && e.ObjectiveMark != 0; })) >= 0)
      take(i);
  }
  distance = best;

  const bool oldFighter = n.TargetSlot >= 0 && n.TargetSlot < count && (n.TargetTable == 1 || n.TargetTable == 2);
  if (result == -1 && oldFighter && f.DrawTable[n.TargetSlot].InUse != 0 && f.DrawTable[n.TargetSlot].Down == 0)
    result = n.TargetSlot;
  // An old target that is down cancels even a fresh pick: this call ends without a target, and the
  // cleared slot leaves the next one free to choose.
  if (oldFighter && f.DrawTable[n.TargetSlot].Down != 0) {
    result = -1;
    n.TargetSlot = -1;
  }
  if (n.BehaviourCopy[kPicksTargets] == 0) result = -1;
  // Measured anew, without the 8 or 3 taken off in the search: the 50001 at distance 17 is dropped
  // again if the chase limit is 15.
  if (result != -1 && DistanceTo(f.DrawTable[result], n) > n.BehaviourCopy[kChaseLimit]) result = -1;
  if (result != -1) n.TargetTable = result < f.PeopleHighWater ? 1 : 2;
  return result;
}

}  // namespace battle_rules
