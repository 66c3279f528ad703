// The portable stall's price-setting window.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "ui/gk_form.h"

class TB_SetItemPriceForm : public Tgk_Form {
 public:
  // The items whose rows were refreshed from the pending prices, in order.
  std::vector<std::pair<uint16_t, uint16_t>> RefreshedItems;
  // Refreshes the item's row from the pending price list; nothing when the
  // item is not listed there.
  void RefreshItem(uint16_t itemId, uint16_t secondKey);
  // Hides, unregisters and frees the window and clears its global; the
  // stall item window shows again.
  static void Close();
};

// The window; null while it is not open.
extern TB_SetItemPriceForm* SetItemPriceWindow;
