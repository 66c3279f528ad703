// The icon that follows the mouse while something is dragged: a 72x36
// surface (key colour 0) whose top-left 36x36 square the picture caches fill
// when a drag starts, drawn at the mouse once per frame.
#pragma once

#include <cstdint>

#include "platform/surface.h"

// Null until made by the surface set-up.
extern Surface* DragIconSurface;
// Makes (or remakes) DragIconSurface, cleared to 0.
void CreateDragIconSurface();
void FreeDragIconSurface();

// Draws the square (0, 0)-(36, 36) of DragIconSurface keyed onto target at
// (x, y), clipped to the target. The icon is drawn into the back surface just
// before it is presented, so the window's frame never shifts it. Nothing
// without DragIconSurface.
void DrawDragIcon(Surface& target, int32_t x, int32_t y);
