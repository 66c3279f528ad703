// Fighter moves (211 a person, 212 an NPC) and the special cells some maps
// and battles watch whenever a person moves.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/bx_messages.h"
#include "battle/bx_fight.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_occupancy.h"
#include "battle/bx_setup.h"
#include "battle/rules/rules_arrays.h"
#include "battle/rules/rules_costs.h"
#include "battle/rules/rules_paths.h"
#include "battle/rules/rules_proxy.h"
#include "net/gk_commute.h"
#include "requests/gk_msgsender.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

// Applies a single fighter's move and what hangs on it. For a person, SpecialCellRules first looks
// at where slot 0 stands, then MoveFighter shifts the mover, and FormationFollows lays its array
// again around the new cell. An NPC goes through MoveFighter alone. Occupancy marks are shared by
// all fighters, so the old cell must be cleared with the same camp and size it was marked with
// before the new one is marked.
void MoveNotice(const Human& own, const char* what) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(own.ShortName.Str() + what, 0);
}

// The supply cell of a camp on the two supply-field maps.
void SupplyCellOf(uint8_t camp, int32_t& row, int32_t& column) {
  // Camps other than 1 and 2, camp 0 included, share the last cell.
  if (camp == 1) {
    row = 117;
    column = 113;
  } else if (camp == 2) {
    row = 38;
    column = 67;
  } else {
    row = 70;
    column = 54;
  }
}

// The rules that look at where the own slot stands whenever any person moves.
void SpecialCellRules(TBX_Fight& f) {
  const Human& own = f.People[0];
  const int32_t ownId = BattleOwnCharId();
  // Slot 0 may hold somebody other than the own character. The supply and escape rules then only
  // show a notice, and no request is sent.
  const bool isOwn = own.Number == ownId;
  const uint16_t map = GameScene != nullptr ? GameScene->MapNumber : 0;
  if (map == 1750 || map == 1751) {
    int32_t row = 0, column = 0;
    SupplyCellOf(own.Camp, row, column);
    if (own.Row == row && own.Column == column) {
      if (isOwn) {
        if (GameLink != nullptr) GameLink->QueueMessage(std::string("\x31\x1C\x05", 3));
      } else {
        MoveNotice(own, "传送至补给场");
      }
    }
  }
  if (f.BattleKind == 13 && f.BattleNumber == 9601) {
    // Each camp has one escape row, 85 for camp 1 and 27 for camp 2, open from column 61 to 70
    // inclusive.
    const bool onRow = (own.Camp == 1 && own.Row == 85) || (own.Camp == 2 && own.Row == 27);
    if (onRow && own.Column >= 61 && own.Column <= 70) {
      if (isOwn) {
        if (GameLink != nullptr) GameLink->QueueMessage(std::string("\x9B\x1B", 2));
      } else {
        MoveNotice(own, "逃离战场");
      }
    }
  }
  if (f.BattleKind == 11 && isOwn) {
    // Standing on the goal cell is not enough: the own character must also be the holder named for
    // its camp.
    const bool goal1 = own.Camp == 1 && own.Row == f.GoalRow1 && own.Column == f.GoalColumn1 &&
                       own.Number == f.GoalHolder1;
    const bool goal2 = own.Camp == 2 && own.Row == f.GoalRow2 && own.Column == f.GoalColumn2 &&
                       own.Number == f.GoalHolder2;
    if (goal1 || goal2) {
      if (GameSender != nullptr) GameSender->SendContestCommand(17, std::string());
      f.ResultCode = 11;
    }
  }
}

