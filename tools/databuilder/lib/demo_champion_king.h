// The champion-king contest in the demo: the event clerk (活动司仪) gains
// two answers, registration (event 523) and prizes (event 524); both are
// reported to the test server, which sends the team table (169/170) or the
// prize list (169/175) and answers the window's requests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"

namespace databuilder {

inline constexpr int32_t kDemoKingTeamsEvent = 523;
inline constexpr int32_t kDemoKingPrizesEvent = 524;
inline constexpr int32_t kDemoKingTeamsText = 5230;
inline constexpr int32_t kDemoKingPrizesText = 5240;

// Adds the two events and the clerk's two answers (its question must exist).
void AddDemoChampionKing(EventPackSpec& pack, std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
