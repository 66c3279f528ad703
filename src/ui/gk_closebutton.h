// The close button that windows put in their corner (usually "cls002",
// 16x16). OnClick fires at the press; at the release 250 ms later the button
// hides its window, except the option list and the martial-art study window,
// which close themselves in their click handlers. The cursor shows the
// close-button shape (mode 9) over it.
#pragma once

#include "ui/gk_button.h"

class Tgk_CloseButton : public Tgk_Button {
 public:
  explicit Tgk_CloseButton(Tgk_GrBasic* form = nullptr);
  void Paint(Surface& target) override;
  // Hidden with its window, the press is over: a window its click closed at
  // once (before the release) would otherwise be hidden again by that
  // release the next time it is shown.
  void SetVisible(bool flag) override;
};
