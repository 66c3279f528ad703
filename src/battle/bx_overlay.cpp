// The battlefield's layers besides fighters and objects: the large gate of
// battle kind 4, the objects on grid cells, the remains of fallen fighters,
// the items lying on cells, the fixed sprites of special battles, the timed
// area effects and the cell decorations and kill-count line of the contest
// battles. The draw pass runs each once per frame at its place; all of them
// draw through the battle draw sink.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "battle/bx.h"
#include "battle/bx_draw_layers.h"
#include "battle/bx_fight.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_overlay.h"
#include "battle/bx_pictures.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "res/item_table.h"

namespace {

// Text colours in 16-bit 5-6-5 form: yellow is full red and green, red is the top five bits alone.
constexpr int32_t kOverlayYellow = 0xFFE0;
constexpr int32_t kOverlayRed = 0xF800;

// Answers 0 while there are no map characters; the map tests in this file compare with 17128 and
// 17129, so nothing tied to a map is drawn then.
int32_t OverlayOwnMap() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }

// Rows and columns of the battle grid (the field's cells exist there).
bool OverlayCellInGrid(int32_t row, int32_t column) {
  return row >= 0 && column >= 0 && row < BattleGrids::Size && column < BattleGrids::Size;
}

bool OverlayInWalkGrid(TBX_Fight& f, int32_t row, int32_t column) {
  // The bounds test comes first so that the walk grid is not read with a row or column outside it.
  return OverlayCellInGrid(row, column) && std::as_const(f).Walk(row, column).Walkable != 0;
}

// Writes the cell's screen position back into the cell and answers it.
FieldGridCell& OverlayRefreshCell(TBX_Fight& f, int32_t row, int32_t column) {
  FieldGridCell& cell = f.Cell(row, column);
  // The field position is fixed and the view offset moves with scrolling: FieldX 1000 with ViewX
  // -600 puts the cell at 400. CellOnScreen and several layers read the stored result, so a layer
  // that needs the current view calls this before them.
  cell.CellX = cell.FieldX + f.ViewX;
  cell.CellY = cell.FieldY + f.ViewY;
  return cell;
}

// The last index to visit, not a count, which is why the loops run with <=. An extent larger than
// the grid is cut to the grid's last row and column.
int32_t OverlayGridLast(const TBX_Fight& f) { return std::min<int32_t>(f.GridExtent, BattleGrids::Size - 1); }

void OverlaySprite(int32_t x, int32_t y, int32_t id) { BattleDraw().Sprite(false, x, y, 0, 0, 1, 0, 3, id); }

void OverlayCellPicture(TBX& screen, const char* name, int32_t row, int32_t column, int32_t ox, int32_t oy, int32_t w,
                 int32_t h, int32_t x, int32_t y) {
  TMyImage* picture = screen.Pictures.Get(name);
  // Without its picture the piece is left out for this frame and the rest of the layer still
  // draws.
  if (picture == nullptr) return;
  BattleDraw().Picture(picture, name, row, column, ox, oy, w, h, x, y, 0, 0);
}

// One fallen fighter's remains at a cell's screen point, chosen by the
// remains kind; the key and the fight's seed fix the random choice, so the
// same fighter always leaves the same bones.
void DrawRemainsAt(TBX& screen, const TBX_Fight& f, int32_t kind, int32_t key, int32_t x, int32_t y) {
  // Ox and Width cut one piece out of the "aBone" sheet; Dx and Dy move it from the cell's screen
  // point. Kind 4, for example, takes the columns from 110 up to 193.
  struct Piece {
    int32_t Kind, Ox, Width, Dx, Dy;
  };
  static constexpr Piece kBones[] = {
      {1, 0, 60, 14, -17}, {3, 57, 54, 17, -19}, {4, 110, 83, 2, -13}, {5, 195, 72, 2, -13}, {6, 266, 132, -18, -13}};
  if (kind == 0) {
    // The table value 0..3 picks one of four pictures in the sheet's first row.
    OverlayCellPicture(screen, "bone", 0, f.RandomFromTable(key, 4), 0, 0, 160, 72, x - 46, y - 17);
    return;
  }
  if (kind == 7 || kind == 8) {
    OverlayCellPicture(screen, "Bk916", 0, 0, 0, 0, 105, 56, x - 6, y - 12);
    return;
  }
  // Here the random value 0 or 1 picks the sheet row, while the kind picks the piece within it. A
  // kind that is not in the table, such as 2, draws nothing.
  for (const Piece& p : kBones)
    if (p.Kind == kind) {
      OverlayCellPicture(screen, "aBone", f.RandomFromTable(key, 2), 0, p.Ox, 0, p.Width, 68, x + p.Dx, y + p.Dy);
      return;
    }
}

