// The door of the demo player's home in the east of the village (map 1000):
// the cell "我的家", event 430. The client reports the event; the test server says
// the greeting and moves the player into his house (map 23001) with its
// furniture. Inside, the door "出门" by the room's front edge leaves the
// house (the NPC service 58): out to the door of its plot, plot 1 of the
// housing district.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"

namespace databuilder {

inline constexpr int32_t kDemoHomeDoorEvent = 430;
inline constexpr int32_t kDemoHomeDoorText = 4300;
inline constexpr int32_t kDemoHomeDoorSlot = 390;
inline constexpr int32_t kDemoHomeDoorX = 53;
inline constexpr int32_t kDemoHomeDoorY = 10;

void AddDemoHomeDoor(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                     std::vector<std::pair<int32_t, std::string>>& texts);

// The home map and its way out: the room's cell (layout cells) and the
// objects and events of map 23001.
inline constexpr uint16_t kDemoHomeMap = 23001;
inline constexpr int32_t kDemoHomeExitA = 19, kDemoHomeExitB = 25;
inline constexpr int32_t kDemoHomeExitEvent = 1;
std::vector<TTev_Object> HomeMapObjects();
EventPackSpec HomeEventPack();

}  // namespace databuilder
