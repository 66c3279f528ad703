/*
 * Closes the stall item window through its global and records an item's refresh only when the
 * pending prices list it.
 */
#include "features/housing/b_stallinoutitemform.h"

#include "features/housing/k_stallinoutitemform.h"
#include "ui/form_closing.h"

TB_StallInOutItemForm* StallInOutItemWindow = nullptr;

void TB_StallInOutItemForm::Close() { CloseHeldForm(StallInOutItemWindow); }

void TB_StallInOutItemForm::RefreshItem(uint16_t itemId, uint16_t secondKey) {
  if (FindStallPrice(itemId, secondKey) != nullptr) RefreshedItems.emplace_back(itemId, secondKey);
}
