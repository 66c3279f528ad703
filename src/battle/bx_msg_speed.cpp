// Fighter speed and range (213): the server's action delay and move range
// of each fighter, with the fixed values of role and siege battles and the
// own fighter's haste and range-halving states kept in force.
#include <algorithm>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_messages.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_role_tables.h"
#include "battle/bx_setup.h"
#include "battle/rules/rules_behaviour.h"

namespace {

// A fresh timer in the fighter's handle; a handle already held is reused, so
// repeated messages do not grow the fight's timer table.
uint16_t FreshTimer(TBX_Fight& f, uint16_t handle) {
  // A handle that resolves to no timer falls through to a new one, so the caller must store the
  // returned handle back.
  if (KTime* t = f.TimerOf(handle)) {
    *t = KTime();
    return handle;
  }
  return f.NewKTimer();
}

void PersonSpeed(TBX_Fight& f, int32_t slot, int32_t id, uint8_t delay, uint8_t range) {
  Human& h = f.People[slot];
  TeamRoleOf(id, h.RoleIndex);
  h.ActionDelay = delay;
  // StartDelay keeps the delay as sent, taken before haste or the battle kind replaces
  // ActionDelay.
  h.StartDelay = h.ActionDelay;
  h.DelayCounter = 0;
  const int32_t ownId = BattleOwnCharId();
  if (h.Number == ownId && OwnHaste.On != 0) {
    // The sent delay is saved before 1 replaces it: for the own fighter a delay of 30 leaves
    // SavedDelay 30 and ActionDelay 1.
    OwnHaste.SavedDelay = f.People[0].ActionDelay;
    f.People[0].ActionDelay = 1;
  }
  // An image is made only when the handle is 0 or resolves to nothing, so repeated messages keep
  // the one already held.
  if (h.EffectImage == 0 || f.ImageOf(h.EffectImage) == nullptr) h.EffectImage = f.NewImage("014");
  h.SectSkillTimer = FreshTimer(f, h.SectSkillTimer);
  h.ActionTimer = FreshTimer(f, h.ActionTimer);
  KTime& action = *f.TimerOf(h.ActionTimer);
  action.Start();
  action.StartMonotonic(5);
  if (f.BattleKind == 5 && h.SiegeRole < 2) {
    h.ActionDelay = h.BaseDelay = 45;
    h.Range = 6;
  } else if (f.BattleKind == 11) {
    h.ActionDelay = h.BaseDelay = 20;
    h.Range = FamousFightRoleRange(h.RoleIndex);
  } else if (f.BattleKind == 15) {
    h.MaxLife = 1000;
    h.ActionDelay = h.BaseDelay = 20;
    h.Range = 4;
  } else if (f.BattleKind == 13) {
    // The table's role replaces the one TeamRoleOf gave. RoleIndex must be set before the life and
    // range lookups that read it. A person missing from the table keeps the delay as sent, and
    // Range is left alone.
    for (const SceneRoleB& e : SceneRoleTableB) {
      if (e.CharId != id) continue;
      h.RoleIndex = e.RoleIndex;
      h.RoleByte = e.Byte;
      h.MaxLife = RoleBattleMaxLife(h.RoleIndex);
      h.ActionDelay = h.BaseDelay = 20;
      h.Range = RoleBattleSpeed(h.RoleIndex);
      break;
    }
  } else {
    h.Range = range;
    if (RangeHalving.On != 0 && slot == 0 && h.CharId == ownId && RangeHalving.StateNumber == 27173) {
      // The full range is saved first. A range of 7 is halved to 3, while 1 stays 1 because
      // integer halving would give 0.
      RangeHalving.SavedRange = h.Range;
      if (h.Range > 1) h.Range = static_cast<uint8_t>(h.Range / 2);
    }
  }
  if (slot == 0) f.WatchOf(h).Restart();
}

bool SpeedKindIn(int32_t k, int32_t low, int32_t high) { return k >= low && k <= high; }

void NpcSpeed(TBX_Fight& f, int32_t slot, int32_t id, uint8_t delay, uint8_t range) {
  Human& h = f.Npcs[slot];
  const int32_t k = id % 100000;
  const int32_t kind = f.BattleKind;
  // The sent values go in first, and the cases below override them by NPC kind, the last five
  // digits of the id. Both ends of each kind range are included: in battle kind 13, kind 58090
  // gets Range 5 and StyleBase 5.
  h.ActionDelay = delay;
  h.Range = range;
  if (kind == 14 && SpeedKindIn(k, 60718, 60723)) h.ActionDelay = 1;
  if (kind == 24 && SpeedKindIn(k, 60681, 60695)) h.ActionDelay = 1;
  if (kind == 15 && (SpeedKindIn(k, 41391, 41393) || SpeedKindIn(k, 44003, 44007) || SpeedKindIn(k, 44016, 44018)))
    h.MaxLife = 100000;
  if (kind == 29 && k == 60991) h.ActionDelay = 24;
  if (k == 60236 || k == 60237)
    for (const SummonLife& e : SummonLifeTable)
      if (h.OwnerId != 0 && h.OwnerId == e.OwnerId) h.MaxLife = e.Life;
  if (kind == 13) {
    if (SpeedKindIn(k, 58058, 58059) || SpeedKindIn(k, 58128, 58135)) {
      h.Range = 6;
      h.StyleBase = 6;
    } else if (SpeedKindIn(k, 58066, 58072)) {
      h.Range = 5;
      h.StyleBase = 6;
    } else if (SpeedKindIn(k, 58088, 58097)) {
      h.Range = 5;
      h.StyleBase = 5;
    }
  }
  const bool altSetup = BattleScreen != nullptr && BattleScreen->AltFieldSetup != 0;
  if (kind == 3 && !altSetup && (f.BattleNumber == 19002 || f.BattleNumber == 19003))
    battle_rules::InitAndCopyFighterAI(f, slot);
  f.WatchOf(h).Restart();
}

}  // namespace

void HandleSpeedAndRange(TBX_Fight& f, MessageReader& r) {
  const uint16_t n = r.U16();
  for (uint16_t u = 0; u < n; ++u) {
    if (r.AtEnd()) return;  // the records the payload holds are done
    // An id cut short reads as 0, which names nobody.
    const int32_t id = r.I32();
    // Delay and range are read before the fighter is looked up, so a record for an unknown fighter
    // is consumed whole and the next one starts at its own id.
    const uint8_t delay = r.U8();
    const uint8_t range = r.U8();
    if (IsNpcFighterId(id)) {
      const int32_t slot = BattleNpcSlot(f, id);
      if (slot >= 0) NpcSpeed(f, slot, id, delay, range);
      continue;
    }
    const int32_t slot = BattlePersonSlot(f, id);
    if (slot >= 0) PersonSpeed(f, slot, id, delay, range);
  }
}
