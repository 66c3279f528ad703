// The digits-only number editor of the amount fields (ship supply, ship
// panel and others): it drops every character but 0..9 and keeps the
// number typed as Value beside its text. A press tells an open supply
// window which amount field (the tag) the player works in, so the field
// left is corrected first.
#pragma once

#include <cstdint>

#include "ui/gk_editor.h"

class TMir_Editor : public Tgk_Editor {
 public:
  using Tgk_Editor::Tgk_Editor;
  int32_t Value = 0;
  void UpdateValue();
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  void KeyDown(uint16_t& key, uint8_t shift) override;
  void CharInput(uint8_t ch) override;
};
