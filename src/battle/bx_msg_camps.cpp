// Camps (214) and the start of a fighter's action (215).
#include <string>

#include "battle/bx_fight.h"
#include "battle/bx_messages.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_steps.h"

namespace {

void CampsOfFighters(TBX_Fight& f, MessageReader& r) {
  const size_t n = r.Left() / 5;
  for (size_t u = 0; u < n; ++u) {
    const int32_t id = r.I32();
    const uint8_t camp = r.U8();
    Human* h = nullptr;
    if (IsNpcFighterId(id)) {
      const int32_t slot = BattleNpcSlot(f, id);
      if (slot >= 0) h = &f.Npcs[slot];
    } else {
      const int32_t slot = BattlePersonSlot(f, id);
      if (slot >= 0) h = &f.People[slot];
    }
    // The record has been read in full by now, so skipping an unknown id keeps the reader in step;
    // its camp is not noted either.
    if (h == nullptr) continue;
    h->Camp = camp;
    f.NoteCamp(camp);
  }
  // Runs after the loop so that the count sees every camp this message changed.
  CountCamps(f);
  f.JudgeRequest = 1;
  f.CampsChanged = 1;
}

// The payload fields after the action code, in the record's order.
void ActionFields(Human& h, MessageReader& r) {
  h.ActionStage = r.U8();
  h.MoveId = r.I32();
  h.MoveStyle = r.U8();
  h.AimRow = r.U8();
  h.AimColumn = r.U8();
  h.SecondRow = r.U8();
  h.SecondColumn = r.U8();
  h.Direction = r.U8();
}

// The id decides the table, and an unknown id ends the call with the rest unread. An NPC also has
// its gauge emptied, which a person does not.
void ActionStarts(TBX_Fight& f, MessageReader& r) {
  const int32_t id = r.I32();
  if (IsNpcFighterId(id)) {
    const int32_t slot = BattleNpcSlot(f, id);
    if (slot < 0) return;
    Human& h = f.Npcs[slot];
    h.ActionResult = 0;
    h.ActionCode = r.U8();
    ActionFields(h, r);
    h.Gauge = 0;
    return;
  }
  const int32_t slot = BattlePersonSlot(f, id);
  if (slot < 0) return;
  Human& h = f.People[slot];
  // Drops the last two digits, so battle 380215 belongs to group 3802.
  const int32_t group = f.BattleNumber / 100;
  if (f.BattleKind == 14 && (group == 3802 || group == 3803 || group == 3809)) ++h.ActionCount;
  if (h.Hidden != 0) h.BlinkStep = 1;
  // Slot 0 keeps its earlier result; the other people start the action with a cleared one.
  if (slot != 0) h.ActionResult = 0;
  const uint8_t code = r.U8();
  // Code 16 is stored as 3, so later readers of ActionCode cannot tell the two apart.
  h.ActionCode = code == 16 ? 3 : code;
  ActionFields(h, r);
}

}  // namespace

void HandleCampsAndActions(TBX_Fight& f, uint8_t type, MessageReader& r) {
  if (type == 214) CampsOfFighters(f, r);
  else ActionStarts(f, r);
}