// The move of one fighter of table 1 (people) or 2 (NPCs) to (row, column).
void MoveFighter(TBX_Fight& f, int32_t table, int32_t slot, int32_t row, int32_t column, bool jumpByte,
                 uint8_t jumping) {
  Human& h = table == 1 ? f.People[slot] : f.Npcs[slot];
  // Persons cover no more than the base footprint, so their size is 0; an NPC's was taken from its
  // shape.
  const int32_t size = table == 1 ? 0 : h.FootprintSize;
  // Kept aside because the unmarking, the gauge test and the direction all need the old cell after
  // or while the fighter changes to the new one.
  const int32_t oldRow = h.Row, oldColumn = h.Column;
  battle_rules::MarkCellsAround(f, oldRow, oldColumn, h.Camp, h.Range, 0);
  UnmarkFootprint(f, 1, oldRow, oldColumn, h.Camp, size);
  if (row != oldRow || column != oldColumn) h.Gauge = 0;
  battle_rules::MoveFighterTo(f, 0, row, column, oldRow, oldColumn, table, slot);
  const FieldGridCell& from = f.Cell(oldRow, oldColumn);
  const FieldGridCell& to = f.Cell(row, column);
  h.Direction = DirectionBetweenCells(to.CellX, to.CellY, from.CellX, from.CellY, h.Direction);
  h.Row = static_cast<uint8_t>(row);
  h.Column = static_cast<uint8_t>(column);
  BattleCellDestination(f, row, column, h.DestX, h.DestY);
  if (jumpByte) {
    h.Jumping = jumping;
    h.MoveFlag = 0;
    // Measured from the resting point to the destination just set, then rounded: offsets of 300
    // and 400 give 500. The cap keeps the conversion to 32 bits defined for extreme points.
    const double dx = static_cast<double>(h.DestX) - h.RestX, dy = static_cast<double>(h.DestY) - h.RestY;
    h.MoveDistance = static_cast<int32_t>(std::min(std::sqrt(dx * dx + dy * dy) + 0.5, 2147483647.0));
  }
  h.ActionResult = 0;
  h.ActionCode = 1;
  h.Arrived = 0;
  // Must follow the update of Row and Column, as the proxy goes to where its owner now is.
  if (table == 1) battle_rules::MoveProxyToOwner(f, slot);
  if (h.Down == 0) MarkFootprint(f, 1, row, column, h.Camp, size);
}

// The own camp's group formation follows the person that moved.
void FormationFollows(TBX_Fight& f, int32_t id) {
  const int32_t end = std::min<int32_t>(f.FighterLimit, TBX_Fight::SlotCount);
  for (int32_t i = 0; i < end; ++i) {
    Human& h = f.People[i];
    if (h.InUse == 0 || h.CharId != id || h.GroupFormation == 0 || h.Camp != f.People[0].Camp) continue;
    // Maps formation numbers to array kinds 1 to 4: 412700 gives 4127 - 4126 = 1, and 413099 still
    // gives 4.
    const int32_t kind = h.GroupFormation / 100 - 4126;
    if (kind < 1 || kind > 4) return;  // not an array: nothing laid to follow
    for (auto& cell : h.FormationCells) {
      // Values above 250 mark an unused entry. The pairs are stored column first, so the indices
      // are swapped for Cell.
      if (cell[0] > 250 || cell[1] > 250) continue;
      int32_t& count = f.Cell(cell[1], cell[0]).FormationCount[kind - 1];
      if (count > 0) --count;
    }
    // The old cells have been counted down above; laying the array first would overwrite the list
    // of cells to release.
    battle_rules::LayArray(f, i, kind);
    return;
  }
}

}  // namespace

void HandleFighterMoves(TBX_Fight& f, uint8_t type, MessageReader& r) {
  // Taken before anything is read: id, row and column make 6 bytes, and a seventh is the jump
  // byte.
  const size_t length = r.Left();
  if (type == 211) SpecialCellRules(f);
  const int32_t id = r.I32();
  const int32_t row = r.U8();
  const int32_t column = r.U8();
  const bool jumpByte = length == 7;
  const uint8_t jumping = jumpByte ? r.U8() : 0;
  if (type == 211) {
    const int32_t end = std::min<int32_t>(f.PeopleHighWater, TBX_Fight::SlotCount);
    // Starts at 1, so this message does not move slot 0.
    for (int32_t i = 1; i < end; ++i) {
      if (f.People[i].InUse == 0 || f.People[i].CharId != id) continue;
      MoveFighter(f, 1, i, row, column, jumpByte, jumping);
      f.OwnMoved = 1;
      break;
    }
    FormationFollows(f, id);
    return;
  }
  const int32_t slot = BattleNpcSlot(f, id);
  if (slot < 0) return;
  MoveFighter(f, 2, slot, row, column, jumpByte, jumping);
  f.NpcMoved = 1;
}
