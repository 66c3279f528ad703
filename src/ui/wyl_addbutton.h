// A button with two more events, fired after the base handling whether or
// not the base accepted the press (also on a disabled button).
#pragma once

#include "ui/gk_button.h"

class TWyl_AddButton : public Tgk_Button {
 public:
  using Tgk_Button::Tgk_Button;
  TagEvent OnPressTag;
  TagEvent OnRightPressTag;

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override {
    Tgk_Button::MouseDown(shift, x, y);
    if (OnPressTag) OnPressTag(Tag);
  }
  void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override {
    Tgk_Button::RightMouseDown(shift, x, y);
    if (OnRightPressTag) OnRightPressTag(Tag);
  }
};
