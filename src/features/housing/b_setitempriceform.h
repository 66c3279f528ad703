// The portable stall's price-setting window.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class TB_SetItemPriceForm : public Tgk_Form {
 public:
  // Hides, unregisters and frees the window and clears its global; the
  // stall item window shows again.
  static void Close();
};

// The window; null while it is not open.
extern TB_SetItemPriceForm* SetItemPriceWindow;
