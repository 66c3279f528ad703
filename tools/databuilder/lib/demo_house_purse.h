// The demo's estate agent in the east of the village (map 1000), a clicked
// stand. Its question offers the money for a plot; the answer's
// event asks the server (a condition that always holds), which tops the
// player's money up to what a village plot costs.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"

namespace databuilder {

inline constexpr int32_t kDemoEstateAgentSlot = 170;
inline constexpr int32_t kDemoEstateAgentX = 56;
inline constexpr int32_t kDemoEstateAgentY = 13;
// The question, then the answer that asks for the money.
inline constexpr int32_t kDemoEstateAgentEvent = 280;
inline constexpr int32_t kDemoPlotMoneyEvent = 281;
inline constexpr int32_t kDemoEstateAgentText = 2800;

void AddDemoEstateAgent(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                        std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
