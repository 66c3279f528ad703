// The battle screen's read-outs over the field: the marks on the grid cells
// (where the own fighter may move, what it may hit, the special cells of the
// battle kinds), the frame of the hovered cell, the information line at the
// top (results, countdowns, spectator hints) and the talk panel of scripted
// battles.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "battle/bx.h"
#include "battle/bx_draw_layers.h"
#include "battle/bx_fight.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_input.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_overlay.h"
#include "battle/bx_panel.h"
#include "battle/bx_pictures.h"
#include "battle/rules/rules_special_cells.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "res/item_table.h"
#include "res/npc_table.h"
#include "world/gk_scenectrl.h"
#include "world/map/tev_eventpack.h"

// With 0 the read-out is off. Another value must be the own character's id, and that character
// must also pass the test or staff check.
int32_t GridReadoutCharacter = 0;
int32_t StaffReadoutCharacter = 0;

namespace {

bool MarkIn(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

int32_t MarksSceneMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

// One 96 x 33 cell of "Chip2" (row 0, column k) at (x, y); the lower grid
// starts at picture y 49.
void ChipMark(TBX& screen, int32_t k, int32_t x, int32_t y, int32_t originY = 0) {
  BattleDraw().Picture(screen.Pictures.Get("Chip2"), "Chip2", 0, k, 0, originY, 96, 33, x, y, 0, 0);
}

void CellLabel(int32_t x, int32_t y, std::string_view text) { BattleDraw().Text(1, x + 30, y + 10, text, 0xFFFF); }

void Numbered(TBX& screen, int32_t n, int32_t column, int32_t x, int32_t y) {
  // An index outside the loaded pictures draws nothing, so callers may pass computed numbers.
  if (n < 0 || n >= static_cast<int32_t>(screen.Pictures.Indexed.size())) return;
  TMyImage* p = screen.Pictures.Indexed[static_cast<size_t>(n)];
  BattleDraw().Picture(p, "numbered" + std::to_string(n), 0, column, 0, 0, 96, 33, x, y, 0, 0);
}

// Gives the current animation frame of a numbered picture, or frame 0 when the picture does not
// exist.
int32_t FrameOf(TBX& screen, int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(screen.Pictures.Indexed.size())) return 0;
  const TMyImage* p = screen.Pictures.Indexed[static_cast<size_t>(n)];
  return p != nullptr ? p->FrameCounter : 0;
}

// Siege battles 9606 to 9613 have cells no one may enter; the target and move marks are left off
// them.
bool SiegeExcluded(const TBX_Fight& f, int32_t r, int32_t c) {
  return f.BattleKind == 5 && MarkIn(f.BattleNumber, 9606, 9613) && battle_rules::IsNoEntryCell(f, r, c);
}

// The cell rectangles of the special cells: battle kind (0 any), map (0
// any), rows, columns, mark, label.
struct SpecialCells {
  int32_t Kind, Map, Row0, Row1, Column0, Column1, Mark;
  const char* Label;
};

// Order matters where rectangles overlap, because every matching entry is drawn. Cell (26, 66) of
// kind 11 first gets mark 4 from its 3 x 3 area and then mark 7 with its label on top.
constexpr SpecialCells kSpecialCells[] = {
    {11, 0, 25, 27, 65, 67, 4, ""},        {11, 0, 82, 84, 65, 67, 4, ""},
    {11, 0, 26, 26, 66, 66, 7, "终点"},    {11, 0, 83, 83, 66, 66, 7, "终点"},
    {19, 17001, 19, 19, 43, 69, 4, "传送"}, {19, 17001, 73, 74, 43, 45, 4, "商店"},
    {19, 17002, 16, 16, 47, 66, 4, "传送"}, {19, 17002, 97, 97, 49, 84, 4, "传送"},
    {19, 17003, 102, 102, 54, 79, 4, "传送"}, {19, 17128, 37, 41, 51, 51, 4, "商店"},
    {19, 17128, 37, 41, 75, 75, 4, "商店"}, {19, 17128, 27, 27, 59, 63, 7, "休息"},
    {19, 17129, 71, 74, 72, 72, 4, "商店"}, {19, 17129, 71, 75, 52, 52, 4, "商店"},
    {19, 17129, 88, 88, 54, 58, 7, "休息"}, {19, 17339, 78, 82, 43, 44, 4, "商店"},
    {19, 17339, 28, 28, 53, 68, 4, "传送"}, {19, 17340, 108, 108, 60, 72, 4, "传送"},
    {19, 17341, 80, 84, 42, 43, 4, "商店"}, {19, 17341, 105, 105, 63, 71, 4, "传送"},
    {26, 17334, 80, 80, 36, 87, 4, "安全"}, {26, 17334, 79, 79, 36, 87, 4, "安全"},
    {26, 17334, 21, 21, 37, 70, 4, "传送"}, {26, 17334, 20, 20, 38, 69, 4, "传送"},
    {26, 17335, 21, 21, 37, 70, 4, "传送"}, {26, 17335, 20, 20, 38, 69, 4, "传送"},
    {26, 17334, 81, 81, 36, 86, 7, "逃跑"}, {26, 17335, 80, 80, 36, 87, 4, "传送"},
    {26, 17335, 81, 81, 36, 86, 4, "传送"}, {26, 17336, 80, 80, 36, 87, 4, "传送"},
    {26, 17336, 81, 81, 36, 86, 4, "传送"}, {26, 17336, 22, 22, 36, 71, 4, "安全"},
    {26, 17336, 21, 21, 37, 70, 4, "安全"}, {26, 17336, 20, 20, 38, 69, 7, "逃跑"},
};

// Step 5 of the cell marks: the special cells by battle kind and map.
void SpecialCellMarks(TBX& screen, TBX_Fight& f, int32_t r, int32_t c, int32_t x, int32_t y) {
  const int32_t kind = f.BattleKind, map = MarksSceneMap();
  const auto mark = [&](int32_t k, const char* label) {
    ChipMark(screen, k, x - 1, y);
    if (label != nullptr && *label != 0) CellLabel(x, y, label);
  };
  for (const SpecialCells& s : kSpecialCells)
    if (s.Kind == kind && (s.Map == 0 || s.Map == map) && MarkIn(r, s.Row0, s.Row1) && MarkIn(c, s.Column0, s.Column1))
      mark(s.Mark, s.Label);
  // This gate shows only while both war bytes are 0xFF, which the fixed table cannot express.
  if (kind == 19 && map == 17340 && r == 33 && MarkIn(c, 54, 62) && f.WarBytes[0] == 0xFF && f.WarBytes[1] == 0xFF)
    mark(4, "传送");
  const bool teleportKinds = kind == 23 || kind == 24 || kind == 31 || kind == 25 ||
                             (kind == 19 && (map == 17128 || map == 17129 || MarkIn(map, 17164, 17172)));
  if (teleportKinds && battle_rules::IsTeleportCell(f, r, c)) mark(4, "传送");
  if (kind == 28 || kind == 29) {
    // A cell that is an exit of both sorts gets the mark of sort 1.
    if (battle_rules::IsExitCell(f, r, c, kind, 1)) mark(4, "传送");
    else if (battle_rules::IsExitCell(f, r, c, kind, 2)) mark(7, "逃跑");
  }
  // These three cells depend on the map alone, not on the battle kind. Their longer label starts
  // 10 pixels further left than the usual ones.
  if ((map == 1750 || map == 1751) && ((r == 38 && c == 67) || (r == 70 && c == 54) || (r == 117 && c == 113))) {
    ChipMark(screen, 7, x - 1, y);
    BattleDraw().Text(1, x + 20, y + 10, "补给点", 0xFFFF);
  }
}

void AreaMarkers(TBX& screen, TBX_Fight& f, int32_t r, int32_t c, int32_t x, int32_t y) {
  const auto& markers = screen.MapMarkers;
  const auto area = [&](const BattleMapMarker& m, int32_t kind, int32_t sprite) {
    // A marker of another kind, or with a row or column of 0 or less, counts as not set.
    if (m.Kind != kind || m.Column <= 0 || m.Row <= 0) return;
    // The area is a square around the marker: radius 2 covers 5 x 5 cells. Each of them gets the
    // animated frame, and the centre alone gets the sprite.
    if (std::abs(r - m.Row) > m.Radius || std::abs(c - m.Column) > m.Radius) return;
    DrawMarkerFrame(screen, m.Frame, x - 50, y - 380);
    if (r == m.Row && c == m.Column) BattleDraw().Sprite(false, x + 46, y + 10, 2, 0, 0, 0, 0, sprite);
  };
  area(markers[0], 60267, 41132);
  area(markers[2], 60270, 41182);
  const auto one = [&](const BattleMapMarker& m, int32_t kind, int32_t sprite, int32_t dx) {
    if (m.Kind == kind && m.Row == r && m.Column == c) BattleDraw().Sprite(false, x + dx, y + 10, 2, 0, 0, 0, 0, sprite);
  };
  one(markers[1], 60269, 41057, 46);
  one(markers[4], 60269, 41057, 46);
  one(markers[3], 60271, 44070, 56);
}

// The marker of the list standing on the cell (x column, y row), only when
// it is in use: the list's records past its count lie cleared at (0, 0).
int32_t UsedMarker(const TBX_Fight& f, int32_t list, int32_t x, int32_t y) {
  // Lists are numbered from 1 for FindMarker but stored from 0, hence list - 1 below. The position
  // goes in as column, then row, the reverse of the grid calls around it.
  const int32_t m = FindMarker(f, list, x, y);
  return m >= 0 && f.MarkerLists[list - 1][m].InUse != 0 ? m : -1;
}

// Tells which battle kinds show no flee mark. Kind 22 depends on the caller: the marks shown with
// Ctrl leave it out, while the marks on cells in moving range keep it.
bool NoFleeMarkKind(int32_t kind, bool kind22Excepted) {
  switch (kind) {
    case 11: case 13: case 15: case 19: case 23: case 24: case 25: case 26: case 28: case 31: return true;
    case 22: return kind22Excepted;
    default: return false;
  }
}

}  // namespace

