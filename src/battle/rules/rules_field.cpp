/*
 * Prepares the ground of a battle according to its kind: PrepareBattleField picks scattered
 * objects, the siege preparation or fixed closed cells, and kind 13 can take two of these in turn.
 * Scattering and the fixed lists both end in a walk cell's CellLevel, where 99 closes the cell;
 * scattered objects also leave their kind and picture in the field cell. Each draw depends on the
 * cell's position and the fight's random table. IsDeploymentCell stands apart and answers from the
 * battle settings and the position alone.
 */
#include "battle/rules/rules_field.h"

#include "battle/rules/rules_common.h"
#include "battle/rules/rules_siege.h"

namespace battle_rules {

namespace {

struct ObstacleCell {
  uint8_t Row, Column;
};
constexpr ObstacleCell kObstaclesSiegeTrial[] = {
    {73, 52}, {75, 57}, {62, 54}, {67, 57}, {68, 55}, {30, 54}, {30, 51}, {36, 54}, {39, 55}, {40, 52},
    {73, 51}, {36, 77}, {33, 72}, {26, 69}, {20, 66}, {58, 72}, {33, 78}, {41, 76}, {43, 80}, {51, 57},
    {51, 54}, {58, 58}, {53, 49}, {48, 49}, {43, 51}, {83, 45}, {88, 48}, {88, 55}, {85, 72}, {90, 69},
    {59, 83}, {51, 83}, {20, 51}, {71, 83}, {27, 57}, {48, 58}, {75, 84}, {75, 82}, {77, 84}};
constexpr ObstacleCell kObstaclesKind20[] = {
    {32, 70}, {31, 55}, {58, 52}, {75, 62}, {65, 76}, {28, 55}, {77, 68}, {66, 72}, {46, 54},
    {43, 56}, {80, 54}, {82, 53}, {80, 74}, {74, 74}, {55, 80}, {53, 80}, {51, 80}, {49, 80},
    {43, 54}, {49, 54}, {77, 55}, {29, 60}, {33, 51}, {42, 65}, {42, 66}, {53, 53}, {79, 60},
    {65, 49}, {65, 50}, {65, 51}, {61, 63}, {61, 64}, {61, 65}, {61, 66}, {61, 67}, {90, 73}};
constexpr ObstacleCell kObstacles1713400[] = {
    {24, 53}, {23, 57}, {46, 75}, {51, 66}, {60, 50}, {81, 53}, {83, 71}, {88, 78}, {63, 68}, {53, 72}, {40, 66}, {30, 62},
    {30, 76}, {39, 54}, {27, 49}, {38, 64}, {48, 65}, {78, 66}, {81, 63}, {84, 51}, {53, 51}, {67, 51}, {27, 61}};

template <size_t N>
void CloseCells(TBX_Fight& f, const ObstacleCell (&cells)[N]) {
  // Only the step cost changes here. GroundKind stays as it was, and MarkFormationCell refuses a
  // closed cell only when its ground kind is 2..7 or 9.
  for (const ObstacleCell& c : cells)
    if (InGrid(f, c.Row, c.Column)) f.Walk(c.Row, c.Column).CellLevel = 99;
}

// The index is cut to eight bits and wraps, so 260 draws the same as 4.
uint8_t Draw(const TBX_Fight& f, int32_t index, int32_t range) {
  return static_cast<uint8_t>(RandomFromTable(f, static_cast<uint8_t>(index), range));
}

}  // namespace

void PlaceFieldObject(TBX_Fight& f, uint8_t kind, uint8_t variant, int32_t row, int32_t column) {
  if (kind == 0) return;
  WalkCell& w = f.Walk(row, column);
  // This test comes before both writes, so a cell with a side mark keeps its ground and its step
  // cost.
  if (w.AreaCamp != 0) return;
  FieldGridCell& cell = f.Cell(row, column);
  cell.GroundKind = kind;
  cell.GroundVariant = variant;
  if (kind == 1) w.CellLevel = 2;
  else if ((kind >= 2 && kind <= 7) || kind == 9) w.CellLevel = 99;
}

void ScatterFieldObjects(TBX_Fight& f) {
  if (f.FieldLayout == 3) return;
  const int32_t max = f.GridExtent;
  for (int32_t i = 0; i <= max; ++i)
    for (int32_t j = 0; j <= max; ++j) {
      // b is the coordinate between the two sides. With FieldSide 0 it is the column, so objects
      // fall in columns 19..29, between the deployment columns 17 and 31 of IsDeploymentCell.
      const int32_t b = f.FieldSide == 0 ? j : i;
      const int32_t a = f.FieldSide == 0 ? i : j;
      if (!OnField(f, i, j) || b < 19 || b > 29 || i < 2 || j < 2) continue;
      if (Draw(f, i * 3 + j, 6) != 0) continue;
      if (a != 19 && a != 20 && a != 21 && a != 28) continue;
      // Thins out the lines at 28: with i = 28, j = 19 stays (47 % 4 = 3) and j = 20 is dropped.
      if ((i == 28 || j == 28) && (i + j) % 4 != 3) continue;
      const int32_t d = Draw(f, i * 2 + j, 20) + 1;
      if (d <= 8) {
        PlaceFieldObject(f, 1, Draw(f, i * 2 + j, 4), i, j);
      } else if (d <= 11) {
        PlaceFieldObject(f, 3, Draw(f, i * 3 + j, 4), i, j);
      } else if (d <= 13) {
        if (a == 20 || a == 21 || a == 27) PlaceFieldObject(f, 9, Draw(f, i * 4 + j, 4), i, j);
      } else if (a == 19 || a == 20) {
        if (f.FieldLayout == 2 && !(a == 20 && b % 2 == 0)) continue;
        PlaceFieldObject(f, 2, Draw(f, i * 5 + j, 4), i, j);
      }
    }
}

void MarkMapObstacles(TBX_Fight& f) {
  if (f.BattleKind == 13 && f.BattleNumber >= 9601 && f.BattleNumber <= 9605) CloseCells(f, kObstaclesSiegeTrial);
  else if (f.BattleKind == 20) CloseCells(f, kObstaclesKind20);
  else if (f.BattleKind == 14 && f.BattleNumber == 1713400) CloseCells(f, kObstacles1713400);
}

void PrepareBattleField(TBX_Fight& f) {
  const uint8_t k = f.BattleKind;
  if (k == 4) ScatterFieldObjects(f);
  else if (k == 5 || k == 11 || k == 13 || k == 15 || (k == 12 && f.BattleNumber >= 9601 && f.BattleNumber <= 9603))
    PrepareSiegeField(f);
  // Kind 8's structures are laid by the structure rules with the scene.
  if (k == 13 || k == 14 || k == 20) MarkMapObstacles(f);
}

}  // namespace battle_rules

bool IsDeploymentCell(TBX_Fight& fight, int row, int column) {
  const uint8_t k = fight.BattleKind;
  switch (k) {
    case 1: case 3: case 6: case 7: case 8: case 10: case 12: case 14: case 29: case 31: case 32:
      return true;
    case 4: case 9:
      if (k == 4 && fight.FieldLayout == 3) return true;
      return fight.FieldSide == 0 ? (column == 17 || column == 31) : (row == 17 || row == 31);
    case 5: case 11: case 13: case 15:
      return row == 20 || row == 93;
    default:
      return k >= 17 && k <= 27;
  }
}
