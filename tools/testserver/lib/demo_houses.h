// The demo's housing district (map 21000, reached by the "房屋区" signpost
// on map 1000). Its scene change is answered with the district's houses
// (188/16): 柳青's house on plot 1 (style 1, its door closed, the weapon-shop
// signboard) and the player's own empty plot 2.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "demo_life.h"

namespace testserver {

class TestServer;

inline constexpr uint16_t DemoDistrictMap = 21000;
inline constexpr uint8_t DemoNeighbourPlot = 1;
inline constexpr uint8_t DemoOwnPlot = 2;

// Type and payload of each message, in sending order.
std::vector<std::pair<int, std::string>> DemoDistrictMessages(int32_t ownId);
void SendDemoDistrict(TestServer& server, int32_t ownId);

}  // namespace testserver
