// The house-attribute window: the attributes of the house the own character
// is in. Grown in place by its subsystem; what the scene change relies on is
// here.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class THouseAttrForm : public Tgk_Form {
 public:
  // How often the window was filled again.
  int32_t Refreshes = 0;
  // Fills the window again from the house state.
  void Refresh() { ++Refreshes; }
};

// The window; null while it was never opened.
extern THouseAttrForm* HouseAttrWindow;
