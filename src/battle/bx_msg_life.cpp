// Life updates (216; 217 has the same records and no effect): new lives,
// the hit and heal marks, absorbed damage, the two-hit state, knock-outs,
// the own role's life and the money the battle brought.
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/bx_fight.h"
#include "battle/bx_knockout.h"
#include "battle/bx_messages.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_sender.h"
#include "battle/bx_setup.h"
#include "battle/rules/rules_siege.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "windows/gk_noteform.h"

namespace {

// A damage figure kept within 32 bits (lives from the server may lie far
// apart).
int32_t ClampDamage(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

void MarkLife(Human& h, int32_t life) {
  if (h.Life > life) h.Hurt = h.Provoked = 1;
  else if (h.Life < life) h.Healed = 1;
}

// The two-hit state ends at its second life update.
void TwoHitState(TBX_Fight& f, Human& h) {
  if (h.HitState != 20) return;
  h.HitToggle = h.HitToggle == 0 ? 1 : 0;
  if (h.HitToggle != 0) return;
  h.HitState = 0;
  const int32_t index = FindFighterIndex(f, h.CharId);
  if (index >= 0 && index < 2 * TBX_Fight::SlotCount) f.DrawTable[index].HitState = 0;
  h.HitToggle = 0;
}

// Kind 26: the NPC aiming at a person that would fall stops aiming at it.
void StopAimingAt(TBX_Fight& f, int32_t charId) {
  const int32_t end = std::min<int32_t>(f.FighterLimit, 2 * TBX_Fight::SlotCount);
  for (int32_t j = 0; j < end; ++j) {
    Human& d = f.DrawTable[j];
    if (d.InUse == 0 || d.Down != 0 || d.NotDrawn != 0 || d.CharId <= 100000000 || d.TargetSlot < 0) continue;
    if (d.TargetSlot >= 2 * TBX_Fight::SlotCount || f.DrawTable[d.TargetSlot].Number != charId) continue;
    d.TargetSlot = -1;
    d.TargetTable = 0;
    return;
  }
}

// False when the message ends here (kind 31, a person's life of 0).
bool PersonLife(TBX_Fight& f, int32_t slot, int32_t life) {
  Human& h = f.People[slot];
  if (life == 0) {
    if (f.BattleKind == 26) {
      life = h.Life;
      StopAimingAt(f, h.CharId);
    } else if (f.BattleKind == 31) {
      return false;
    }
  }
  if (h.Life > 0) {
    MarkLife(h, life);
    int64_t damage = static_cast<int64_t>(h.Life) - life;
    for (int i = 0; i < 4; ++i) {
      if (h.AbsorbOn[i] == 0) continue;
      damage -= h.AbsorbAmount[i];
      h.AbsorbAmount[i] = 0;
    }
    h.LastDamage = ClampDamage(damage);
    h.Life = life;
    if (h.Life > h.MaxLife) h.MaxLife = h.Life;
    h.LifeChanged = 1;
    TwoHitState(f, h);
    KnockOutFighter(f, slot, 1);
  }
  const int32_t kind = f.BattleKind;
  if (slot == 0 && kind != 11 && kind != 13 && kind != 15) {
    if (OwnRole != nullptr) OwnRole->Qi = life;
    if (MapCharacters != nullptr) MapCharacters->OwnCharacter().ShownQi = life;
  }
  f.RoleChanged = 1;
  return true;
}

void NpcLife(TBX_Fight& f, int32_t id, int32_t life) {
  const int32_t slot = BattleNpcSlot(f, id);
  AppendBattleDebugLine(std::to_string(id) + " " + std::to_string(life));
  if (slot < 0) return;
  Human& h = f.Npcs[slot];
  if (h.Life <= 0) return;
  MarkLife(h, life);
  h.LastDamage = ClampDamage(static_cast<int64_t>(h.Life) - life);
  h.Life = life;
  h.LifeChanged = 1;
  TwoHitState(f, h);
  battle_rules::UpdateObjectLife(f, slot, life);
  battle_rules::CheckNpcRage(f, slot);
  KnockOutFighter(f, slot, 2);
}

void MoneyNotice(TBX_Fight& f) {
  Human& own = f.People[0];
  if (OwnRole == nullptr || own.MoneyShown <= 0 || own.Down != 0) return;
  const uint32_t money = OwnRole->Money;
  const auto shown = static_cast<uint32_t>(own.MoneyShown);
  if (shown >= money) return;
  if (MessageLog != nullptr) MessageLog->ShowNotice("得到金钱" + std::to_string(money - shown) + "两", 0);
  own.MoneyShown = static_cast<int32_t>(money);
}

}  // namespace

void HandleLifeUpdates(TBX_Fight& f, uint8_t type, MessageReader& r) {
  if (r.AtEnd()) return;
  r.U8();
  const size_t n = r.Left() / 8;
  for (size_t u = 0; u < n; ++u) {
    const int32_t id = r.I32();
    const int32_t life = r.I32();
    if (IsNpcFighterId(id)) {
      if (type == 217) {
        BattleNpcSlot(f, id);  // the look-up alone: a bad slot still ends the message
        continue;
      }
      NpcLife(f, id, life);
      continue;
    }
    const int32_t slot = BattlePersonSlot(f, id);
    if (slot < 0 || type == 217) continue;
    if (!PersonLife(f, slot, life)) return;
  }
  if (type == 217) return;
  MoneyNotice(f);
  const int32_t kind = f.BattleKind;
  const int32_t number = f.BattleNumber;
  if (kind != 5 && kind != 11 && kind != 13 && kind != 15 && number != 9601 && number != 9602 && number != 9603)
    f.JudgeRequest = 1;
}
