// The inventory window.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class Tgk_ItemForm : public Tgk_Form {
 public:
  // The background picture (an interface picture id, -1 none) and the
  // layout: 1 with the waist-pack slots, 2 without.
  int32_t BackgroundPic = -1;
  uint8_t Layout = 0;
  void SetLayout(uint8_t layout) { Layout = layout; }
};

// The window; null while it is not open.
extern Tgk_ItemForm* InventoryWindow;
