// The helpers of the battlefield overlays (the layers themselves are in
// bx_draw_layers.h).
#pragma once

#include <cstdint>

class TBX_Fight;

// One frame of a timed area effect of kind 5, 6, 7 or 9 around (row, column):
// sprite 42007 on every chosen cell that is on screen, in the walk grid and
// above row 90. Other kinds draw nothing.
void DrawEffectArea(TBX_Fight& fight, int32_t kind, int32_t row, int32_t column);
// The fixed decoration sprite of a cell in the contest battles (battle kinds
// 13, 14, 19 and 20 with their battle numbers), 0 for none.
int32_t CellOverlaySprite(int32_t kind, int32_t column, int32_t number, int32_t row);
