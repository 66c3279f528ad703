/*
 * Decides which cells a command may be aimed at and which cells it then covers. CanTargetCell and
 * IsCellInArea share one course: find the fighter by table and slot, reduce the mode, try a plain
 * distance test, then for the art modes let the fighter's MoveStyle pick a shape. In those shapes
 * StyleBase is the reach and StyleBase2 the size around the aim. The shape cases can turn a false
 * result into true but never the reverse.
 */
#include "battle/rules/rules_ranges.h"

#include <cstdlib>

#include "battle/rules/rules_common.h"

namespace battle_rules {

namespace {

// Integer division drops the last digit, so 273 becomes 27, while 100 itself stays 100.
int32_t NormalMode(int32_t mode) { return mode > 100 ? mode / 10 : mode; }

bool IsRangedMode(int32_t m) {
  return m == 3 || m == 4 || m == 5 || m == 6 || m == 17 || m == 19 || m == 20 || m == 27;
}
bool IsArtMode(int32_t m) { return m == 3 || m == 27; }
// The modes whose first test is by distance (the plain attack and the other
// ranged commands; the art modes are decided by their shapes).
bool IsFirstTestMode(int32_t m) { return m == 2 || m == 4 || m == 5 || m == 6 || m == 17 || m == 19 || m == 20; }

// The fighter whose values a test reads: people for table 1, NPCs for 2 and,
// where allowed, 4.
Human* RangeFighter(TBX_Fight& f, int32_t table, int32_t slot, bool allowFour) {
  if (slot < 0 || slot >= TBX_Fight::SlotCount) return nullptr;
  if (table == 1) return &f.People[slot];
  if (table == 2 || (allowFour && table == 4)) return &f.Npcs[slot];
  return nullptr;
}

// True for the eight cells around the centre and false for the centre itself. A cell two rows away
// in the same column has dr = 2 and dc = 0, so it fails although the sum is 2.
bool NeighbourRule(int32_t r, int32_t c, int32_t cr, int32_t cc) {
  const int32_t dr = std::abs(r - cr), dc = std::abs(c - cc);
  return (dr == 1 || dc == 1) && dr + dc <= 2;
}

bool SharesLine(int32_t r, int32_t c, int32_t cr, int32_t cc) { return r == cr || c == cc; }

bool InSquare(int32_t r, int32_t c, int32_t cr, int32_t cc, int32_t half) {
  return std::abs(r - cr) <= half && std::abs(c - cc) <= half;
}

// Comparing the remainder with 0 also works for negative differences, where an odd one gives -1.
bool SameParity(int32_t r, int32_t c, int32_t ar, int32_t ac) { return ((r + c) - (ar + ac)) % 2 == 0; }

// The NPC neighbour rule of the art modes: any NPC but the owner proxy with
// an area size and a shape other than 4 and 5.
bool NpcGainsNeighbours(const Human& n, int32_t size, int32_t shape) {
  return n.Number != 38179 && size != 0 && shape != 4 && shape != 5;
}

}  // namespace

void CellCorner(const TBX_Fight& f, int32_t r, int32_t c, int32_t& x, int32_t& y) {
  x = f.FieldWidth / 2 - 96 + (c - r) * 48;
  y = -(f.FieldHeight / 2) + (c + r) * 16;
}

int32_t CellDistance(int32_t r1, int32_t c1, int32_t r2, int32_t c2) { return Distance(r1, c1, r2, c2); }

// Mode 2 has a fixed reach of 2 whatever the fighter's values; modes outside the ranged set give
// 0, which leaves at most the centre cell in a distance test.
int32_t ActionRange(TBX_Fight& f, int32_t table, int32_t mode, int32_t slot) {
  const Human* h = RangeFighter(f, table, slot, true);
  if (h == nullptr) return 0;
  const int32_t m = NormalMode(mode);
  if (m == 2) return 2;
  return IsRangedMode(m) ? h->StyleBase : 0;
}

int32_t ActionAreaSize(TBX_Fight& f, int32_t table, int32_t mode, int32_t slot) {
  const Human* h = RangeFighter(f, table, slot, false);
  if (h == nullptr) return 0;
  return IsRangedMode(NormalMode(mode)) ? h->StyleBase2 : 0;
}

// Row and column must move by the same amount with the same sign. The centre is left out because k
// starts at 1.
bool OnMainDiagonal(int32_t r, int32_t c, int32_t cr, int32_t cc, int32_t n) {
  const int32_t k = std::abs(r - cr);
  return r - cr == c - cc && k >= 1 && k <= n;
}

// The other diagonal is shorter: with n = 4 it reaches 4 / 2 + 1 = 3 cells, where OnMainDiagonal
// reaches 4.
bool OnCrossDiagonal(int32_t r, int32_t c, int32_t cr, int32_t cc, int32_t n) {
  const int32_t k = std::abs(r - cr);
  return r - cr == -(c - cc) && k >= 1 && k <= n / 2 + 1;
}

// Cell and aim must lie on the same row or column through the centre and on the same side of it.
// An aim off both lines gives no ray at all.
bool OnRayTowardAim(int32_t r, int32_t c, int32_t cr, int32_t cc, int32_t aimRow, int32_t aimColumn) {
  if (r == cr && c == cc) return false;
  if (r == cr && aimRow == cr) return (c > cc && aimColumn > cc) || (c < cc && aimColumn < cc);
  if (c == cc && aimColumn == cc) return (r > cr && aimRow > cr) || (r < cr && aimRow < cr);
  return false;
}

bool CanTargetCell(TBX_Fight& f, int32_t row, int32_t column, int32_t centreRow, int32_t centreColumn, int32_t mode,
                   int32_t table, int32_t slot) {
  Human* h = RangeFighter(f, table, slot, true);
  if (h == nullptr) return false;
  const int32_t m = NormalMode(mode);
  const int32_t g = ActionRange(f, table, m, slot);
  // An odd reach above 1 is made even, so that it equals twice the half width o: g = 5 gives hr =
  // 4 and o = 2. A reach of 1 stays 1, with o = 0.
  const int32_t hr = (g > 1 && g % 2 == 1) ? g - 1 : g;
  const int32_t o = g / 2;
  const int32_t d = CellDistance(row, column, centreRow, centreColumn);
  bool result = IsFirstTestMode(m) && d <= g;
  // With g = 2 and o = 1 this cuts the distance diamond down to the 3 by 3 block; the cell two
  // steps straight ahead passes the distance test but fails here.
  if (m == 2) result = result && InSquare(row, column, centreRow, centreColumn, o);
  if (!IsArtMode(m)) return result;
  const int32_t size = h->StyleBase2, shape = h->MoveStyle;
  if (table == 2 && NpcGainsNeighbours(*h, size, shape) && NeighbourRule(row, column, centreRow, centreColumn))
    result = true;
  const bool line = SharesLine(row, column, centreRow, centreColumn);
  switch (shape) {
    case 0: case 4: case 5: case 8: case 10: case 11: case 12:
      if (d <= g) result = true;
      break;
    case 1: case 2:
      if (d <= g && line) result = true;
      break;
    case 3:
      if ((line && d <= g) || OnMainDiagonal(row, column, centreRow, centreColumn, g)) result = true;
      break;
    case 6:
      // The outline of a square plus the cells next to the centre. For g = 5 the lines lie 2 cells
      // out, and d <= 4 ends them at the corners (2, 2). For g = 1 the lines run through the
      // centre and leave a cross of five cells.
      if (d <= hr && (row == centreRow - o || row == centreRow + o || column == centreColumn - o ||
                      column == centreColumn + o || NeighbourRule(row, column, centreRow, centreColumn)))
        result = true;
      break;
    case 7:
      // The same square filled. With g = 1 the square test is skipped, since o = 0 would leave
      // just the centre.
      if (d <= hr && (g == 1 || InSquare(row, column, centreRow, centreColumn, o))) result = true;
      break;
    case 9:
      if ((line && d <= g) || OnMainDiagonal(row, column, centreRow, centreColumn, g) ||
          OnCrossDiagonal(row, column, centreRow, centreColumn, g))
        result = true;
      break;
    default:
      break;
  }
  return result;
}

bool IsCellInArea(TBX_Fight& f, int32_t row, int32_t column, int32_t centreRow, int32_t centreColumn, int32_t aimRow,
                  int32_t aimColumn, int32_t mode, int32_t table, int32_t slot) {
  Human* h = RangeFighter(f, table, slot, false);
  if (h == nullptr) return false;
  const int32_t m = NormalMode(mode);
  const int32_t d = CellDistance(row, column, centreRow, centreColumn);
  const int32_t da = CellDistance(row, column, aimRow, aimColumn);
  bool result = IsFirstTestMode(m) && d <= ActionAreaSize(f, table, m, slot);
  // NPCs of these kinds also cover the cells less than 3 steps from their second position,
  // whatever the mode.
  if (table == 2 && h->Number >= 50001 && h->Number <= 50005 &&
      CellDistance(row, column, h->SecondRow, h->SecondColumn) < 3)
    result = true;
  if (!IsArtMode(m)) return result;
  const int32_t size = h->StyleBase2, shape = h->MoveStyle;
  if (table == 2 && NpcGainsNeighbours(*h, size, shape) && NeighbourRule(row, column, centreRow, centreColumn))
    result = true;
  const int32_t l = ActionRange(f, table, m, slot);
  const int32_t hr = (l > 1 && l % 2 == 1) ? l - 1 : l;
  const int32_t u = l / 2;
  const bool line = SharesLine(row, column, centreRow, centreColumn);
  switch (shape) {
    case 0:
      if (d <= l) result = true;
      break;
    case 1:
      if (d <= l && OnRayTowardAim(row, column, centreRow, centreColumn, aimRow, aimColumn)) result = true;
      break;
    case 2:
      if (d <= l && line) result = true;
      break;
    case 3:
      if ((line && d <= l) || OnMainDiagonal(row, column, centreRow, centreColumn, l)) result = true;
      break;
    case 4: case 5:
      // The cell must be within reach of the centre and within size of the aim, so the area is
      // clipped where it runs past the reach.
      if (d <= l && da <= size) result = true;
      break;
    case 6:
      if (d <= hr && (row == centreRow - u || row == centreRow + u || column == centreColumn - u ||
                      column == centreColumn + u || NeighbourRule(row, column, centreRow, centreColumn)))
        result = true;
      break;
    case 7:
      if (d <= hr && (l == 1 || InSquare(row, column, centreRow, centreColumn, u))) result = true;
      break;
    case 8: {
      // Size 0 covers the aim cell alone and any size from 1 up covers the 3 by 3 block around it.
      // The reach is not tested, unlike in case 4.
      const int32_t k = size < 2 ? size : 1;
      if (da <= 2 && InSquare(row, column, aimRow, aimColumn, k)) result = true;
      break;
    }
    case 9:
      if ((line && d <= l) || OnMainDiagonal(row, column, centreRow, centreColumn, l) ||
          OnCrossDiagonal(row, column, centreRow, centreColumn, l))
        result = true;
      break;
    case 10:
      // A diamond of radius 2 around the aim, 13 cells before the reach clips it.
      if (d <= l && da <= 2) result = true;
      break;
    case 11:
      // Equal parity inside the 3 by 3 block leaves the aim cell and its four diagonal neighbours.
      if (da <= 2 && InSquare(row, column, aimRow, aimColumn, 1) && SameParity(row, column, aimRow, aimColumn))
        result = true;
      break;
    case 12:
      // Equal parity inside the diamond leaves nine cells: the aim, its four diagonal neighbours
      // and the four cells two steps straight away, as far as the reach allows.
      if (d <= l && da <= 2 && SameParity(row, column, aimRow, aimColumn)) result = true;
      break;
    default:
      break;
  }
  return result;
}

}  // namespace battle_rules