// The icon of an item at a cell, and its name in yellow under it.
void OverlayItemIcon(const FieldGridCell& cell, uint16_t item, int32_t value, int32_t dy = -6) {
  BattleDraw().ItemIcon(cell.CellX + 29, cell.CellY + dy, item, value);
}

void OverlayItemText(const FieldGridCell& cell, const std::string& name) {
  // Centres the text on CellX + 48, counting 8 pixels for each byte of the name and so 4 for half
  // of it: an 8-byte name starts at CellX + 16.
  BattleDraw().Text(1, cell.CellX - 4 * static_cast<int32_t>(name.size()) + 48, cell.CellY, name, kOverlayYellow);
}

std::string OverlayItemName(uint16_t item) { return ItemTable[ItemIndexOfId(item)].Name(); }

void DrawTallyAndSmallCells(TBX_Fight& f) {
  // Only the tally cell and the contest cells can show an item in these battles, so they are
  // visited directly instead of scanning the grid. Each one gets its position refreshed here, and
  // one outside the walk grid is passed over.
  const auto icon = [&f](int32_t row, int32_t column) {
    if (!OverlayInWalkGrid(f, row, column)) return;
    FieldGridCell& cell = OverlayRefreshCell(f, row, column);
    if (cell.CellItem != 0) OverlayItemIcon(cell, cell.CellItem, cell.CellItem2);
  };
  icon(f.TallyRow, f.TallyColumn);
  for (const ContestCell& c : f.ContestCells) icon(c.Row, c.Column);
}

void DrawKind13Items(TBX_Fight& f) {
  // Drawing starts with entry 1; entry 0 is not shown. An entry with item id 0 counts as empty.
  for (size_t i = 1; i < f.FieldItems.size(); ++i) {
    const TBX_Fight::FieldItemEntry& e = f.FieldItems[i];
    if (e.ItemId == 0 || !OverlayCellInGrid(e.Row, e.Column)) continue;
    // The position is used as stored, without a refresh, so it is as current as the last pass that
    // wrote it.
    const FieldGridCell& cell = f.Cell(e.Row, e.Column);
    OverlayItemIcon(cell, e.ItemId, 0, -5);
    if (f.CtrlHeld != 0) OverlayItemText(cell, OverlayItemName(e.ItemId));
  }
}

void DrawBombBoard(TBX_Fight& f) {
  if (OwnRole == nullptr) return;
  // Indexed by the power-up code. The 0 in front only fills place 0, which the range test below
  // keeps out.
  static constexpr uint16_t kPowerUps[10] = {0, 28055, 28056, 28059, 28060, 28042, 28043, 28036, 26022, 58027};
  for (int32_t r = 0; r <= OverlayGridLast(f); ++r)
    for (int32_t c = 0; c <= OverlayGridLast(f); ++c) {
      if (!OverlayInWalkGrid(f, r, c)) continue;
      const FieldGridCell& cell = f.Cell(r, c);
      const uint8_t bomb = OwnRole->BombCode(r, c);
      uint16_t bombItem = 0;
      const char* bombName = nullptr;
      // Code 4 has an icon but no name, so holding Ctrl adds no text to it. Codes not listed leave
      // bombItem at 0 and draw nothing.
      switch (bomb) {
        case 4: bombItem = 58028; break;
        case 5: bombItem = 58029, bombName = "特制炸弹"; break;
        case 6: bombItem = 58030, bombName = "疯狂炸弹"; break;
        case 7: bombItem = 58031, bombName = "遥控炸弹"; break;
        case 9: bombItem = 58027, bombName = "普通炸弹"; break;
        default: break;
      }
      if (bombItem != 0) {
        OverlayItemIcon(cell, bombItem, 0);
        if (f.CtrlHeld != 0 && bombName != nullptr) OverlayItemText(cell, bombName);
      }
      // Read apart from the bomb code: a cell that has both gets the power-up icon after the
      // bomb's, at the same point.
      const uint8_t power = OwnRole->PowerUpCode(r, c);
      if (power >= 1 && power <= 9) {
        OverlayItemIcon(cell, kPowerUps[power], 0);
        // Code 9 takes the fixed label that bomb code 9 uses as well; the other codes take their
        // name from the item table.
        if (f.CtrlHeld != 0) OverlayItemText(cell, power == 9 ? std::string("普通炸弹") : OverlayItemName(kPowerUps[power]));
      }
    }
}

