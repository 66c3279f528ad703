// The diamond cells of the home and headquarters layouts on the map: the
// battle field's grid placed by the layout's extent. Cell (A, B): A grows
// down and to the left, B down and to the right; its centre is
// (GridWidth div 2 + 48 (B - A) - 48, 16 (A + B) + 16 - GridHeight div 2).
// The grid runs 0..299 both ways; the occupancy bitmap says where characters
// may stand and where furniture or buildings may go.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "battle/battle_grid.h"

// A cell rectangle, all bounds inclusive: left = lowest A, top = lowest B,
// right = highest A, bottom = highest B.
struct CellRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class LayoutGrid {
 public:
  static constexpr int32_t GridCells = 300;
  // 38 column groups of 301 bytes: room for A 0..303 and B 0..300.
  static constexpr size_t BlockMapBytes = 11438;

  // The extent that places the grid on the map (pixels), 0 until the first
  // set-up of a home or headquarters map.
  int32_t GridWidth = 0;
  int32_t GridHeight = 0;
  // The map pixel at the screen's top-left corner while drawing or editing.
  int32_t ViewX = 0;
  int32_t ViewY = 0;
  // Where a new footprint may lie, and the area the rebuild frees.
  CellRect PlaceRect;
  CellRect FloorRect;
  // A set bit is a blocked cell; cell (A, B) is byte (A div 8) x 301 + B,
  // mask 0x80 >> (A mod 8). Everything blocked until the first set-up.
  std::array<uint8_t, BlockMapBytes> BlockMap;

  LayoutGrid() { BlockMap.fill(0xFF); }
  virtual ~LayoutGrid() = default;
  LayoutGrid(const LayoutGrid&) = default;
  LayoutGrid& operator=(const LayoutGrid&) = default;

  void CellToPixel(int32_t a, int32_t b, int32_t& x, int32_t& y) const {
    CellToScreen(a, b, 0, 0, GridWidth, GridHeight, x, y);
  }
  // The cell holding a map point (never negative; no upper clamp).
  void PixelToCell(int32_t x, int32_t y, int32_t& a, int32_t& b) const {
    ScreenToCell(x, y, 0, 0, GridWidth, GridHeight, a, b);
  }
  // The centre of the cell holding a map point.
  void SnapToCell(int32_t x, int32_t y, int32_t& sx, int32_t& sy) const {
    int32_t a = 0, b = 0;
    PixelToCell(x, y, a, b);
    CellToPixel(a, b, sx, sy);
  }
  // The cell under a screen point for the current view origin.
  void ScreenPointToCell(int32_t x, int32_t y, int32_t& a, int32_t& b) const { PixelToCell(x + ViewX, y + ViewY, a, b); }
  // The cell under the screen's top-left corner for a view origin.
  void TopLeftCell(int32_t viewX, int32_t viewY, int32_t& a, int32_t& b) const { PixelToCell(viewX, viewY, a, b); }

  static bool InGrid(int32_t a, int32_t b) { return a >= 0 && a < GridCells && b >= 0 && b < GridCells; }
  static size_t BlockByte(int32_t a, int32_t b) { return static_cast<size_t>((a / 8) * 301 + b); }
  static uint8_t BlockMask(int32_t a) { return static_cast<uint8_t>(0x80u >> (a % 8)); }
  // Outside the grid counts as blocked.
  bool IsCellBlocked(int32_t a, int32_t b) const {
    return !InGrid(a, b) || (BlockMap[BlockByte(a, b)] & BlockMask(a)) != 0;
  }
  bool IsBlockedAt(int32_t x, int32_t y) const {
    int32_t a = 0, b = 0;
    PixelToCell(x, y, a, b);
    return IsCellBlocked(a, b);
  }
  // Flag 1 blocks the cell, any other value frees it; cells outside the grid
  // are ignored.
  void SetCellBlocked(int32_t a, int32_t b, int32_t flag) {
    if (!InGrid(a, b)) return;
    if (flag == 1)
      BlockMap[BlockByte(a, b)] |= BlockMask(a);
    else
      BlockMap[BlockByte(a, b)] &= static_cast<uint8_t>(~BlockMask(a));
  }
  void BlockAll() { BlockMap.fill(0xFF); }
  // Sets (flag 1) or frees every cell of A a1..a2 x B b1..b2.
  void SetCellRange(int32_t a1, int32_t a2, int32_t b1, int32_t b2, int32_t flag) {
    for (int32_t a = a1; a <= a2; ++a)
      for (int32_t b = b1; b <= b2; ++b) SetCellBlocked(a, b, flag);
  }
  void FreeRect(const CellRect& r) { SetCellRange(r.Left, r.Right, r.Top, r.Bottom, 0); }
  // Blocks the footprint that ends at the anchor (the corner with the highest
  // A and B).
  void BlockFootprint(int32_t anchorA, int32_t anchorB, int32_t extentA, int32_t extentB) {
    SetCellRange(anchorA - extentA + 1, anchorA, anchorB - extentB + 1, anchorB, 1);
  }

  // The fixed cells of the altar maps 9606..9613 (nothing on other maps):
  // the runs of floor freed, then the fixed obstacles set.
  void ApplyFixedCells(int32_t map);
  // The cells the altar maps free (and set) while no fight exists.
  void ApplyPeaceCells(int32_t map);

  // The editing input of the headquarters and home editors, as the window
  // manager hands it over: the mouse followed, the view moved by direction
  // (1 up, 2 down, 3 left, 4 right), the selected object placed at a press
  // in editing mode (the placed flag marked), and the drag and release flags
  // of a release. Placing and dragging themselves grow with the editors.
  uint8_t Editing = 0;
  uint8_t PlacedFlag = 0;
  uint8_t Dragging = 0;
  uint8_t Released = 0;
  int32_t MouseX = 0, MouseY = 0;
  int32_t LastMove = 0;
  int32_t PlaceX = 0, PlaceY = 0;
  void SetMousePos(int32_t x, int32_t y) {
    MouseX = x;
    MouseY = y;
  }
  // The editor view one step (the home engine moves its view too).
  virtual void ScrollBy(int32_t direction) { LastMove = direction; }
  void PlaceSelected(int32_t x, int32_t y) {
    PlaceX = x;
    PlaceY = y;
    PlacedFlag = 1;
  }
};
