/*
 * Looks up where a pet's figure is drawn from one constant table, with a row per sprite and an x,
 * y column pair per window. The search falls back to the last row, so an unknown sprite still gets
 * a usable place.
 */
#include "res/pet_figure_table.h"

#include <cstddef>

namespace {

// Sprite id, then (x, y) in the pet window, the trade, the store and the
// boarded list; the last row, sprite id 0, serves every other sprite.
constexpr int16_t kRows[][9] = {
    {20500, 145, 132, 182, 149, 395, 170, 370, 222}, {20501, 145, 121, 182, 146, 395, 167, 370, 219},
    {20502, 147, 137, 184, 154, 397, 175, 372, 227}, {20503, 153, 135, 188, 156, 401, 177, 376, 229},
    {20504, 152, 145, 189, 160, 402, 181, 377, 233}, {20505, 142, 133, 182, 150, 395, 171, 370, 223},
    {20506, 149, 135, 186, 151, 399, 172, 374, 224}, {20507, 150, 125, 190, 139, 403, 160, 378, 212},
    {20508, 146, 105, 186, 123, 399, 144, 374, 196}, {20509, 150, 142, 187, 149, 400, 170, 375, 222},
    {20510, 147, 145, 188, 165, 401, 186, 376, 238}, {20511, 147, 163, 184, 167, 397, 188, 372, 245},
    {20512, 148, 113, 190, 131, 403, 149, 378, 212}, {20513, 142, 110, 179, 127, 392, 147, 367, 210},
    {20514, 149, 135, 186, 139, 399, 160, 374, 212}, {20515, 147, 157, 184, 167, 397, 188, 372, 240},
    {20516, 147, 108, 184, 125, 397, 148, 372, 209}, {20517, 150, 129, 187, 149, 400, 167, 375, 219},
    {20518, 147, 150, 187, 167, 400, 193, 375, 232}, {0, 145, 145, 182, 149, 395, 170, 370, 222},
};
// Taken from the table itself, so added rows are searched without further change, as long as the
// fallback row stays last.
constexpr size_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);

}  // namespace

void PetFigureOffset(int32_t spriteId, int32_t window, int32_t& x, int32_t& y) {
  x = y = 0;
  if (window < 0 || window > 3) return;
  size_t row = kRowCount - 1;
  // Stops before the last row, which is already the preset result.
  for (size_t i = 0; i + 1 < kRowCount; ++i)
    if (kRows[i][0] == spriteId) {
      row = i;
      break;
    }
  const auto w = static_cast<size_t>(window);
  // Column 0 is the sprite id, so pairs start at 1: sprite 20503 in window 2 reads columns 5 and
  // 6, giving (401, 177).
  x = kRows[row][1 + 2 * w];
  y = kRows[row][2 + 2 * w];
}
