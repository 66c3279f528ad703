/*
 * Keeps one heap surface behind a global pointer; making it frees the previous one first, so
 * repeated set-up leaks nothing.
 */
#include "res/drag_icon.h"

Surface* DragIconSurface = nullptr;

void CreateDragIconSurface() {
  FreeDragIconSurface();
  DragIconSurface = new Surface(72, 36);
}

void FreeDragIconSurface() {
  delete DragIconSurface;
  DragIconSurface = nullptr;
}

void DrawDragIcon(Surface& target, int32_t x, int32_t y) {
  if (DragIconSurface == nullptr) return;
  target.Blit(x, y, *DragIconSurface, Rect{0, 0, 36, 36}, true);
}
