// The small plus and minus button of the character-creation window's
// attribute editor. Its picture is a strip of three frames of the button's
// width: 0 normal, 1 pressed, 2 disabled. A press on an enabled button shows
// frame 1 for the next two paints and fires OnAdd with the button's tag; a
// disabled button ignores presses. It is hovered only on an opaque pixel of
// the frame it shows.
#pragma once

#include <cstdint>

#include "ui/gk_button.h"

class Tgk_AddButton : public Tgk_Button {
 public:
  static constexpr uint8_t FrameNormal = 0, FramePressed = 1, FrameDisabled = 2;
  static constexpr int32_t PressedPaints = 2;

  using Tgk_Button::Tgk_Button;

  // The frame shown now and the paints left before the pressed frame ends.
  uint8_t Frame = FrameNormal;
  int32_t PressedLeft = 0;
  // Fired with the tag by a press on an enabled button.
  TagEvent OnAdd;

  // Enables the button (frame 0) or disables it (frame 2); a pressed look
  // still showing ends.
  void SetActive(bool flag);

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;

 protected:
  bool HitTest(int32_t mx, int32_t my) override;
};
