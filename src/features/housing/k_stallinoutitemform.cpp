#include "features/housing/k_stallinoutitemform.h"

TK_StallInOutItemForm* StallGoodsWindow = nullptr;
std::vector<StallPriceRecord> StallPriceList;

const StallPriceRecord* FindStallPrice(uint16_t itemId, uint16_t secondKey) {
  for (const StallPriceRecord& r : StallPriceList)
    if (r.ItemId == itemId && r.SecondKey == secondKey) return &r;
  return nullptr;
}
