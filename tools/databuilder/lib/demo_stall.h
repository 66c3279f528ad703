// The portable stall's demo: the two stall items (随身摊 and 商人摊) that
// the character carries; using one opens its stall window with the goods
// the test server put into the stall on entry.
#pragma once

#include <vector>

#include "demo_items.h"
#include "tables.h"

namespace databuilder {

inline constexpr uint16_t DemoStallItem = 37148;
inline constexpr uint16_t DemoMerchantStallItem = 58257;

// The stall item's record, added to the demo's item table.
void AddStallItems(std::vector<ItemRecord>& items);
// The two stall items, carried once each.
void AddStallCarried(std::vector<DemoCarried>& carried);

}  // namespace databuilder
