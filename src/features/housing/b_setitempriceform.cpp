/*
 * Closes the price-setting window and records refreshed items, repeats included.
 */
#include "features/housing/b_setitempriceform.h"

#include "features/housing/b_stallinoutitemform.h"
#include "features/housing/k_stallinoutitemform.h"
#include "ui/form_closing.h"

TB_SetItemPriceForm* SetItemPriceWindow = nullptr;

void TB_SetItemPriceForm::Close() {
  // Without this return, a close with nothing open would still bring up the stall item window.
  if (SetItemPriceWindow == nullptr) return;
  CloseHeldForm(SetItemPriceWindow);
  SetFormShown(StallInOutItemWindow, true);
}

void TB_SetItemPriceForm::RefreshItem(uint16_t itemId, uint16_t secondKey) {
  if (FindStallPrice(itemId, secondKey) != nullptr) RefreshedItems.emplace_back(itemId, secondKey);
}
