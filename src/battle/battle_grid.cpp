/*
 * Works out at compile time the table in which PickGuess looks points up, and turns grid cells
 * into screen positions.
 */
#include "battle/battle_grid.h"

#include <cmath>

namespace battle_grid_detail {

constexpr GuessPicks::GuessPicks() : pick{} {
  for (int32_t y = 0; y < kGuessHeight; ++y)
    for (int32_t x = 0; x < kGuessWidth; ++x) {
      const int64_t dx = x + kGuessLeft, dy = y + kGuessTop;
      int32_t i = 0;
      // Step {-1, 0} puts the neighbour's corner 48 right and 16 up, so its test takes dx - 48 and
      // dy + 16.
      while (i < 9 && !InDiamond(dx - 48 * (kGuessSteps[i][1] - kGuessSteps[i][0]),
                                 dy - 16 * (kGuessSteps[i][1] + kGuessSteps[i][0])))
        ++i;
      pick[y][x] = static_cast<uint8_t>(i);
    }
}

// The header's extern declaration gives this constant external linkage, so inline code elsewhere
// can read it.
constexpr GuessPicks kGuessPicks{};

}  // namespace battle_grid_detail

void CellToScreen(int32_t r, int32_t c, int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t& x, int32_t& y) {
  x = vx + w / 2 - 48 + 48 * (c - r);
  y = vy - h / 2 + 16 + 16 * (c + r);
}

bool GridCellOnScreen(int32_t r, int32_t c, int32_t vx, int32_t vy, int32_t w, int32_t h, int32_t extraRows,
                      int32_t screens) {
  // Widening to 64 bits before c - r keeps extreme cells from overflowing.
  const int64_t left = int64_t{vx} + w / 2 - 96 + 48 * (int64_t{c} - r);
  const int64_t top = int64_t{vy} - h / 2 + 16 * (int64_t{c} + r);
  return left >= -296 && left < 1000 && top >= -32 && top < int64_t{screens} * 600 + int64_t{extraRows} * 32;
}
