#include "demo_stall.h"

namespace databuilder {

void AddStallItems(std::vector<ItemRecord>& items) {
  ItemRecord r{};
  r.SetPrice(1000);
  r.SetName("随身摊");
  r.SetId(DemoStallItem);
  r.SetKind(26);
  r.SetWeight(2);
  r.SetFullValue(1);
  r.SetDescription("随身携带的小摊，使用后可摆放货品");
  r.SetTradeClass(1);
  items.push_back(r);
  // The first set's stall, for a merchant (the server gives level 15).
  r.SetName("商人摊");
  r.SetId(DemoMerchantStallItem);
  r.SetDescription("商人的小摊，可为两种货品定价");
  items.push_back(r);
  // The goods the player carries may be sold (trade class 1).
  for (ItemRecord& goods : items)
    if (goods.Id() == DemoPillItem) goods.SetTradeClass(1);
}

void AddStallCarried(std::vector<DemoCarried>& carried) {
  carried.push_back({DemoStallItem, 0, 1});
  carried.push_back({DemoMerchantStallItem, 0, 1});
}

}  // namespace databuilder
