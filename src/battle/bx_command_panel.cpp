// The command buttons, the pointer over the battle screen and the move marks.
#include <cmath>
#include <cstdlib>

#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_costs.h"
#include "battle/rules/rules_marks.h"
#include "battle/rules/rules_siege.h"
#include "battle/rules/rules_structures.h"

// Turns pointer positions into buttons, sub-menu rows and hovered cells. PointerMoved stores the
// pointer in the fight first, because the hit tests read MouseX and MouseY from there, and then
// refreshes the chosen command, the cell marks and the place of a dragged button. GrabButton
// starts the drag that PointerMoved carries on. MarkMoveCells marks the cells around the own
// fighter in action modes 1 and 18.
bool ButtonHit(const TBX_Fight& f, int32_t i) {
  if (i < 0 || i >= TBX_Fight::ButtonCount) return false;
  const TableStructure& b = f.Tables[i];
  // Both edges are excluded: a bar at X 100 is hit from 101 to 401.
  if (i == 26) return b.X < f.MouseX && f.MouseX < b.X + 302 && b.Y < f.MouseY && f.MouseY < b.Y + 26;
  const double dx = f.MouseX - (b.X + 24), dy = f.MouseY - (b.Y + 24);
  return std::sqrt(dx * dx + dy * dy) < 24.0;
}

int32_t ButtonAt(const TBX_Fight& f) {
  // Starts at 1 because 0 means no button. Where enabled buttons overlap, as they can after a
  // drag, the lowest index wins.
  for (int32_t i = 1; i <= 34; ++i)
    if (f.Tables[i].Enabled != 0 && ButtonHit(f, i)) return i;
  return 0;
}

int32_t SubMenuItemAt(const TBX_Fight& f) {
  const CommandMenuState& m = f.CommandState;
  const int32_t b = m.CommandPath[1];
  if (b < 0 || b >= TBX_Fight::ButtonCount) return 0;
  const TableStructure& t = f.Tables[b];
  const int32_t left = t.X + m.SubMenuShiftX, top = t.Y + m.SubMenuShiftY;
  int32_t found = 0;
  // Rows are 20 high and their limits are strict: row 1 covers top + 16 to top + 34, row 2 top +
  // 36 to top + 54, and top + 35 hits neither.
  for (int32_t i = 1; i <= 16 && i <= t.EntryCount; ++i)
    if (left + 15 < f.MouseX && f.MouseX < left + 150 && top + 20 * i - 5 < f.MouseY && f.MouseY < top + 20 * i + 15)
      found = i;
  return found;
}

namespace {

bool AimsAtCells(int32_t mode) {
  return (mode >= 2 && mode <= 6) || mode == 17 || mode == 19 || mode == 20 || (mode >= 22 && mode <= 25) ||
         mode == 27;
}

}  // namespace

void PointerMoved(TBX_Fight& f, int32_t x, int32_t y) {
  if (x == f.MouseX && y == f.MouseY) return;
  f.MouseX = x;
  f.MouseY = y;
  if (f.CommandState.CommandMenuLevel == 1) f.CommandState.ChosenCommand = static_cast<uint8_t>(ButtonAt(f));
  // The hover point is the centre of the last hovered cell on the screen. While the pointer stays
  // within 15 of it on both axes, the marks are not rebuilt.
  const bool sameCell = std::abs(f.HoverPointX - x) <= 15 && std::abs(f.HoverPointY - y) < 16;
  if (!sameCell) {
    battle_rules::MarkBattleCells(f, 0, 0);
    // A pointer beyond the grid's last row or column of a full-size field
    // hovers no cell.
    if ((f.HoverRow != f.LastHoverRow || f.HoverColumn != f.LastHoverColumn) && f.HoverRow < BattleGrids::Size &&
        f.HoverColumn < BattleGrids::Size) {
      const FieldGridCell& cell = f.Cell(f.HoverRow, f.HoverColumn);
      f.HoverPointX = cell.FieldX + f.ViewX + 48;
      f.HoverPointY = cell.FieldY + f.ViewY + 16;
      if (AimsAtCells(f.CommandState.OwnActionMode())) battle_rules::MarkBattleCells(f, 5, 0);
      UpdateTargetFlags(f);
      battle_rules::MarkHoveredObject(f);
      battle_rules::UpdateStructureHover(f);
    }
  }
  // At y 500 or below on the screen the button stays where it was, but the drag goes on. The 24
  // puts the centre of the button under the pointer, matching the centre ButtonHit measures from.
  if (f.DraggingButton != 0 && y < 500 && f.DraggedButton < TBX_Fight::ButtonCount) {
    f.Tables[f.DraggedButton].X = x - 24;
    f.Tables[f.DraggedButton].Y = y - 24;
  }
}

void GrabButton(TBX_Fight& f, int32_t, int32_t y) {
  const CommandMenuState& m = f.CommandState;
  if (m.CommandMenuOpen == 0 || m.CommandMenuLevel != 1 || m.ChosenCommand == 0) return;
  f.DraggedButton = static_cast<uint8_t>(ButtonAt(f));
  if (f.DraggedButton == 0) return;
  f.DraggingButton = 1;
  if (y < 500) {
    f.Tables[f.DraggedButton].X = f.MouseX - 24;
    f.Tables[f.DraggedButton].Y = f.MouseY - 24;
  }
}

bool GaugeFull(const TBX_Fight& f) { return f.People[0].Gauge >= 35; }

void MarkMoveCells(TBX_Fight& f) {
  Human& own = f.Own();
  const uint8_t mode = f.CommandState.OwnActionMode();
  if (mode == 1) {
    battle_rules::MarkCellsAround(f, own.Row, own.Column, own.Camp, own.Range, 0);
    battle_rules::MarkBattleCells(f, 1, 0);
  } else if (mode == 18) {
    battle_rules::MarkCellsAround(f, own.Row, own.Column, own.Camp, own.Range, 1);
    battle_rules::MarkBattleCells(f, 8, 0);
  }
}
