// The demo's logistics centre (物流中心) of a district, event 630: the client reports the event and the test server lists the
// centre's items (188/46) and the bank items that can be stored in it
// (188/48); a store is answered with its result (188/47).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"

namespace databuilder {

inline constexpr int32_t kDemoLogisticsEvent = 630;
inline constexpr int32_t kDemoLogisticsText = 6300;
inline constexpr int32_t kDemoLogisticsSlot = 510;

// Adds the spot, its reported event (padding the event list up to it) and
// its line.
void AddDemoLogistics(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                      std::vector<std::pair<int32_t, std::string>>& texts);


}  // namespace databuilder
