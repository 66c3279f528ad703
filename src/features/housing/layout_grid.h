// The diamond cells of the home and headquarters layouts on the map: the
// battle field's grid placed by the layout's extent. Cell (A, B): A grows
// down and to the left, B down and to the right; its centre is
// (GridWidth div 2 + 48 (B - A) - 48, 16 (A + B) + 16 - GridHeight div 2).
#pragma once

#include <cstdint>

#include "battle/battle_grid.h"

class LayoutGrid {
 public:
  // The extent that places the grid on the map (pixels), 0 until the first
  // set-up of a home or headquarters map.
  int32_t GridWidth = 0;
  int32_t GridHeight = 0;
  void CellToPixel(int32_t a, int32_t b, int32_t& x, int32_t& y) const {
    CellToScreen(a, b, 0, 0, GridWidth, GridHeight, x, y);
  }
  // The cell holding a map point (never negative; no upper clamp).
  void PixelToCell(int32_t x, int32_t y, int32_t& a, int32_t& b) const {
    ScreenToCell(x, y, 0, 0, GridWidth, GridHeight, a, b);
  }
};
