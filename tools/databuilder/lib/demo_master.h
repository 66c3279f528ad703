// The banker's safe box on map 1000: the banker's question gains the row
// 保险箱, whose event asks the server (a condition that always holds), and
// the demo server answers the report with the safe box's contents.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"

namespace databuilder {

inline constexpr int32_t kDemoSafeBoxEvent = 130;
// The banker's row and the notice of the safe-box event.
inline constexpr int32_t kDemoSafeBoxRowText = 136;
inline constexpr int32_t kDemoSafeBoxNoticeText = 137;

// Adds the safe-box event (padding the event list with switched-off events
// up to it), its notice effect and the texts.
void AddDemoSafeBox(EventPackSpec& pack, std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