// Places each cell on the screen and lays its marks in a fixed order, later ones covering earlier
// ones. DrawHoveredCell uses the positions stored here, so it has to run after this for the same
// view.
void DrawCellMarks(TBX& screen, TBX_Fight& f) {
  Human& own = f.Own();
  // Without a musket in hand an old aim must not linger, since GunAimed suppresses the target
  // marks below.
  if (!MarkIn(own.WeaponItemId, 14901, 14911)) own.GunAimed = 0;
  const int32_t top = std::min<int32_t>(f.GridExtent, BattleGrids::Size - 1);
  const int32_t kind = f.BattleKind;
  const uint8_t mode = f.CommandState.CommandPath[1];
  // True while the own fighter is up, idle and choosing a target for one of these commands; area
  // marks show as mark 7 only then.
  const bool pendingArea = own.Down == 0 && own.ActionCode == 0 &&
                           (MarkIn(mode, 2, 6) || mode == 17 || mode == 19 || mode == 20 || mode == 27);
  const bool ownIsOwn = own.CharId == BattleOwnCharId();
  // The area markers animate from the animal sheets, which load on demand
  // (only the battles that have them load anything).
  const auto& markers = screen.MapMarkers;
  // A missing picture stands for a set not loaded yet. Once it is there, this test stops the
  // loading from being repeated every frame.
  if (screen.Pictures.Get("twelve_5") == nullptr &&
      ((markers[0].Kind == 60267 && markers[0].Column > 0 && markers[0].Row > 0) ||
       (markers[2].Kind == 60270 && markers[2].Column > 0 && markers[2].Row > 0)))
    screen.LoadTwelveSet();
  for (int32_t r = 0; r <= top; ++r)
    for (int32_t c = 0; c <= top; ++c) {
      FieldGridCell& cell = f.Cell(r, c);
      // Done before the visibility test, so cells outside the view keep up with the scrolling too.
      cell.CellX = cell.FieldX + f.ViewX;
      cell.CellY = cell.FieldY + f.ViewY;
      if (!f.CellOnScreen(r, c)) continue;
      const int32_t x = cell.CellX, y = cell.CellY;
      const WalkCell& walk = std::as_const(f).Walk(r, c);
      if (f.CtrlHeld != 0 && walk.Walkable != 0) ChipMark(screen, 4, x, y, 49);
      // Remembers that the cell already has the area mark, so neither the target mark nor the move
      // mark is put over it.
      bool area7 = false;
      if (pendingArea && cell.AreaMark != 0) {
        if (own.GunAimed == 0) {
          ChipMark(screen, 7, x - 1, y);
          area7 = true;
        }
        // The item the pending command throws shows on each cell it reaches.
        if (ownIsOwn && f.TargetItemId > 0 && f.TargetItemId <= 65535)
          BattleDraw().ItemIcon(x + 29, y, static_cast<uint16_t>(f.TargetItemId), 0);
      }
      // The ordinary target mark: only for an own fighter who is up, idle and not aiming a musket,
      // and not during a continuous action.
      if (!area7 && own.ActionCode == 0 && own.Down == 0 && own.GunAimed == 0 && f.ContinuousAction == 0 &&
          (cell.TargetMark != 0 || cell.AreaMark != 0) && !SiegeExcluded(f, r, c))
        ChipMark(screen, 4, x, y);
      SpecialCellMarks(screen, f, r, c, x, y);
      AreaMarkers(screen, f, r, c, x, y);
      if (kind == 26 && MarkIn(MarksSceneMap(), 17334, 17336)) {
        if (MarkIn(r, 36, 64) && MarkIn(c, 47, 70)) Numbered(screen, 6, 3, x, y);
        if ((MarkIn(r, 36, 39) || MarkIn(r, 61, 64)) && MarkIn(c, 56, 61)) Numbered(screen, 5, screen.SlowCounter, x, y);
        // Both tables hold eight cells as row and column pairs: entry 3 lies at positions 6 and 7.
        for (int32_t k = 0; k < 8; ++k) {
          if (f.ContestTable2[2 * k] == r && f.ContestTable2[2 * k + 1] == c) Numbered(screen, 4, screen.SlowCounter, x, y);
          if (f.ContestTable3[2 * k] == r && f.ContestTable3[2 * k + 1] == c) Numbered(screen, 3, screen.SlowCounter, x, y);
        }
      }
      if (kind == 15) {
        if (r > 89) ChipMark(screen, 7, x, y);
        // Row 93 also passes the test above, so mark 9 lies over mark 7 there.
        if (r == 93) ChipMark(screen, 9, x, y);
      }
      if ((kind == 23 || kind == 24 || kind == 31) && battle_rules::IsEscapeCell(f, r, c)) ChipMark(screen, 9, x, y);
      // With Ctrl held, the flee points whose reach value is below the own range light up.
      if (f.CtrlHeld != 0 && !NoFleeMarkKind(kind, true) && walk.FleePoint == 1 && f.ReachMark(r, c, 0) < own.Range)
        ChipMark(screen, 9, x, y);
      if (cell.MoveMark != 0 && !area7 && own.Down == 0) {
        if (walk.FleePoint == 1 && !NoFleeMarkKind(kind, false)) ChipMark(screen, 9, x, y);
        // In a lockstep fight with no own fighter in slot 0 there is no one to move, so the move
        // mark is left off.
        const bool lockstepHidden = IsLockstepFight() && f.People[0].InUse == 0;
        if (!SiegeExcluded(f, r, c) && !lockstepHidden)
          BattleDraw().Picture(screen.Pictures.Get("Chip2g"), "Chip2g", 0, 0, 0, 0, 96, 33, x, y + 1, 0, 0);
      }
      if (cell.FormationMark != 0) ChipMark(screen, 1, x, y);
      if (r == own.Row && c == own.Column && walk.FleePoint == 1 && kind != 13 && own.ActionCode == 0)
        ChipMark(screen, 9, x, y);
      if (kind == 13) {
        // Battles outside 9601 to 9605 mark two fixed cells for everyone. Inside that range the
        // marked row depends on the camp: row 85 for camp 1, row 27 for camp 2, columns 61 to 70
        // in both.
        if (!MarkIn(f.BattleNumber, 9601, 9605)) {
          if ((r == 26 && c == 20) || (r == 27 && c == 32)) ChipMark(screen, 9, x, y);
        } else if ((own.Camp == 1 && r == 85 && MarkIn(c, 61, 70)) || (own.Camp == 2 && r == 27 && MarkIn(c, 61, 70))) {
          ChipMark(screen, 9, x, y);
        }
      }
      // Searched from the highest entry down, and the first one that is not empty decides. Counts
      // {1, 0, 2, 0} stop at entry 2, whose count above 1 picks picture 5; a count of 1 there
      // would pick picture 3. Every case uses the frame of picture 1, so the marks move in step.
      for (int32_t k = 3; k >= 0; --k) {
        const int32_t count = cell.FormationCount[k];
        if (count > 1) {
          Numbered(screen, 5, FrameOf(screen, 1), x, y);
          break;
        }
        if (count == 1) {
          Numbered(screen, k + 1, FrameOf(screen, 1), x, y);
          break;
        }
      }
      if (kind == 14 && IsMarkedCell(f, r, c)) Numbered(screen, ControlBarMarks.Mode < 2 ? 1 : 5, 0, x, y);
      if (kind == 14 && f.BattleNumber == 1736603 && UsedMarker(f, 1, c, r) >= 0) Numbered(screen, 5, 1, x, y);
      if (kind == 14 && f.BattleNumber == 1739700) {
        const int32_t m = UsedMarker(f, 2, c, r);
        if (m >= 0) {
          const int32_t v = f.MarkerLists[1][m].Id;
          // The marker's id doubles as the picture number, and only 1 to 6 have a meaning here.
          if (MarkIn(v, 1, 6)) Numbered(screen, v, 0, x, y);
        }
      }
      if (GridReadoutCharacter != 0 && own.CharId == GridReadoutCharacter && IsBattleTestCharacter(own.CharId))
        BattleDraw().Text(1, x + 20, y + 10, std::to_string(r) + "," + std::to_string(c), 0xFFFF);
    }
}

