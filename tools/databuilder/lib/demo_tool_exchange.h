// The demo's advanced work tools: one record for every item the tool-group
// exchange lists, so that the list names them, and the exchange spot on map
// 1000 (slot kDemoToolExchangeSlot, event kDemoToolExchangeEvent) that opens
// the list of the 27 groups.
#pragma once

#include <cstdint>
#include <vector>

#include "res/item_table.h"

namespace databuilder {

inline constexpr int32_t kDemoToolExchangeSlot = 60;
inline constexpr int32_t kDemoToolExchangeEvent = 70;

// Named "<group without 工具组>工具<n>" after the first group that lists the
// item, kind 45 (a tool), in id order.
std::vector<ItemRecord> DemoToolRecords();

}  // namespace databuilder
