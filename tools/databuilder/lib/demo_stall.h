// The portable stall's demo: the stall item (随身摊) that the character
// carries; using it opens the stall window with the goods the test server
// put into the stall on entry.
#pragma once

#include <vector>

#include "demo_items.h"
#include "tables.h"

namespace databuilder {

inline constexpr uint16_t DemoStallItem = 37148;

// The stall item's record, added to the demo's item table.
void AddStallItems(std::vector<ItemRecord>& items);
// The stall item, carried once.
void AddStallCarried(std::vector<DemoCarried>& carried);

}  // namespace databuilder
