// The demo's shark keeper (鲨鱼师傅) of a district (NPC pack slot 580, events 750-753): he asks what the player
// wants: "领养鲨鱼" adopts a shark (the server sends its record, 172/14),
// "照顾鲨鱼" opens the shark window (train, feed, play, points, rename,
// abandon), "斗鱼场" enters the race hall, where the server lists two
// rooms; the second fills with 柳青 and 石磊, and the start plays a race
// to its result table.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "res/npc_table.h"

namespace databuilder {

inline constexpr uint16_t kDemoSharkKeeperId = 10580;
inline constexpr int32_t kDemoSharkKeeperSlot = 580;
// 750 asks; 751 adopts, 752 the shark window, 753 the race hall.
inline constexpr int32_t kDemoSharkKeeperEvent = 750;
inline constexpr int32_t kDemoSharkKeeperText = 7500;
// The NPC services: adopt a shark, the shark window, the race hall.
inline constexpr int32_t kSharkAdoptService = 146;
inline constexpr int32_t kSharkWindowService = 147;
inline constexpr int32_t kSharkRaceHallService = 148;

void AddDemoSharkKeeper(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                        std::vector<std::pair<int32_t, std::string>>& texts);
NpcRecord DemoSharkKeeperRecord();

}  // namespace databuilder
