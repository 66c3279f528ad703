// The diamond grid of the battle field, shared by the home and headquarters
// layouts: cell (r, c) has its bounding box's top-left corner at
// (vx + W div 2 - 96 + 48 (c - r), vy - H div 2 + 16 (c + r)) for the view
// offset (vx, vy) and the field's width W and height H; its diamond is 96 x
// 32 pixels. All values are 32-bit signed; div truncates toward zero.
#pragma once

#include <algorithm>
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

namespace battle_grid_detail {

// Whether the point (dx, dy) from a cell's corner, inside its 96 x 32 box,
// lies in its diamond: bit dx of row dy. The test is the one the rules
// state, in doubles (dx x 0.333 + dy strictly between 16 and 48, and dx
// within 48 of 3 dy); worked out once here, a probe needs no floating point.
struct DiamondRows {
  uint64_t bits[32][2] = {};
  constexpr DiamondRows() {
    for (int32_t y = 1; y < 32; ++y)
      for (int32_t x = 1; x < 96; ++x) {
        const double dx = x, dy = y;
        const double s = dx * 0.333 + dy;
        if (16 < s && s < 48 && 3 * dy - 48 < dx && dx < 3 * dy + 48) bits[y][x / 64] |= uint64_t{1} << (x % 64);
      }
  }
};
inline constexpr DiamondRows kDiamondRows{};

// Whether (dx, dy) from a cell's corner lies in its diamond.
constexpr bool InDiamond(int64_t dx, int64_t dy) {
  return static_cast<uint64_t>(dx - 1) < 95 && static_cast<uint64_t>(dy - 1) < 31 &&
         (kDiamondRows.bits[dy][dx >> 6] >> (dx & 63) & 1) != 0;
}

// A probe's first guess at its cell and the eight cells around it, in the
// order ScreenToCell tries them, as (row, column) steps; the tenth entry
// stands for none of them.
inline constexpr int32_t kGuessSteps[10][2] = {{0, 0},  {-1, 0}, {0, -1}, {-1, -1}, {-1, 1},
                                              {1, -1}, {1, 1},  {1, 0},  {0, 1},   {0, 0}};
// Which of them holds the point (dx, dy) from the guess's corner: the index
// of the first in that order, 9 for none, for dx from kGuessLeft and dy
// from kGuessTop (the guess keeps a point well inside this window).
inline constexpr int32_t kGuessLeft = -144, kGuessWidth = 384, kGuessTop = -16, kGuessHeight = 64;
struct GuessPicks {
  uint8_t pick[kGuessHeight][kGuessWidth];
  constexpr GuessPicks();  // worked out at compile time in battle_grid.cpp
};
extern const GuessPicks kGuessPicks;

// The pick for one point, from the table or, outside its window, tried.
inline int32_t PickGuess(int64_t dx, int64_t dy) {
  const uint64_t ix = static_cast<uint64_t>(dx - kGuessLeft), iy = static_cast<uint64_t>(dy - kGuessTop);
  if (ix < kGuessWidth && iy < kGuessHeight) return kGuessPicks.pick[iy][ix];
  for (int32_t i = 0; i < 9; ++i)
    if (InDiamond(dx - 48 * (kGuessSteps[i][1] - kGuessSteps[i][0]), dy - 16 * (kGuessSteps[i][1] + kGuessSteps[i][0])))
      return i;
  return 9;
}

}  // namespace battle_grid_detail

inline bool CellContainsPoint(int32_t r, int32_t c, int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t w, int32_t h) {
  const int64_t left = int64_t{vx} + w / 2 - 96 + 48 * (int64_t{c} - r);
  const int64_t top = int64_t{vy} - h / 2 + 16 * (int64_t{c} + r);
  return battle_grid_detail::InDiamond(x - left, y - top);
}

// ScreenToCell for one view, its terms of the view worked out once: a
// straight-line test looks up hundreds of points with the same view.
class ScreenCellFinder {
 public:
  ScreenCellFinder(int32_t vx, int32_t vy, int32_t w, int32_t h)
      : vx_(vx), vy_(vy), w_(w), h_(h), columnTerm_(-6 * int64_t{vy} - w + 3 * int64_t{h} - 2 * int64_t{vx}),
        rowTerm_(-2 * int64_t{vy} + h), left_(int64_t{vx} + w / 2 - 96), top_(int64_t{vy} - h / 2) {}

  [[gnu::always_inline]] void Find(int32_t x, int32_t y, int32_t& r, int32_t& c) const {
    // The nearest column to y/32 + x/96 - vy/32 - w/192 + 3h/192 - vx/96, a
    // count of 192ths; halves go to the even one (the default rounding
    // mode) as the sum in doubles rounds them, which for a half is its own
    // rounding error's doing: that case alone is summed in doubles. Any
    // other sum lies at least 1/192 from a half, far beyond the doubles'
    // error. The count is divided shifted up by a multiple of 192 (an
    // unsigned division, which rounds down).
    constexpr int64_t kLift = int64_t{192} << 40;
    const int64_t ncc = 6 * int64_t{y} + 2 * int64_t{x} + columnTerm_;
    const int64_t below = static_cast<int64_t>(static_cast<uint64_t>(ncc + kLift) / 192) - (kLift / 192);
    const int64_t rest = ncc - 192 * below;
    int64_t cc = below + (rest > 96 ? 1 : 0);
    if (rest == 96) [[unlikely]]
      cc = static_cast<int64_t>(
          RoundHalfEven(y / 32.0 + x / 96.0 - vy_ / 32.0 - w_ / 192.0 + 3.0 * h_ / 192.0 - vx_ / 96.0));
    // y/16 - vy/16 + h/32 - cc - 1 in 32ths, exact in doubles as well,
    // halves to the even row.
    const int64_t nrr = 2 * int64_t{y} + rowTerm_ - 32 * (cc + 1);
    const int64_t rowBelow = nrr >> 5, rowRest = nrr & 31;
    const int64_t rr = rowBelow + (rowRest > 16 || (rowRest == 16 && (rowBelow & 1) != 0) ? 1 : 0);
    const int32_t c0 = static_cast<int32_t>(cc), r0 = static_cast<int32_t>(rr);
    // The point from the corner of that cell; a neighbour's corner lies
    // 48 (dc - dr) right and 16 (dc + dr) down of it. No cell holding it,
    // the guess stands.
    const int64_t dx = x - (left_ + 48 * (int64_t{c0} - r0));
    const int64_t dy = y - (top_ + 16 * (int64_t{c0} + r0));
    const int32_t pick = battle_grid_detail::PickGuess(dx, dy);
    r = std::max(r0 + battle_grid_detail::kGuessSteps[pick][0], 0);
    c = std::max(c0 + battle_grid_detail::kGuessSteps[pick][1], 0);
  }

 private:
  int32_t vx_, vy_, w_, h_;
  int64_t columnTerm_, rowTerm_, left_, top_;
};

inline void ScreenToCell(int32_t x, int32_t y, int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t& r, int32_t& c) {
  ScreenCellFinder(vx, vy, w, h).Find(x, y, r, c);
}
