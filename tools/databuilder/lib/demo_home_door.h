// The door of the demo player's home on map 1000: the cell "我的家" at
// (37, 6), event 430, takes the player into his house (map 23001), where the
// test server sends the furniture; the teleport charm brings him back.
#pragma once

#include <cstdint>
#include <vector>

#include "event_files.h"

namespace databuilder {

inline constexpr int32_t kDemoHomeDoorEvent = 430;
inline constexpr int32_t kDemoHomeDoorSlot = 390;
inline constexpr int32_t kDemoHomeDoorX = 37;
inline constexpr int32_t kDemoHomeDoorY = 6;
inline constexpr uint16_t kDemoHomeMap = 23001;

void AddDemoHomeDoor(std::vector<TTev_Object>& objects, EventPackSpec& pack);

}  // namespace databuilder
