// The portable stall's item window (putting items in and taking them out).
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class TB_StallInOutItemForm : public Tgk_Form {
 public:
  // Hides, unregisters and frees the window and clears its global.
  static void Close();
};

// The window; null while it is not open.
extern TB_StallInOutItemForm* StallInOutItemWindow;
