#include "battle/battle_grid.h"

#include <cmath>

void CellToScreen(int32_t r, int32_t c, int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t& x, int32_t& y) {
  x = vx + w / 2 - 48 + 48 * (c - r);
  y = vy - h / 2 + 16 + 16 * (c + r);
}

bool GridCellOnScreen(int32_t r, int32_t c, int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t extraRows,
                      int32_t screens) {
  const int64_t left = int64_t{vx} + w / 2 - 96 + 48 * (int64_t{c} - r);
  const int64_t top = int64_t{vy} - h / 2 + 16 * (int64_t{c} + r);
  return left >= -296 && left < 1000 && top >= -32 && top < int64_t{screens} * 600 + int64_t{extraRows} * 32;
}