// Frames the cell under the pointer and names the item lying on it. Cells past the grid's edge are
// dropped first, since the pointer may be outside the field.
void DrawHoveredCell(TBX& screen, TBX_Fight& f) {
  const int32_t r = f.HoverRow, c = f.HoverColumn;
  if (r > f.GridExtent || c > f.GridExtent) return;
  FieldGridCell& cell = f.Cell(r, c);
  const Human& own = f.Own();
  // While a move is being asked for, only the own cell is marked, with the picture column chosen
  // by the request: value 1 takes column 5.
  if (f.MoveRequested != 0) {
    if (r == own.Row && c == own.Column) ChipMark(screen, 4 + f.MoveRequested, cell.CellX, cell.CellY, 49);
    return;
  }
  if (std::as_const(f).Walk(r, c).Walkable == 0 || f.DraggingButton != 0) return;
  BattleDraw().Picture(screen.Pictures.Get("Chip2"), "Chip2", 0, 5, 0, 0, 96, 38, cell.CellX, cell.CellY, 0, 0);
  const auto itemName = [&](int32_t id) {
    if (id <= 0 || id > 65535) return;
    const std::string name = ItemTable[ItemIdIndex[static_cast<size_t>(id)]].Name();
    if (name.empty()) return;
    // Centres the name over the 96-pixel cell by counting 4 pixels per byte: a name of 8 bytes
    // starts at 48 - 32 = 16 pixels from the cell's left edge.
    BattleDraw().Text(1, cell.CellX + 48 - 4 * static_cast<int32_t>(name.size()), cell.CellY - 15, name, 0xFFE0);
  };
  if (cell.CellItem != 0 && cell.OnScreen != 0) itemName(cell.CellItem);
  // This battle keeps its items as markers, so their names come from the second marker list.
  if (f.BattleKind == 14 && f.BattleNumber == 1736603 && cell.OnScreen != 0) {
    const int32_t m = UsedMarker(f, 2, c, r);
    if (m >= 0) itemName(f.MarkerLists[1][m].Id);
  }
}

