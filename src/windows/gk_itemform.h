// The inventory window.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class Tgk_ItemForm : public Tgk_Form {
 public:
  // 1 while the window serves a battle (item use on a fighter).
  uint8_t Mode = 0;
  // The item selected in the window (item id 0: none).
  uint16_t SelectedItemId = 0;
  uint16_t SelectedSecondKey = 0;
  uint8_t SelectedExtra = 0;
  // The background picture (an interface picture id) and the layout: 1 with
  // the waist-pack slots, 2 without them.
  int32_t BackgroundPic = -1;
  uint8_t Layout = 1;
  void SetLayout(uint8_t layout) { Layout = layout; }
};

// The window; null while it is not open.
extern Tgk_ItemForm* InventoryWindow;
