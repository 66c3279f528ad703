// A window that the player can drag with the mouse when it is created
// movable. Dragging past the screen's top-left corner stops at 0, 0.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class Tqel_FloatForm : public Tgk_Form {
 public:
  // Movable only for the flag 1 (0 and any other value: fixed).
  explicit Tqel_FloatForm(int32_t movable = 0);

  uint8_t Movable = 0;
  uint8_t Dragging = 0;
  int32_t GrabX = 0;
  int32_t GrabY = 0;

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
  void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
  // The window itself takes presses, so it is hit as well as its children.
  void Render(Tgk_MenuHandler& h) override { RenderSelfAndChildren(h); }
};
