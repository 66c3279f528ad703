// A label of the TB_ widget set that answers presses with its tag.
#pragma once

#include "ui/gk_label.h"

class TB_Label : public Tgk_Label {
 public:
  explicit TB_Label(Tgk_GrBasic* parent = nullptr) : Tgk_Label(parent) { Enabled = 1; }
  TagEvent OnClick;
  void MouseDown(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) override {
    if (Enabled && OnClick) OnClick(Tag);
  }
};
