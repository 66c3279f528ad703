// The tournament steward (比武总管) of a demo district, the
// NPC of the tournament windows: her question (event 870) offers the
// faction tournament's queries (service 122), the NPC-team tournament's
// queries (service 88, in the traditional-character form), the prize choice
// (event 873, reported: the server offers grade 2's prizes) and the team's
// role choice (event 874, reported: the server sends the team's roles).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "res/npc_table.h"

namespace databuilder {

inline constexpr uint16_t kDemoRaceStewardId = 10640;
inline constexpr int32_t kDemoRaceStewardSlot = 640;
inline constexpr int32_t kDemoRaceStewardEvent = 870;
inline constexpr int32_t kDemoRacePrizeEvent = 873;
inline constexpr int32_t kDemoRaceRolesEvent = 874;
inline constexpr int32_t kDemoRaceText = 8700;

void AddDemoRaceSteward(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                        std::vector<std::pair<int32_t, std::string>>& texts);
std::vector<NpcRecord> DemoRaceStewardRecords();

}  // namespace databuilder
