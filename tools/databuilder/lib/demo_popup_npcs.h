// Two NPCs of map 1000 whose lists the server sends when a player talks to
// them, rather than popping them up on a timer over whatever is open: the
// bounty officer (赏金官) shows the bounty list, the midwife (稳婆) the own
// pregnancy's dates. Each one's event has a condition, so the client reports
// it (107) and the demo server answers it (125) and sends the list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"

namespace databuilder {

inline constexpr uint16_t kDemoBountyOfficerId = 10010;
inline constexpr uint16_t kDemoMidwifeId = 10011;
inline constexpr int32_t kDemoBountyOfficerSlot = 80;
inline constexpr int32_t kDemoMidwifeSlot = 81;
inline constexpr int32_t kDemoBountyEvent = 80;
inline constexpr int32_t kDemoDatesEvent = 81;

// Adds both objects, their events (padding the event list with switched-off
// events up to them), their notice effects and the notices' texts.
void AddDemoPopupNpcs(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                      std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
