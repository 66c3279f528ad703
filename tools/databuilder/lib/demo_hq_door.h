// The door of the demo organisation's headquarters in a district: the
// cell "总坛", event 590. The client reports the event; the test
// server says the greeting, makes 演武堂 (the player's organisation) the
// holder of headquarters 1 and moves the player into its inner hall, map
// 9701 (scene "1235"), with what stands there and the organisation's store.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"

namespace databuilder {

inline constexpr int32_t kDemoHqDoorEvent = 590;
inline constexpr int32_t kDemoHqDoorText = 5900;
inline constexpr int32_t kDemoHqDoorSlot = 470;

void AddDemoHqDoor(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                   std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