void TopBanner(std::string_view text) { BattleDraw().Text(1, 300, 5, text, 0xFFFF); }

// Lays a backing picture under the top line while the pointer is on it. Callers draw it before the
// text, which would otherwise be covered.
void BannerHover(const TBX_Fight& f) {
  if (!MarkIn(f.MouseX, 301, 499) || !MarkIn(f.MouseY, 6, 21) || BattleScreen == nullptr) return;
  BattleDraw().Picture(BattleScreen->Pictures.Get("Table5a"), "Table5a", 0, 0, 0, 0, 226, 22, 290, 1, 0, 0);
}

// Integer division drops towards zero, so 15999 ms still gives 0 and the result turns negative
// only from 16000 ms on. By then the 15-second wait in JudgeResult is over.
int32_t ResultCountdown(int32_t elapsedMs) { return (15000 - elapsedMs) / 1000; }

namespace {

const char* CountdownBanner(int32_t kind) {
  switch (kind) {
    case 0: return "总坛争夺战再过 ";
    case 1: return "总坛攻防战再过 ";
    case 2: return "武林大会擂台战再过 ";
    case 3: return " 门派竞技再过 ";
    case 4: return "Quenkar玩家大对决再过 ";
    case 5: return "跨伺服器擂台战再过 ";
    default: return "";
  }
}

void GroupFormationDisplay(TBX& screen, const TBX_Fight& f) {
  const Human& own = f.People[0];
  if (own.GroupFormation != 0 && own.FormationFormed == 0) {
    BattleDraw().Picture(screen.Pictures.Indexed[17], "Twelve12", 0, 0, 0, 0, 96, 30, 670, 140, 0, 0);
    // Counts down as the formation grows: progress 0 shows picture 22, progress 5 shows picture
    // 17.
    const int32_t n = 22 - own.FormationProgress;
    if (n >= 0 && n < 23)
      BattleDraw().Picture(screen.Pictures.Indexed[static_cast<size_t>(n)], "numbered" + std::to_string(n), 0, 0, 0, 0,
                           20, 30, 770, 140, 0, 0);
  }
  if (own.GroupFormation != 0 && own.FormationFormed == 1) {
    // The hundreds of the formation number pick the picture: 411900 gives 4119 - 4118 = 1. Numbers
    // outside pictures 0 to 22 draw nothing.
    const int32_t n = own.GroupFormation / 100 - 4118;
    if (n >= 0 && n < 23)
      BattleDraw().Picture(screen.Pictures.Indexed[static_cast<size_t>(n)], "numbered" + std::to_string(n), 0,
                           FrameOf(screen, 9), 0, 0, 240, 120, 560, 100, 0, 0);
  }
  if (own.LastGroupFormation != 0) {
    // The last formation's pictures start at 13: value 1 shows picture 13, and values above 10
    // show none.
    const int32_t n = own.LastGroupFormation + 12;
    if (n < 23)
      BattleDraw().Picture(screen.Pictures.Indexed[static_cast<size_t>(n)], "numbered" + std::to_string(n), 0,
                           FrameOf(screen, 10), 0, 0, 240, 120, 610, 100, 0, 0);
  }
}

void StaffReadout(const TBX_Fight& f) {
  const Human& own = f.People[0];
  // The kind must be 13 to 15, the chosen id must be the own one, and that character must pass the
  // staff check.
  if (!MarkIn(f.BattleKind, 13, 15) || StaffReadoutCharacter == 0 || own.CharId != StaffReadoutCharacter ||
      !IsBattleStaffCharacter(own.CharId))
    return;
  const auto line = [](int32_t y, const std::string& text, int32_t colour) { BattleDraw().Text(1, 20, y, text, colour); };
  line(30, "总人数:" + std::to_string(f.FighterLimit), 0xFFFF);
  line(50, "(mx,my):" + std::to_string(f.MouseX) + "," + std::to_string(f.MouseY), 0xF800);
  line(70, "(j,i):" + std::to_string(f.HoverRow) + "," + std::to_string(f.HoverColumn), 0xFFE0);
  line(90, std::string("思考人:") + (f.ThinkerFlag != 0 ? "True" : "False"), 0xFFFF);
  line(110, "玩家数:" + std::to_string(f.PeopleHighWater), 0xFFFF);
  line(130, "Npc 计:" + std::to_string(f.NpcHighWater), 0xFFFF);
  line(150, "阵营数:" + std::to_string(f.HighestCamp), 0xFFFF);
  line(170, "(gx,gy):" + std::to_string(f.ViewX) + "," + std::to_string(f.ViewY), 0xFFFF);
}

}  // namespace

