// The diamond grid of the battle field, shared by the home and headquarters
// layouts: cell (r, c) has its bounding box's top-left corner at
// (vx + W div 2 - 96 + 48 (c - r), vy - H div 2 + 16 (c + r)) for the view
// offset (vx, vy) and the field's width W and height H; its diamond is 96 x
// 32 pixels. All values are 32-bit signed; div truncates toward zero.
#pragma once

#include <cstdint>

// The centre of cell (r, c).
void CellToScreen(int32_t r, int32_t c, int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t& x, int32_t& y);
// Whether (x, y) lies strictly inside the diamond of cell (r, c).
bool CellContainsPoint(int32_t r, int32_t c, int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t w, int32_t h);
// The cell under (x, y): the nearest by the centre formula, or the first of
// its neighbours whose diamond holds the point; never negative.
void ScreenToCell(int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t& r, int32_t& c);
// Whether the corner of cell (r, c) lies where a drawing of it can reach the
// screen: -296 <= left < 1000 and -32 <= top < screens x 600 + extraRows x 32.
bool GridCellOnScreen(int32_t r, int32_t c, int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t extraRows,
                      int32_t screens);
