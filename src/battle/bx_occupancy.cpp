/*
 * Puts weight on the cells that fighters stand on and around, takes it off again, and answers a
 * few small queries on the fight. Marking and unmarking run through one footprint routine that is
 * handed either the adding or the subtracting function, so both visit the same cells with the same
 * amounts. Each single change then passes one check that decides whether that cell may be counted.
 * Whoever moves or removes a fighter must unmark with the cell, camp, mode and size used for the
 * mark, or weight stays behind.
 */
#include "battle/bx_occupancy.h"

#include <cstdlib>
#include <utility>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "chars/gk_role.h"

bool IsSiegeTypeFight(const TBX_Fight& fight) {
  const uint8_t k = fight.BattleKind;
  return k == 5 || k == 11 || k == 13 || k == 15 || (fight.BattleNumber >= 9601 && fight.BattleNumber <= 9603);
}

namespace {

// The counter of the cell when the change may happen, else null. Only a
// subtraction needs the cell to be part of the field: a fighter that joins
// before the field is set up still holds its cells once they become field.
uint16_t* CountedCell(TBX_Fight& fight, int32_t mode, int32_t counter, int32_t row, int32_t column, bool subtract) {
  // Footprints may reach past the edge, such as row - 1 for a fighter on row 0. Those cells are
  // dropped here, so the footprint code does not have to test each neighbour itself.
  if (row < 0 || column < 0 || row > 250 || column > 250 || counter < 0 || counter > 254) return nullptr;
  if (mode != 0 && mode != 1) return nullptr;
  const WalkCell& walk = std::as_const(fight).Walk(row, column);
  if (subtract && walk.Walkable == 0) return nullptr;
  if (mode == 0 && walk.AreaCamp != 0) return nullptr;
  return &fight.Occupancy(row, column, counter);
}

using CellChange = void (*)(TBX_Fight&, int32_t, int32_t, int32_t, int32_t, int32_t);

// The anchor is the block's highest row and column. At (10, 20) size 3 covers rows 8 to 10 and
// columns 18 to 20, size 4 rows 9 to 10 and columns 19 to 20.
void ApplyFootprint(TBX_Fight& fight, CellChange change, int32_t mode, int32_t r, int32_t c, int32_t camp,
                    int32_t size) {
  change(fight, mode, camp, r, c, 99);
  // Outside siege-type fights size 5 takes the default case. The kind is read on each call, so it
  // must not change between mark and unmark.
  if (size == 5 && !IsSiegeTypeFight(fight)) size = 0;
  switch (size) {
    case 3:
      change(fight, mode, camp, r - 1, c, 99);
      change(fight, mode, camp, r, c - 1, 99);
      change(fight, mode, camp, r - 1, c - 1, 99);
      if (r >= 2) {
        change(fight, mode, camp, r - 2, c - 1, 99);
        change(fight, mode, camp, r - 2, c, 99);
      }
      if (c >= 2) {
        change(fight, mode, camp, r - 1, c - 2, 99);
        change(fight, mode, camp, r, c - 2, 99);
      }
      if (r >= 2 && c >= 2) change(fight, mode, camp, r - 2, c - 2, 99);
      break;
    case 4:
    case 5:
      change(fight, mode, camp, r - 1, c, 99);
      change(fight, mode, camp, r, c - 1, 99);
      change(fight, mode, camp, r - 1, c - 1, 99);
      if (size == 5 && r >= 2) {
        change(fight, mode, camp, r - 2, c - 1, 99);
        change(fight, mode, camp, r - 2, c, 99);
      }
      break;
    default:
      // The small weight tells a neighbour from an occupied cell: a free cell between two such
      // fighters of one camp holds 2, a cell with one fighter on it and another beside it 100.
      change(fight, mode, camp, r - 1, c, 1);
      change(fight, mode, camp, r, c - 1, 1);
      change(fight, mode, camp, r + 1, c, 1);
      change(fight, mode, camp, r, c + 1, 1);
      break;
  }
}

}  // namespace

void AddOccupancy(TBX_Fight& fight, int32_t mode, int32_t counter, int32_t row, int32_t column, int32_t amount) {
  uint16_t* v = CountedCell(fight, mode, counter, row, column, false);
  if (v == nullptr) return;
  // Summed in 32 bits and clamped before narrowing: 65,500 + 99 stays at 65,535 and does not wrap
  // to 63.
  const int32_t sum = *v + amount;
  *v = static_cast<uint16_t>(sum > 65535 ? 65535 : (sum < 0 ? 0 : sum));
}

void SubtractOccupancy(TBX_Fight& fight, int32_t mode, int32_t counter, int32_t row, int32_t column,
                       int32_t amount) {
  uint16_t* v = CountedCell(fight, mode, counter, row, column, true);
  if (v == nullptr) return;
  // Taking 99 from a cell that holds 1 gives 0, not the 65,438 that narrowing -98 would leave.
  const int32_t rest = *v - amount;
  *v = static_cast<uint16_t>(rest < 0 ? 0 : (rest > 65535 ? 65535 : rest));
}

void MarkFootprint(TBX_Fight& fight, int32_t mode, int32_t row, int32_t column, int32_t camp, int32_t size) {
  ApplyFootprint(fight, AddOccupancy, mode, row, column, camp, size);
}

void UnmarkFootprint(TBX_Fight& fight, int32_t mode, int32_t row, int32_t column, int32_t camp, int32_t size) {
  ApplyFootprint(fight, SubtractOccupancy, mode, row, column, camp, size);
}

int32_t GridDistance(int32_t row1, int32_t column1, int32_t row2, int32_t column2) {
  return std::abs(row1 - row2) + std::abs(column1 - column2);
}

uint8_t TBX_Fight::RandomFromTable(int32_t index, int32_t range) const {
  if (range < 1 || BattleScreen == nullptr) return 0;
  // Unsigned arithmetic keeps i in 0..255 even for a negative index. The read then goes down the
  // table's diagonal: index 250 with seed 10 gives i = 4 and entry 1028.
  const uint32_t i = (static_cast<uint32_t>(index) + FightSeed) % 256;
  return static_cast<uint8_t>(BattleScreen->RandomTab[i * 256 + i] % static_cast<uint32_t>(range));
}

bool TBX_Fight::CellOnScreen(int32_t row, int32_t column) {
  FieldGridCell& cell = Cell(row, column);
  // Judged by CellX and CellY as last stored, so after the view has moved they must be refreshed
  // before this is asked.
  cell.OnScreen = (cell.CellX >= -96 && cell.CellX <= 899 && cell.CellY >= -32 && cell.CellY <= 699) ? 1 : 0;
  return cell.OnScreen != 0;
}

bool TBX_Fight::PointOnScreen(int32_t x, int32_t y) const { return x >= -200 && x < 1000 && y >= -200 && y < 800; }

void TBX_Fight::NoteCamp(int32_t camp) {
  if (camp > HighestCamp) HighestCamp = static_cast<uint8_t>(camp);
}

bool TBX_Fight::IsRobberWithLoot() const {
  if (RobberyMark == 0 || OwnRole == nullptr) return false;
  return OwnRole->CountItem(51323) > 0;
}
