/*
 * Lets a movable window follow the mouse: the press stores the grab point inside the window, each
 * drag subtracts it from the mouse position, and the release ends the drag.
 */
#include "ui/qel_floatform.h"

Tqel_FloatForm::Tqel_FloatForm(int32_t movable) {
  Enabled = 1;
  Movable = movable == 1 ? 1 : 0;
}

void Tqel_FloatForm::MouseDown(uint8_t, int32_t x, int32_t y) {
  if (Movable && ScreenRect().Contains(x, y)) {
    Dragging = 1;
    GrabX = x - Left;
    GrabY = y - Top;
  }
}

void Tqel_FloatForm::MouseDrag(uint8_t, int32_t x, int32_t y) {
  if (!Dragging) return;
  SetLeft(x - GrabX);
  SetTop(y - GrabY);
}

void Tqel_FloatForm::MouseUp(uint8_t, int32_t, int32_t) { Dragging = 0; }
