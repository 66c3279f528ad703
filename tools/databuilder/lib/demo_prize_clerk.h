// The demo's prize clerk (兑奖使者) of a district, event 600: the client
// reports the event and the test server sends the prize list (169/151 kind
// 3), whose pick is confirmed and sent as 49/50.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"

namespace databuilder {

inline constexpr int32_t kDemoPrizeClerkEvent = 600;
inline constexpr int32_t kDemoPrizeClerkText = 6000;
inline constexpr int32_t kDemoPrizeClerkSlot = 480;

void AddDemoPrizeClerk(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
