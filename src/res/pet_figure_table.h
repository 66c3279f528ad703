// Where the pet windows place a pet's figure, fixed by the game: per sprite
// id, the offset from the window's origin in each of the four windows that
// draw it (the pet window, the pet trade, the pet store, the boarded-pet
// list). Any other sprite takes the row of its own.
#pragma once

#include <cstdint>

// The offset of a sprite in window w (0..3); a window outside 0..3 gives
// (0, 0).
void PetFigureOffset(int32_t spriteId, int32_t window, int32_t& x, int32_t& y);
