// The demo's daily-login clerk (每日登入) of a district, event 480: the client
// reports the event and the test server sends the daily-login state (93/4),
// which opens the daily-login window. A real server sends it at entry; the
// demo leaves the entry to the ranking board, one window at a time.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"

namespace databuilder {

inline constexpr int32_t kDemoDailyLoginEvent = 480;
inline constexpr int32_t kDemoDailyLoginText = 4800;
inline constexpr int32_t kDemoDailyLoginSlot = 370;

void AddDemoDailyLoginClerk(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                            std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
