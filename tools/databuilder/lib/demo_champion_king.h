// The champion-king contest in the demo: its envoy 冠军王使者 stands in a
// district (slot 691, event 921) and asks whether to register or
// to take prizes; the answers are the registration (event 523) and prize
// (event 524) events, both reported to the test server, which sends the
// team table (169/170) or the prize list (169/175) and answers the
// windows' requests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "res/npc_table.h"

namespace databuilder {

inline constexpr uint16_t kDemoKingEnvoyId = 10921;
inline constexpr int32_t kDemoKingEnvoySlot = 691;
inline constexpr int32_t kDemoKingEnvoyEvent = 921;
inline constexpr int32_t kDemoKingEnvoyText = 9210;
inline constexpr int32_t kDemoKingTeamsEvent = 523;
inline constexpr int32_t kDemoKingPrizesEvent = 524;
inline constexpr int32_t kDemoKingTeamsText = 5230;
inline constexpr int32_t kDemoKingPrizesText = 5240;

// The envoy's map object, its question (event 921) and the two reported
// answers (events 523 and 524, switched off in the padding before).
void AddDemoChampionKing(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                         std::vector<std::pair<int32_t, std::string>>& texts);
NpcRecord DemoKingEnvoyRecord();

}  // namespace databuilder
