// The diamond grid of the battle field, shared by the home and headquarters
// layouts: cell (r, c) has its bounding box's top-left corner at
// (vx + W div 2 - 96 + 48 (c - r), vy - H div 2 + 16 (c + r)) for the view
// offset (vx, vy) and the field's width W and height H; its diamond is 96 x
// 32 pixels. All values are 32-bit signed; div truncates toward zero.
#pragma once

#include <cmath>
#include <cstdint>

// The centre of cell (r, c).
void CellToScreen(int32_t r, int32_t c, int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t& x, int32_t& y);
// Whether (x, y) lies strictly inside the diamond of cell (r, c).
inline bool CellContainsPoint(int32_t r, int32_t c, int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t w,
                              int32_t h);
// The cell under (x, y): the nearest by the centre formula, or the first of
// its neighbours whose diamond holds the point; never negative. Inline: a
// straight-line test probes hundreds of points with one view.
inline void ScreenToCell(int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t& r, int32_t& c);
// Whether the corner of cell (r, c) lies where a drawing of it can reach the
// screen: -296 <= left < 1000 and -32 <= top < screens x 600 + extraRows x 32.
bool GridCellOnScreen(int32_t r, int32_t c, int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t extraRows,
                      int32_t screens);

// The nearest integer to v, halves to the even one, as std::nearbyint in the
// default rounding mode (a zero may lose its sign), without the library call
// for the values a screen point gives: below 2^51, adding 1.5 x 2^52 leaves
// no fraction bits below the units, so the sum itself is rounded that way.
inline double RoundHalfEven(double v) {
  constexpr double kShift = 6755399441055744.0;
  if (!(std::fabs(v) < 2251799813685248.0)) return std::nearbyint(v);
  return (v + kShift) - kShift;
}

inline bool CellContainsPoint(int32_t r, int32_t c, int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t w, int32_t h) {
  const int64_t left = int64_t{vx} + w / 2 - 96 + 48 * (int64_t{c} - r);
  const int64_t top = int64_t{vy} - h / 2 + 16 * (int64_t{c} + r);
  if (!(left < x && x < left + 96 && top < y && y < top + 32)) return false;
  const double dx = static_cast<double>(x - left), dy = static_cast<double>(y - top);
  const double s = dx * 0.333 + dy;
  return 16 < s && s < 48 && 3 * dy - 48 < dx && dx < 3 * dy + 48;
}

inline void ScreenToCell(int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t& r, int32_t& c) {
  // Nearest integers, halves to the even one (the default rounding mode).
  const double cc = RoundHalfEven(y / 32.0 + x / 96.0 - vy / 32.0 - w / 192.0 + 3.0 * h / 192.0 - vx / 96.0);
  const double rr = RoundHalfEven(y / 16.0 - vy / 16.0 + h / 32.0 - cc - 1);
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
