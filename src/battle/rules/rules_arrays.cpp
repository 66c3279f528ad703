/*
 * Keeps per-cell counts of the arrays covering the battle grid. LayArray raises the counts around
 * a fighter and stores the cells it touched; RemoveArray lowers them again from that stored list.
 * LayArray does not write GroupFormation, yet RemoveArray takes the kind from it, so the caller
 * must keep the two in step.
 */
#include "battle/rules/rules_arrays.h"

#include <cstring>

#include "battle/battle_fields.h"
#include "battle/bx_sender.h"

namespace battle_rules {

namespace {

// (column offset, row offset) of the five cells of each kind.
constexpr int8_t kArrayOffsets[4][5][2] = {
    {{0, 0}, {-2, 0}, {-1, -1}, {1, 1}, {2, 2}},
    {{0, 0}, {-2, 0}, {-1, -1}, {1, -1}, {2, 0}},
    {{0, 0}, {-2, -2}, {-1, -1}, {1, 1}, {1, 2}},
    {{0, 0}, {-1, 1}, {-1, 2}, {1, -1}, {1, -2}},
};

}  // namespace

int32_t ArrayKindOfMove(int32_t moveId) {
  if (moveId < 412701 || moveId > 413001) return 0;
  // Integer division drops the last two digits: 412801 gives 4128 - 4126 = 2.
  const int32_t kind = moveId / 100 - 4126;
  return kind >= 1 && kind <= 4 ? kind : 0;
}

void LayArray(TBX_Fight& f, int32_t slot, int32_t kind) {
  if (kind < 1 || kind > 4 || slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& h = f.People[slot];
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t r = h.Row + kArrayOffsets[kind - 1][i][1];
    const int32_t c = h.Column + kArrayOffsets[kind - 1][i][0];
    if (r < 0 || c < 0 || r > 250 || c > 250) continue;
    ++f.Cell(r, c).FormationCount[kind - 1];
    // Stored because the fighter may have moved by the time RemoveArray runs; its current Row and
    // Column would then give other cells.
    h.FormationCells[i][0] = static_cast<uint8_t>(c);
    h.FormationCells[i][1] = static_cast<uint8_t>(r);
  }
}

void RemoveArray(TBX_Fight& f, int32_t slot) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return;
  Human& h = f.People[slot];
  const int32_t kind = ArrayKindOfMove(h.GroupFormation);
  if (kind == 0) return;
  // Clearing the move makes a second call return early, so the counts drop only once.
  h.GroupFormation = 0;
  h.FormationProgress = h.FormationBonus = h.FormationFormed = 0;
  for (auto& cell : h.FormationCells) {
    if (cell[0] <= 250 && cell[1] <= 250) {
      int32_t& count = f.Cell(cell[1], cell[0]).FormationCount[kind - 1];
      if (count > 0) --count;
    }
    std::memset(cell, 0, sizeof cell);
  }
}

void SendArrayMessage(TBX_Fight&, int32_t moveId) {
  const uint32_t v = static_cast<uint32_t>(moveId);
  SendTyped(236, WriteBattleInt32(moveId) + BattleCheck(236, {v}) + std::string(1, '\x01'));
}

}  // namespace battle_rules
