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
  items.push_back(r);
}

void AddStallCarried(std::vector<DemoCarried>& carried) { carried.push_back({DemoStallItem, 0, 1}); }

}  // namespace databuilder