void DrawShownGridItems(TBX_Fight& f) {
  const bool markerItems = f.BattleKind == 14 && f.BattleNumber == 1736603;
  const int32_t ownCamp = f.Own().Camp;
  for (int32_t r = 0; r <= OverlayGridLast(f); ++r)
    for (int32_t c = 0; c <= OverlayGridLast(f); ++c) {
      if (!OverlayInWalkGrid(f, r, c)) continue;
      const FieldGridCell& cell = f.Cell(r, c);
      if (!f.CellOnScreen(r, c)) continue;
      // For items 58027 to 58030 CellItem2 is compared with the own camp, and on a mismatch the
      // item is not drawn. A player thus sees the bombs of the own camp only, while other items
      // show for both sides.
      const bool bomb = cell.CellItem >= 58027 && cell.CellItem <= 58030;
      if (cell.CellItem != 0 && !bomb) OverlayItemIcon(cell, cell.CellItem, cell.CellItem2);
      else if (bomb && cell.CellItem2 == ownCamp) OverlayItemIcon(cell, cell.CellItem, cell.CellItem2, 0);
      // The marker items of battle 1736603 lie apart from the cell's own
      // item.
      if (markerItems) {
        // List 2 in this call is MarkerLists[1], and the column goes before the row. A negative
        // answer means that the cell has no marker.
        const int32_t at = FindMarker(f, 2, c, r);
        if (at >= 0 && f.MarkerLists[1][at].InUse != 0)
          OverlayItemIcon(cell, static_cast<uint16_t>(f.MarkerLists[1][at].Id), 0);
      }
    }
}

// The pairs are column first, then row, the reverse of the (row, column) order used by most calls
// here. Swapping them would move a decoration to another cell without any error.
bool OverlayInCells(int32_t c, int32_t r, std::initializer_list<std::pair<int32_t, int32_t>> cells) {
  return std::any_of(cells.begin(), cells.end(), [c, r](const auto& p) { return p.first == c && p.second == r; });
}

}  // namespace

void DrawGatePicture(TBX& screen, TBX_Fight& f) {
  if (f.BattleKind != 4 || f.GateValue != 2) return;
  // Each side has its own picture and its own offset from the view. With a side other than 0 or 1
  // the name stays null and no gate is drawn.
  const char* name = f.GateSide == 0 ? "B10200" : (f.GateSide == 1 ? "B11200" : nullptr);
  if (name == nullptr) return;
  const int32_t x = f.GateSide == 0 ? f.ViewX + 527 : f.ViewX - 3;
  const int32_t y = f.GateSide == 0 ? f.ViewY + 98 : f.ViewY + 99;
  BattleDraw().Picture(screen.Pictures.Get(name), name, 0, 0, 0, 0, 0, 0, x, y, 0, 0);
}

void DrawCellObjects(TBX& screen, TBX_Fight& f) {
  // A test character can hide these objects by holding Ctrl.
  if (f.CtrlHeld != 0 && OwnIsTestCharacter()) return;
  if (f.BattleKind != 4 && f.BattleKind != 9) return;
  for (int32_t r = 0; r <= OverlayGridLast(f); ++r)
    for (int32_t c = 0; c <= OverlayGridLast(f); ++c) {
      if (!OverlayInWalkGrid(f, r, c)) continue;
      const FieldGridCell& cell = f.Cell(r, c);
      const int32_t x = cell.CellX, y = cell.CellY, frame = cell.GroundVariant;
      // GroundVariant picks the frame across the "Obj0" sheet and the ground kind picks the strip
      // down it: kind 1 starts at 0, kind 9 at 150 and kind 3 at 250 or 450.
      switch (cell.GroundKind) {
        case 1: OverlayCellPicture(screen, "Obj0", 0, frame, 0, 0, 100, 50, x, y - 26); break;
        case 3:
          // Style 3 has its own strip; styles 0, 1, 2 and 4 share the one at 250, and a style
          // outside 0..4 draws nothing.
          if (f.ObjectStyle == 3)
            OverlayCellPicture(screen, "Obj0", 0, frame, 0, 450, 100, 100, x - 3, y - 43);
          else if (f.ObjectStyle >= 0 && f.ObjectStyle <= 4)
            OverlayCellPicture(screen, "Obj0", 0, frame, 0, 250, 100, 100, x - 3, y - 43);
          break;
        case 9: OverlayCellPicture(screen, "Obj0", 0, frame, 0, 150, 150, 100, x - 25, y - 38); break;
        default: break;  // type 2 stands in the draw list
      }
    }
}

