// The demo's home texts: the place names of the plot maps (our own names,
// one per village and town of the plots). And the pet keeper of a
// district: his question offers feeding, healing and rest of the own pet and
// 柳青's pet trade; each answer's event asks the server (a condition that
// always holds), which answers with the pet messages.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "tables.h"

namespace databuilder {

std::vector<WorldTextEntry> DemoPetWorldTexts();

inline constexpr uint16_t kDemoPetKeeperId = 10012;
inline constexpr int32_t kDemoPetKeeperSlot = 92;
// The question, then one event per answer.
inline constexpr int32_t kDemoPetKeeperEvent = 190;
inline constexpr int32_t kDemoPetFeedEvent = 191;
inline constexpr int32_t kDemoPetHealEvent = 192;
inline constexpr int32_t kDemoPetRestEvent = 193;
inline constexpr int32_t kDemoPetTradeEvent = 194;
inline constexpr int32_t kDemoPetKeeperText = 970;

// Adds the keeper, his events (padding the list with switched-off events up
// to them) and their texts.
void AddDemoPetKeeper(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                      std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