// Draws the top line from the fight's state: a jump text, then the result with its countdown or a
// running countdown, and last the hints for spectators. It is not purely drawing, as an expired
// countdown runs the judgement from here.
void DrawInfoLine(TBX& screen, TBX_Fight& f) {
  GroupFormationDisplay(screen, f);
  StaffReadout(f);
  if (f.JumpText.IsShowing() && f.JumpText.Kind == 1) {
    std::string text;
    f.JumpText.GetText(text);
    if (!text.empty()) {
      BannerHover(f);
      TopBanner(text);
    }
  }
  const bool watching = f.ViewMode == 6;
  const int32_t r = f.ResultCode;
  if (!(watching && r == 0)) {
    // Codes 6 and 33 are left out because they are reported without a wait, and codes from 1000 up
    // because their report is already sent.
    const bool result = MarkIn(r, 1, 5) || MarkIn(r, 7, 32) || MarkIn(r, 34, 999);
    if (result) {
      // The cap keeps the time positive when it is turned into a signed number.
      const int32_t t = static_cast<int32_t>(std::min<uint32_t>(f.WaitClock.ElapsedMs(), 0x7FFFFFFF));
      std::string tail, prefix = "   ";
      // The remainder catches a loss or win with and without a leave request: 11 and 111, 22 and
      // 222. These show a countdown; other results show just the hint.
      if (r % 100 == 11 || r % 100 == 22) {
        int32_t s = ResultCountdown(t);
        // Time is up, so the judgement is run at once. It may end the fight, hence the pointer
        // check before f is used again.
        if (s < 0) {
          f.JudgeNow = 1;
          f.JudgeResult();
          if (CurrentFight != &f) return;
          s = 0;
        }
        tail = std::to_string(s) + " 秒";
        prefix.clear();
      }
      const int32_t k = f.BattleKind;
      // The board of gains waits a second and is not shown in these four kinds.
      if (r % 100 == 22 && t > 1000 && k != 11 && k != 13 && k != 15 && k != 17) {
        TMyImage* board = screen.Pictures.Get("Table6a");
        BattleDraw().Picture(board, "Table6a", 0, 0, 0, 0, 188, 74, 306, 206, 0, 0);
        BattleDraw().Picture(board, "Table6a", 0, 0, 0, 38, 188, 70, 306, 280, 0, 0);
        const int32_t points = OwnRole != nullptr ? OwnRole->LearningPoints : 0;
        const int64_t total = OwnRole != nullptr ? OwnRole->GetCombatExperience() : 0;
        // The 16-bit cast lets the difference survive a counter that wrapped: 65530 at the start
        // and 10 now read as 16.
        BattleDraw().Text(1, 335, 230, "得到学点: " + std::to_string(static_cast<uint16_t>(points - f.LearnPointsAtStart)), 0xFFE0);
        BattleDraw().Text(1, 335, 250, "累积学点: " + std::to_string(points), 0xFFE0);
        BattleDraw().Text(1, 335, 270,
                          "得到实战经验: " + std::to_string(static_cast<int32_t>(static_cast<uint32_t>(total - f.RoleTotalAtStart))),
                          0xFFE0);
      }
      // The hint to leave appears after one second, the shortest time JudgeResult waits on a leave
      // request.
      if (t > 1000) {
        BannerHover(f);
        if (MarkIn(f.MouseX, 301, 499) && MarkIn(f.MouseY, 6, 21))
          BattleDraw().Text(1, 300, 5, prefix + "点选滑鼠左键离开战场 " + tail, 31);
        else
          TopBanner(prefix + "按键盘任何键离开战场 " + tail);
      }
    } else if (f.CountdownRunning != 0) {
      const int32_t t = static_cast<int32_t>(std::min<uint32_t>(f.WaitClock.ElapsedMs(), 0x7FFFFFFF));
      // Kinds 11, 13 and 15 count down from 15 seconds, the rest from 12. With 3500 ms gone of
      // 12000 the line reads 8, and it stops at 0.
      const int32_t limit = (f.BattleKind == 11 || f.BattleKind == 13 || f.BattleKind == 15) ? 15000 : 12000;
      const int32_t s = std::max(0, (limit - t) / 1000);
      if (f.HolyBeastDestroyed == 0)
        TopBanner(std::string(CountdownBanner(f.CountdownKind)) + std::to_string(s) + " 秒即将结束");
      else
        TopBanner("圣兽毁灭,总坛攻防战结束 " + std::to_string(s) + " 秒");
    }
  }
  if (watching && f.ResultCode == 0) {
    // On these maps the line just says that one is watching, without a hint on how to leave.
    if (MarkIn(MarksSceneMap(), 17011, 17090)) {
      TopBanner("观战");
    } else if (MarkIn(f.MouseX, 316, 452) && MarkIn(f.MouseY, 6, 21)) {
      BattleDraw().Picture(screen.Pictures.Get("Table5a"), "Table5a", 0, 0, 0, 0, 226, 22, 290, 1, 0, 0);
      BattleDraw().Text(1, 300, 5, " 点选滑鼠左键离开战场", 31);
    } else {
      TopBanner("  按<F11> 键结束观战 ");
    }
  }
}