void DrawRemains(TBX& screen, TBX_Fight& f) {
  for (int32_t i = 0; i < f.FighterLimit && i < 2 * TBX_Fight::SlotCount; ++i) {
    const Human& h = f.DrawTable[i];
    // Shape unit 2 leaves no remains. The other units are handed on as the remains kind.
    if (h.InUse == 0 || h.Down == 0 || h.NotDrawn != 0 || h.NpcShapeUnit == 2) continue;
    if (!OverlayCellInGrid(h.Row, h.Column)) continue;
    const FieldGridCell& cell = f.Cell(h.Row, h.Column);
    // The key is built from values that stay put while the fighter lies there, so the picture does
    // not change from frame to frame: column 50, row 61 and direction 3 give 114.
    DrawRemainsAt(screen, f, h.NpcShapeUnit, (h.Column + h.Row + h.Direction) % 256, cell.CellX, cell.CellY);
  }
  for (const auto& t : f.Trail) {
    // A trail entry holds column, row, remains kind and random key, in that order. Column and row
    // both 0 mark an empty entry, so nothing can be shown for cell (0, 0).
    if ((t[0] == 0 && t[1] == 0) || !OverlayCellInGrid(t[1], t[0])) continue;
    const FieldGridCell& cell = f.Cell(t[1], t[0]);
    DrawRemainsAt(screen, f, t[2], t[3], cell.CellX, cell.CellY);
  }
}

void DrawGroundItems(TBX&, TBX_Fight& f) {
  switch (f.BattleKind) {
    case 5:
    case 7: DrawTallyAndSmallCells(f); break;
    case 13: DrawKind13Items(f); break;
    case 15: DrawBombBoard(f); break;
    default:
      // The flag counts only for battle kinds without an item layer of their own; kinds 5, 7, 13
      // and 15 draw theirs whatever it says.
      if (f.GridItemsShown != 0) DrawShownGridItems(f);
      break;
  }
}

void DrawCellSprites(TBX&, TBX_Fight& f) {
  const int32_t map = OverlayOwnMap();
  for (int32_t r = 0; r <= OverlayGridLast(f); ++r)
    for (int32_t c = 0; c <= OverlayGridLast(f); ++c) {
      if (!OverlayInWalkGrid(f, r, c)) continue;
      // The refresh stands before the battle kind test on purpose of order: in every kind this
      // pass stores the current position of the walkable cells, which layers such as DrawBombBoard
      // read without refreshing. Moving the kind test above it would end that.
      const FieldGridCell& cell = OverlayRefreshCell(f, r, c);
      if (f.BattleKind != 19 || !f.CellOnScreen(r, c)) continue;
      // One line of posts for each of the two maps. The second line, at column 76 or 73, comes
      // from CellOverlaySprite with sprite 10763.
      const bool post = (map == 17128 && c == 50 && r >= 38 && r <= 41) || (map == 17129 && c == 51 && r >= 70 && r <= 74);
      if (post) OverlaySprite(cell.CellX + 40, cell.CellY + 24, 10762);
    }
}

void DrawCellEffects(TBX&, TBX_Fight& f) {
  for (int32_t r = 0; r <= OverlayGridLast(f); ++r)
    for (int32_t c = 0; c <= OverlayGridLast(f); ++c) {
      CellEffect& e = f.Effect(r, c);
      if (e.EffectOn == 0) continue;
      // The age counts drawn frames, not time. An effect that starts at age 0 is drawn in 101
      // passes and switched off in the next one, so its length depends on the frame rate.
      if (e.EffectAge > 100) {
        // An expired effect ends; the rest of its row waits for the next frame.
        e.EffectOn = 0;
        e.EffectAge = 0;
        break;
      }
      ++e.EffectAge;
      DrawEffectArea(f, e.EffectKind, r, c);
    }
}

