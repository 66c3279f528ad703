// The thinker flag and the server-triggered commands (223, 235, 237, 238,
// 241, 243..245).
#include <algorithm>

#include "battle/bx_fight.h"
#include "battle/bx_messages.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_sender.h"

namespace {

// 235: the thinker role moves; decisions in flight are dropped on every
// client, so the new thinker starts from idle NPCs and free objects.
void ThinkerFlagChanges(TBX_Fight& f, MessageReader& r) {
  f.ThinkerFlag = r.U8() == 1 ? 1 : 0;
  const bool objects = f.BattleKind == 5 || f.BattleKind == 11 || f.BattleKind == 13 || f.BattleKind == 15 ||
                       (f.BattleKind == 12 && f.BattleNumber >= 9601 && f.BattleNumber <= 9603);
  if (objects) {
    const int32_t end = std::clamp<int32_t>(f.ObjectCount, 0, TBX_Fight::ObjectSlots);
    for (int32_t i = 0; i < end; ++i) f.Objects[i].ActionState = 0;
  }
  const int32_t npcs = std::min<int32_t>(f.NpcHighWater, TBX_Fight::SlotCount);
  for (int32_t i = 0; i < npcs; ++i) {
    Human& n = f.Npcs[i];
    if (n.InUse == 0) continue;
    n.TargetSlot = -1;
    n.TargetTable = 0;
    n.ActionCode = 0;
    n.ActionStage = 0;
  }
}

// 238: the item values and selected art of persons.
void PersonItemValues(TBX_Fight& f, MessageReader& r) {
  const size_t n = r.Left() / 14;
  for (size_t u = 0; u < n; ++u) {
    const int32_t id = r.I32();
    int16_t values[4];
    for (int16_t& v : values) v = static_cast<int16_t>(r.U16());
    const uint16_t art = r.U16();
    const int32_t slot = BattlePersonSlotBelow(f, id, f.PeopleHighWater);
    if (slot < 0) continue;
    Human& h = f.People[slot];
    h.ItemSlots[0] = 0;
    h.ItemSlots[2] = values[0];
    h.ItemSlots[3] = values[1];
    h.ItemSlots[4] = values[2];
    h.ItemSlots[11] = values[3] == 3800 ? 2307 : values[3];
    h.CurrentArt = art * 100 + 1;
    // The selected art changed under a deployment: the deployment ends.
    if (slot == 0 && h.DeployArt != 0 && h.DeployArt != h.CurrentArt) {
      h.DeployArt = 0;
      SendBattleCommand(236, 0, 0);
    }
  }
  f.OwnMoved = 1;
}

// 243: the server's answer to an object decision of the thinker.
void ObjectDecisionResult(TBX_Fight& f, MessageReader& r) {
  const int32_t slot = BattleObjectSlot(r.I32());
  const uint8_t state = r.U8();
  const uint8_t row = r.U8();
  const uint8_t column = r.U8();
  BattleObject& o = f.Objects[slot];
  if (o.InUse == 0) return;
  o.ActionState = state;
  o.TargetRow = row;
  o.TargetColumn = column;
}

void Countdown(TBX_Fight& f, MessageReader& r) {
  f.CountdownKind = r.U8();
  if (f.CountdownRunning == 0) {
    f.CountdownRunning = 1;
    if (f.ResultCode == 0) f.WaitClock.Restart();
  }
  f.TablesChanged = 0;
}

void TallyHolder(TBX_Fight& f, MessageReader& r) {
  const int32_t slot = BattlePersonSlotBelow(f, r.I32(), f.PeopleHighWater);
  if (slot >= 0) f.People[slot].HoldsTally = 1;
}

}  // namespace

void HandleThinkerMessages(TBX_Fight& f, uint8_t type, MessageReader& r) {
  switch (type) {
    case 223: f.People[0].Gauge = 35; break;
    case 235: ThinkerFlagChanges(f, r); break;
    // The server measures the lag: answer at once.
    case 237: SendBattleCommand(237, 0, 0); break;
    case 238: PersonItemValues(f, r); break;
    case 241:
      f.ObjectIdBase = r.U16();
      f.TablesChanged = 0;
      break;
    case 243: ObjectDecisionResult(f, r); break;
    case 244: Countdown(f, r); break;
    case 245: TallyHolder(f, r); break;
    default: break;
  }
}
