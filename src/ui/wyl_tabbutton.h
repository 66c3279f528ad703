// A tab with one more event, fired after the base handling.
#pragma once

#include "ui/gk_button.h"

class TWyl_TabButton : public Tgk_TabButton {
 public:
  using Tgk_TabButton::Tgk_TabButton;
  TagEvent OnPressTag;

  void MouseDown(uint8_t shift, int32_t x, int32_t y) override {
    Tgk_TabButton::MouseDown(shift, x, y);
    if (OnPressTag) OnPressTag(Tag);
  }
};
