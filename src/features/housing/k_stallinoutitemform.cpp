#include "features/housing/k_stallinoutitemform.h"

#include <algorithm>

#include "windows/dov_inputeditform_money.h"

TK_StallInOutItemForm* StallGoodsWindow = nullptr;
std::vector<StallPriceRecord> StallPriceList;

const StallPriceRecord* FindStallPrice(uint16_t itemId, uint16_t secondKey) {
  for (const StallPriceRecord& r : StallPriceList)
    if (r.ItemId == itemId && r.SecondKey == secondKey) return &r;
  return nullptr;
}

void TK_StallInOutItemForm::WithdrawClick() { OpenStallMoneyWindow(); }

TK_SetItemPriceForm* StallPriceWindow = nullptr;

void RemovePendingStallPrice(uint16_t itemId, uint16_t secondKey) {
  const auto it = std::find_if(StallPriceList.begin(), StallPriceList.end(), [&](const StallPriceRecord& r) {
    return r.ItemId == itemId && r.SecondKey == secondKey;
  });
  if (it != StallPriceList.end()) StallPriceList.erase(it);
}

void TK_StallInOutItemForm::RefreshItem(uint16_t itemId, uint16_t secondKey) {
  if (FindStallPrice(itemId, secondKey) != nullptr) RefreshedItems.emplace_back(itemId, secondKey);
}

void TK_SetItemPriceForm::RefreshItem(uint16_t itemId, uint16_t secondKey) {
  if (FindStallPrice(itemId, secondKey) != nullptr) RefreshedItems.emplace_back(itemId, secondKey);
}
