#include "features/housing/k_stallinoutitemform.h"

#include "windows/dov_inputeditform_money.h"

TK_StallInOutItemForm* StallGoodsWindow = nullptr;
std::vector<StallPriceRecord> StallPriceList;

const StallPriceRecord* FindStallPrice(uint16_t itemId, uint16_t secondKey) {
  for (const StallPriceRecord& r : StallPriceList)
    if (r.ItemId == itemId && r.SecondKey == secondKey) return &r;
  return nullptr;
}

void TK_StallInOutItemForm::WithdrawClick() { OpenStallMoneyWindow(); }
