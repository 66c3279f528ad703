// The helpers of the battlefield overlays (the layers themselves are in
// bx_draw_layers.h).
#pragma once

#include <cstdint>

class TBX;
class TBX_Fight;

// One frame of a timed area effect of kind 5, 6, 7 or 9 around (row, column):
// sprite 42007 on every chosen cell that is on screen, in the walk grid and
// above row 90. Other kinds draw nothing.
void DrawEffectArea(TBX_Fight& fight, int32_t kind, int32_t row, int32_t column);
// The fixed decoration sprite of a cell in the contest battles (battle kinds
// 13, 14, 19 and 20 with their battle numbers), 0 for none.
int32_t CellOverlaySprite(int32_t kind, int32_t column, int32_t number, int32_t row);
// One frame 0..41 of the animal-marker animation at (x, y): cells 0..11 of
// "twelve_5", 12..21 of "twelve_6", 22..41 of "twelve_7" (194 x 410 each,
// keyed); nothing for another frame or while its sheet is not loaded.
void DrawMarkerFrame(TBX& screen, int32_t frame, int32_t x, int32_t y);
// The animation step of the map markers: the frame of every record in use
// runs 0..41 and starts again (the battle's 80 ms display step calls it).
void StepMapMarkerFrames(TBX& screen);