void DrawEffectArea(TBX_Fight& f, int32_t kind, int32_t row, int32_t column) {
  int32_t radius = 0;
  switch (kind) {
    case 5: radius = 7; break;
    case 6: radius = 8; break;
    case 7:
    case 9: radius = 4; break;
    default: return;
  }
  const auto mark = [&f](int32_t r, int32_t c) {
    // The test against 90 is the tighter one for rows, so rows 0 to 89 and columns 0 to 150
    // remain. It also lets callers pass cells beyond the edge.
    if (r < 0 || c < 0 || r > 150 || c > 150 || r >= 90) return;
    if (!f.CellOnScreen(r, c) || std::as_const(f).Walk(r, c).Walkable == 0) return;
    const FieldGridCell& cell = f.Cell(r, c);
    OverlaySprite(cell.FieldX + f.ViewX + 50, cell.FieldY + f.ViewY + 50, 42007);
  };
  // The basic shape is a cross: kind 7 at (40, 50) marks rows 36 to 44 of column 50 and columns 46
  // to 54 of row 40.
  for (int32_t r = row - radius; r <= row + radius; ++r) mark(r, column);
  for (int32_t c = column - radius; c <= column + radius; ++c) mark(row, c);
  if (kind != 6) return;
  // Kind 6 also fills the space between the arms to a diamond. Cells with dr or dc of 0 are
  // skipped because the arms have marked them.
  for (int32_t dr = -8; dr <= 8; ++dr)
    for (int32_t dc = -8; dc <= 8; ++dc) {
      if (dr == 0 || dc == 0) continue;
      // The quarter toward higher rows and columns is one step smaller: (-4, 4) with sum 8 is
      // inside, (4, 4) is not, (3, 4) is.
      const bool inside = (dr < 0 || dc < 0) ? std::abs(dr) + std::abs(dc) <= 8 : dr + dc <= 7;
      if (inside) mark(row + dr, column + dc);
    }
}

int32_t CellOverlaySprite(int32_t kind, int32_t column, int32_t number, int32_t row) {
  const int32_t c = column, r = row;
  // Each battle kind has its own lists, tried from top to bottom with the first hit deciding. A
  // kind with a battle number other than the one tested falls through to the final 0.
  if (kind == 13 && number >= 9601 && number <= 9603) {
    if (OverlayInCells(c, r, {{84, 75}, {82, 75}, {84, 77}})) return 41130;
    if (OverlayInCells(c, r, {{57, 27}, {58, 48}})) return 41128;
    if (OverlayInCells(c, r, {{52, 73}, {57, 75}, {54, 62}, {57, 67}, {55, 68}, {54, 30}, {51, 30}, {54, 36}, {55, 39},
                       {52, 40}, {51, 73}, {77, 36}, {72, 33}, {69, 26}, {66, 20}, {72, 58}, {78, 33}, {76, 41},
                       {80, 43}, {57, 51}, {54, 51}, {58, 58}, {49, 53}, {49, 48}, {51, 43}, {45, 83}, {48, 88},
                       {55, 88}, {72, 85}, {69, 90}, {83, 59}, {83, 51}, {51, 20}, {83, 71}}))
      return 41133;
    return 0;
  }
  if (kind == 14 && number == 1713400) {
    if (OverlayInCells(c, r, {{63, 81}, {51, 84}, {51, 53}, {51, 67}, {61, 27}})) return 41146;
    if (OverlayInCells(c, r, {{49, 27}, {64, 38}, {65, 48}, {66, 78}})) return 41145;
    if (OverlayInCells(c, r, {{53, 24}, {57, 23}, {75, 46}, {66, 51}, {50, 60}, {53, 81}, {71, 83}, {78, 88}, {68, 63},
                       {72, 53}, {66, 40}, {62, 30}, {76, 30}, {54, 39}}))
      return 41133;
    return 0;
  }
  if (kind == 19) {
    const int32_t map = OverlayOwnMap();
    if ((map == 17128 && c == 76 && r >= 37 && r <= 41) || (map == 17129 && c == 73 && r >= 70 && r <= 74))
      return 10763;
    return 0;
  }
  if (kind == 20) {
    if (c == 73 && r == 90) return 41131;
    if (r == 61 && c >= 63 && c <= 67) return 41130;
    if (OverlayInCells(c, r, {{51, 33}, {65, 42}, {66, 42}, {53, 53}, {60, 79}, {49, 65}, {50, 65}, {51, 65}})) return 41129;
    if (OverlayInCells(c, r, {{55, 77}, {60, 29}})) return 41087;
    if (OverlayInCells(c, r, {{70, 32}, {55, 31}, {52, 58}, {62, 75}, {76, 65}, {55, 28}, {68, 77}, {72, 66}, {54, 46},
                       {56, 43}, {54, 80}, {53, 82}, {74, 80}, {74, 74}, {80, 55}, {80, 53}, {80, 51}, {80, 49},
                       {54, 43}, {54, 49}}))
      return 41133;
    return 0;
  }
  return 0;
}

