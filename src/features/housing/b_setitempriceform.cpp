#include "features/housing/b_setitempriceform.h"

#include "features/housing/b_stallinoutitemform.h"
#include "ui/form_closing.h"

TB_SetItemPriceForm* SetItemPriceWindow = nullptr;

void TB_SetItemPriceForm::Close() {
  if (SetItemPriceWindow == nullptr) return;
  CloseHeldForm(SetItemPriceWindow);
  SetFormShown(StallInOutItemWindow, true);
}
