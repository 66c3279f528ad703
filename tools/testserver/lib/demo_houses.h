// The demo's housing district (map 21000, reached by the "房屋区" signpost
// on map 1000). Its scene change is answered with the district's houses
// (188/16): 柳青's house on plot 3 (style 1, its door closed, the weapon-shop
// signboard), the player's own empty plot 2 with the same signboard, 柳青's
// sold empty plot 4, 石磊's house on plot 5 with its sign name and the
// player's furnished home on plot 1 (the list holds every owned plot). A
// press on the own plot offers to build there (the house list of the
// mercenary window); the build request (158/2) is answered with the plot's
// new record (188/34), and the house stands (the estate agent's money pays
// its down payment).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "demo_life.h"
#include "request_layouts.h"

namespace testserver {

class TestServer;

inline constexpr uint16_t DemoDistrictMap = 21000;
inline constexpr uint8_t DemoNeighbourPlot = 3;
inline constexpr uint8_t DemoOwnPlot = 2;
// 柳青's sold empty plot, and 石磊's house with its sign name.
inline constexpr uint8_t DemoSoldPlot = 4;
inline constexpr uint8_t DemoSignPlot = 5;

// Type and payload of each message, in sending order.
std::vector<std::pair<int, std::string>> DemoDistrictMessages(int32_t ownId);
void SendDemoDistrict(TestServer& server, int32_t ownId);
// The player's furnished home (map 23001) is the house of plot 1 of the
// district: the district's list carries it, and its record (188/34) goes
// out as the home's door is taken, before the player goes in, so the
// client knows whose house it is.
inline constexpr uint8_t DemoHomePlot = 1;
std::string DemoOwnHomeRecord(int32_t ownId);
// The answer to a build request (158/2: map, plot, style): the plot's record
// with the own house of that style; empty for another request.
std::vector<std::pair<int, std::string>> DemoHouseBuildAnswer(const std::string& request, int32_t ownId);
std::vector<std::pair<int, std::string>> DemoHouseBuildAnswer(const std::string& request, const DecodedRequest& decoded,
                                                              int32_t ownId);

}  // namespace testserver