namespace {

constexpr int32_t kEventMarksX = 290;

// The event fight's marks: each cell tag's number on its cell, the poison
// countdown and the stage of each staged boss under the top line.
void DrawEventFightMarks(TBX_Fight& f) {
  const int32_t last = OverlayGridLast(f);
  for (const TBX_Fight::CellTag& t : f.CellTags) {
    // Row and column are compared with the last index in use as well, since a tag may lie within
    // the grid but beyond this field's extent.
    if (t.Value == 0 || t.Row > last || t.Column > last || !OverlayInWalkGrid(f, t.Row, t.Column)) continue;
    const FieldGridCell& cell = OverlayRefreshCell(f, t.Row, t.Column);
    if (!f.CellOnScreen(t.Row, t.Column)) continue;
    BattleDraw().Text(1, cell.CellX + 40, cell.CellY + 10, std::to_string(t.Value), kOverlayYellow);
  }
  // Right of the message log and above the field's name board: the log's
  // notice line (its top left) would write the poisoning's own notice over
  // the countdown.
  int32_t y = 20;
  if (f.PoisonTimer) {
    BattleDraw().Text(1, kEventMarksX, y, "『 中毒倒数 』:" + f.PoisonTimer->Text, kOverlayRed);
    y += 20;
  }
  for (size_t k = 0; k < f.BossStages.size(); ++k) {
    // A boss at stage 0 takes no line but keeps its number. With the countdown running and bosses
    // 1 and 3 staged, the lines stand at 20, 40 and 60 and the last still reads 3.
    if (f.BossStages[k] == 0) continue;
    BattleDraw().Text(1, kEventMarksX, y,
                      "『 首领" + std::to_string(k + 1) + " 』:第" + std::to_string(f.BossStages[k]) + "阶段",
                      kOverlayYellow);
    y += 20;
  }
}

}  // namespace

void DrawCellOverlays(TBX& screen, TBX_Fight& f) {
  const int32_t kind = f.BattleKind;
  for (int32_t r = 0; r <= OverlayGridLast(f); ++r)
    for (int32_t c = 0; c <= OverlayGridLast(f); ++c) {
      if (!OverlayInWalkGrid(f, r, c)) continue;
      const FieldGridCell& cell = OverlayRefreshCell(f, r, c);
      // Must follow the refresh above, which stores the position this test reads.
      if (!f.CellOnScreen(r, c)) continue;
      if (kind == 13 || kind == 14 || kind == 20) {
        if (const int32_t id = CellOverlaySprite(kind, c, f.BattleNumber, r); id != 0)
          OverlaySprite(cell.CellX + 40, cell.CellY + 15, id);
      } else if (kind == 15) {
        // One sprite on every sixth column of row 89: 46, 52, 58, 64, 70, 76 and 82.
        if (r == 89 && c >= 46 && c <= 82 && (c - 46) % 6 == 0) OverlaySprite(cell.CellX + 40, cell.CellY + 15, 41131);
      } else if (kind == 19) {
        if (const int32_t id = CellOverlaySprite(kind, c, f.BattleNumber, r); id != 0)
          OverlaySprite(cell.CellX + 40, cell.CellY + 24, id);
      }
    }
  // Drawn once after the cell loop, so it lies over the decorations. Each contest has its own
  // counter: 0 for battles 9601 to 9603 of kind 13, 1 for kind 15 and 2 for kind 26, whose line
  // sits 10 lower.
  if (OwnRole != nullptr) {
    const auto line = [](int32_t y, uint16_t count) {
      BattleDraw().Text(1, 60, y, "『 累计人斩值 』:" + std::to_string(count), kOverlayYellow);
    };
    if (kind == 13 && f.BattleNumber >= 9601 && f.BattleNumber <= 9603) line(40, OwnRole->ContestKillCounts[0]);
    else if (kind == 15) line(40, OwnRole->ContestKillCounts[1]);
    else if (kind == 26) line(50, OwnRole->ContestKillCounts[2]);
  }
  // Called for every battle kind; the tags, timer and stages themselves decide whether anything
  // appears.
  DrawEventFightMarks(f);
  screen.DrawSnakeShow();
}
