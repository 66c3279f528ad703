// The door of the demo player's home in the east of the village (map 1000):
// the cell "我的家", event 430. The client reports the event; the test server says
// the greeting and moves the player into his house (map 23001) with its
// furniture. The teleport charm brings him back.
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

}  // namespace databuilder
