// Move and position commands: 211 (own move), 212 (NPC move), 227 (cell and
// facing), 228 (own cell) and 217 (the thinker's object cells); battle kind
// 19 moves leave as whole 209/9 messages.
#include "battle/battle_fields.h"
#include <utility>

#include "battle/bx.h"
#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "battle/bx_sender.h"
#include "battle/bx_steps.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "net/gk_commute.h"
#include "platform/errors.h"

namespace {

std::string B(uint32_t v) { return std::string(1, static_cast<char>(v & 0xFF)); }

Human& NpcSlot(TBX_Fight& fight, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) throw RangeError("NPC slot out of range");
  return fight.Npcs[slot];
}

// Sends the current cell and facing as message 209/9. A negative id throws before anything is
// queued.
void QueueKind19Move(int32_t id, const Human& h) {
  if (id < 0) throw RangeError("negative fighter id");
  const std::string m = std::string{static_cast<char>(209), 9} + WriteBattleInt32(id) + WriteBattleWord(h.Row) +
                        WriteBattleWord(h.Column) + B(h.Direction);
  if (GameLink != nullptr) GameLink->QueueMessage(m);
}

// The target cell arrives in the general arguments: mode is the row, the low byte of value the
// column. Battle kinds 6 and 10 send no own move.
void SendOwnMove(TBX_Fight& fight, uint8_t mode, int32_t value) {
  Human& own = fight.People[0];
  if (fight.BattleKind == 6 || fight.BattleKind == 10) return;
  if (fight.BattleKind == 19) {
    RestoreOwnSpeed(fight);
    // A ready lockstep move leaves here as a whole message. Other kind-19 moves run on to the end,
    // where 211 is barred for this kind and only CommandReady is cleared.
    if (IsLockstepFight() && own.CommandReady == 1) {
      QueueKind19Move(own.Number, own);
      own.CommandReady = 0;
      return;
    }
  }
  uint8_t row = mode, column = static_cast<uint8_t>(value & 0xFF);
  // While this status value is set the fighter cannot leave its cell, so the command names the
  // current cell whatever was asked for.
  if (own.StatusValues[10] != 0) {
    row = own.Row;
    column = own.Column;
  }
  std::string body = WriteBattleInt32(static_cast<int32_t>(BattleTickCount())) + B(row) + B(column) +
                     BattleCheck(211, {row, column});
  // The jump byte is added only when it is not 0, so the length of the body tells whether there is
  // a jump. It follows the check byte and is not covered by it.
  if (const uint8_t jump = static_cast<uint8_t>(OwnJumpKind(fight)); jump != 0) body += B(jump);
  RestoreOwnSpeed(fight);
  if (PassesLockstep(fight) && fight.BattleKind != 19) SendTyped(211, body);
  own.CommandReady = 0;
}

void SendNpcMove(TBX_Fight& fight, int32_t slot) {
  Human& npc = NpcSlot(fight, slot);
  if (fight.BattleKind == 19) {
    QueueKind19Move(npc.CharId, npc);
    return;
  }
  // The body carries the cell the NPC moves to, but the check covers the cell it stands on. The
  // two pairs must not be swapped or merged.
  std::string body = WriteBattleInt32(npc.CharId) + B(npc.MoveRow) + B(npc.MoveColumn) +
                     BattleCheck(212, {npc.Row, npc.Column, static_cast<uint32_t>(npc.CharId)}) +
                     WriteBattleInt32(static_cast<int32_t>(BattleTickCount()));
  if (npc.Jumping != 0) body += B(npc.Jumping);
  SendTyped(212, body);
}

// View mode 6 and the battle kinds 19, 23..26, 28 and 31 send no position.
void SendPosition(TBX_Fight& fight, uint8_t mode, int32_t value) {
  const int32_t k = fight.BattleKind;
  if (fight.ViewMode == 6 || k == 19 || (k >= 23 && k <= 26) || k == 28 || k == 31) return;
  if (mode == 0) {
    const Human& own = fight.People[0];
    SendTyped(227, WriteBattleInt32(own.CharId) + B(own.Row) + B(own.Column) + B(own.Direction) +
                       BattleCheck(227, {static_cast<uint32_t>(own.CharId), own.Row, own.Column, own.Direction}));
  } else if (mode == 1) {
    const Human& npc = NpcSlot(fight, value);
    // As in the NPC move, the target cell is sent and the check is taken over the standing cell.
    // The own fighter's report above uses one cell for both.
    SendTyped(227, WriteBattleInt32(npc.CharId) + B(npc.MoveRow) + B(npc.MoveColumn) + B(npc.Direction) +
                       BattleCheck(227, {static_cast<uint32_t>(npc.CharId), npc.Row, npc.Column, npc.Direction}));
  }
}

// Not sent in battle kind 12 with numbers 9601..9603, nor when standing reports are not allowed.
void SendOwnCell(TBX_Fight& fight) {
  if (fight.BattleKind == 12 && fight.BattleNumber >= 9601 && fight.BattleNumber <= 9603) return;
  if (!StandReportAllowed()) return;
  SendTyped(228, B(fight.People[0].Row) + B(fight.People[0].Column));
}

void SendObjectCells(TBX_Fight& fight) {
  if (fight.BattleKind == 14 && fight.BattleNumber == 1739700) return;
  const uint16_t word = BattleScreen != nullptr ? BattleScreen->StartWord : 0;
  std::string body = WriteBattleWord(word) + BattleCheck(217, {word});
  // Scans column by column, yet writes each pair as row, then column. Both bounds are inclusive,
  // so an extent of 17 covers 18 by 18 cells.
  for (int32_t c = 0; c <= fight.GridExtent; ++c)
    for (int32_t r = 0; r <= fight.GridExtent; ++r) {
      const WalkCell& cell = std::as_const(fight).Walk(r, c);
      // All three conditions must hold: walkable, part of the deployment area and flee point
      // exactly 1. The body has no count, so its length gives the number of pairs.
      if (cell.Walkable != 0 && IsDeploymentCell(fight, r, c) && cell.FleePoint == 1) body += B(r) + B(c);
    }
  SendTyped(217, body);
}

}  // namespace

// 212 uses only value as the slot, 228 and 217 use neither argument, and unknown types are
// ignored.
void SendMoveCommand(TBX_Fight& fight, uint8_t type, uint8_t mode, int32_t value) {
  switch (type) {
    case 211: SendOwnMove(fight, mode, value); break;
    case 212: SendNpcMove(fight, value); break;
    case 227: SendPosition(fight, mode, value); break;
    case 228: SendOwnCell(fight); break;
    case 217: SendObjectCells(fight); break;
    default: break;
  }
}