// The information line comes second and so lies over the cell's frame and item name.
void DrawHoveredCellAndInfo(TBX& screen, TBX_Fight& f) {
  DrawHoveredCell(screen, f);
  DrawInfoLine(screen, f);
}

// ---- the talk panel ----

int32_t OwnFaceNumber() {
  if (OwnRole == nullptr) return 0;
  // The role's figure code is its face; the codes of the second sex start
  // after 127.
  return OwnRole->Figure - (OwnRole->Sex == 2 ? 127 : 0);
}

// Shows the current story line with face, name and text, in these battle kinds and only while a
// story is showing.
void DrawTalkPanel(TBX&, TBX_Fight& f) {
  const int32_t kind = f.BattleKind;
  if (!(kind == 3 || kind == 6 || kind == 9 || kind == 18 || kind == 32)) return;
  if (BattleScreen == nullptr || BattleScreen->StoryShowing == 0) return;
  // Limits the index to 64, so a story counter that has run further repeats that entry.
  const int32_t current = std::min<int32_t>(f.StoryCurrent, 64);
  const StoryLine& line = f.StoryLines[current];
  BattlePanelSink& s = BattlePanel();
  s.Picture("TalkWin1", 0, 0, 0, 0, 0, 460);
  const uint16_t speaker = line.SpeakerKindId;
  // Speakers 0 and 65535 skip the lookup and get index 0, which everything below treats as an
  // unknown NPC.
  const uint16_t npcIndex = speaker != 0 && speaker != 65535 ? FindNpcIndex(speaker) : 0;
  // A known NPC speaks under its own name (even on the line 50475, which
  // shows the own face); the player's kind and unknown speakers under the
  // own character's name.
  const bool ownName = npcIndex == 0 || speaker == 38520;
  std::string name = ownName ? std::string() : NpcTable[npcIndex].Name();
  if (npcIndex != 0 && line.TextId != 50475) {
    const NpcRecord& npc = NpcTable[npcIndex];
    if (speaker == 38520) {
      s.Portrait(0, f.Own().Figure, 60, 570);
    } else if (npc.Portrait() != 0) {
      s.Picture("f" + std::to_string(npc.Portrait()), 0, 0, 0, 0, 0, 400);
    } else {
      s.Portrait(1, npc.Figure(), 60, 570);
    }
  } else {
    s.Portrait(2, OwnFaceNumber(), 0, 400);
  }
  // If the map's characters are not there, the name stays empty and just the colon is shown.
  if (ownName && MapCharacters != nullptr) name = MapCharacters->OwnCharacter().GetName();
  s.Text(2, 220, 500, name + ":", 0xFFE0, 22);
  std::string text;
  if (MapEvents != nullptr) MapEvents->GetText(line.TextId, text);
  // The text starts 10 pixels further right per byte of the name, so a name of 6 bytes puts it at
  // 220 + 60 = 280.
  s.Text(2, 220 + 10 * static_cast<int32_t>(name.size()), 500, text, 0xFFE0, 22);
}
