#include "battle/battle_grid.h"

#include <cmath>

void CellToScreen(int32_t r, int32_t c, int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t& x, int32_t& y) {
  x = vx + w / 2 - 48 + 48 * (c - r);
  y = vy - h / 2 + 16 + 16 * (c + r);
}

bool CellContainsPoint(int32_t r, int32_t c, int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t w, int32_t h) {
  const int64_t left = int64_t{vx} + w / 2 - 96 + 48 * (int64_t{c} - r);
  const int64_t top = int64_t{vy} - h / 2 + 16 * (int64_t{c} + r);
  if (!(left < x && x < left + 96 && top < y && y < top + 32)) return false;
  const double dx = static_cast<double>(x - left), dy = static_cast<double>(y - top);
  const double s = dx * 0.333 + dy;
  return 16 < s && s < 48 && 3 * dy - 48 < dx && dx < 3 * dy + 48;
}

void ScreenToCell(int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t& r, int32_t& c) {
  // Nearest integers, halves to the even one (the default rounding mode).
  const double cc = std::nearbyint(y / 32.0 + x / 96.0 - vy / 32.0 - w / 192.0 + 3.0 * h / 192.0 - vx / 96.0);
  const double rr = std::nearbyint(y / 16.0 - vy / 16.0 + h / 32.0 - cc - 1);
  const int32_t c0 = static_cast<int32_t>(cc), r0 = static_cast<int32_t>(rr);
  r = r0;
  c = c0;
  if (!CellContainsPoint(r0, c0, x, y, vx, vy, w, h)) {
    static constexpr int32_t kTries[8][2] = {{-1, 0}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {1, 0}, {0, 1}};
    for (const auto& t : kTries)
      if (CellContainsPoint(r0 + t[0], c0 + t[1], x, y, vx, vy, w, h)) {
        r = r0 + t[0];
        c = c0 + t[1];
        break;
      }
  }
  if (r < 0) r = 0;
  if (c < 0) c = 0;
}

bool GridCellOnScreen(int32_t r, int32_t c, int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t extraRows,
                      int32_t screens) {
  const int64_t left = int64_t{vx} + w / 2 - 96 + 48 * (int64_t{c} - r);
  const int64_t top = int64_t{vy} - h / 2 + 16 * (int64_t{c} + r);
  return left >= -296 && left < 1000 && top >= -32 && top < int64_t{screens} * 600 + int64_t{extraRows} * 32;
}
