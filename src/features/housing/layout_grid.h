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
  void FollowMouse(int32_t x, int32_t y) {
    MouseX = x;
    MouseY = y;
  }
  void MoveBy(int32_t direction) { LastMove = direction; }
  void PlaceSelected(int32_t x, int32_t y) {
    PlaceX = x;
    PlaceY = y;
    PlacedFlag = 1;
  }
};
