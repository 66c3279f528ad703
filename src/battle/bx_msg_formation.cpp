// Group formations (226) and formation art deployments (236).
#include <algorithm>

#include "battle/bx_fight.h"
#include "battle/bx_messages.h"
#include "battle/bx_msg_common.h"
#include "battle/rules/rules_arrays.h"
#include "battle/rules/rules_common.h"
#include "battle/rules/rules_costs.h"
#include "battle/rules/rules_formations.h"

namespace {

// The person of a group formation record: any people slot below the limit
// with that id in the own camp (the in-use byte is not asked).
int32_t FormationMemberSlot(const TBX_Fight& f, int32_t id) {
  const int32_t end = std::min<int32_t>(f.FighterLimit, TBX_Fight::SlotCount);
  for (int32_t i = 0; i < end; ++i)
    if (f.People[i].CharId == id && f.People[i].Camp == f.People[0].Camp) return i;
  return -1;
}

void GroupFormations(TBX_Fight& f, MessageReader& r) {
  while (!r.AtEnd()) {
    // A last record too short for its id reads the id as 0.
    const int32_t id = r.I32();
    const int32_t slot = FormationMemberSlot(f, id);
    if (slot < 0) {
      r.Skip(3);
      continue;
    }
    const uint8_t mode = r.U8();
    Human& h = f.People[slot];
    const bool own = id == f.People[0].CharId;
    if (mode == 0) {
      if (own) {
        battle_rules::RulesNotice("取消布阵");
        f.People[0].LastGroupFormation = static_cast<uint8_t>(h.GroupFormation / 100 - 4126);
      }
      battle_rules::RemoveArray(f, slot);
      h.FormationFormed = h.FormationProgress = h.FormationBonus = 0;
    } else if (mode <= 4 && h.GroupFormation == 0) {
      h.GroupFormation = (mode + 4126) * 100 + 1;
      if (h.FormationFormed == 0) battle_rules::LayArray(f, slot, mode);
    }
    const uint8_t progress = r.U8();
    if (progress == 9) {
      h.FormationFormed = 1;
      if (own) battle_rules::RulesNotice("阵型成立");
    } else {
      h.FormationFormed = 0;
    }
    h.FormationProgress = progress;
    h.FormationBonus = r.U8();
  }
}

void Deployments(TBX_Fight& f, MessageReader& r) {
  const size_t n = r.Left() / 8;
  for (size_t u = 0; u < n; ++u) {
    const int32_t id = r.I32();
    const int32_t art = r.I32();
    const int32_t slot = BattlePersonSlotBelow(f, id, f.PeopleHighWater);
    if (slot < 0) continue;
    Human& h = f.People[slot];
    h.DeployArt = art;
    if (art == 0) {
      battle_rules::DissolveFormation(f, slot);
      continue;
    }
    battle_rules::MarkCellsAround(f, h.Row, h.Column, h.Camp, h.Range, 0);
    f.FormationNoSpace = 0;
    f.DeployRefresh = 0;
    // Marks the cells and, for the own fighter, counts the room, tells the
    // player and withdraws a deployment without room.
    battle_rules::OnFormationAnnounced(f, slot);
  }
  f.OwnMoved = 1;
}

}  // namespace

void HandleFormationMessages(TBX_Fight& f, uint8_t type, MessageReader& r) {
  if (type == 226) GroupFormations(f, r);
  else Deployments(f, r);
}
