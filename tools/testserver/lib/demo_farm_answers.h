// The demo server's world objects and gathering: the farm keeper's answers
// come as event reports (107): the player's own campfire with a chicken on
// it (184/20), the wish tree with two sand castles (184/162, 184/90), or the
// trip to the farm map 9501 with its resource areas (189/2), open zones
// (109) and farm plots (108). The grill (152/18 open, 20 roast, 21 take, 19
// leave, 17 food on the own fire), the wish (152/162), the work on a castle
// (152/91), gathering (90), sowing (91), farming (92) and the resource-area
// requests (160/4, 160/7) are answered and printed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class TestServer;

// Where the own campfire burns: just west of the farm keeper on map 1000.
inline constexpr uint16_t DemoCampfireX = 1040, DemoCampfireY = 640;
// The wish tree (its foot) and the two castles east of the keeper.
inline constexpr uint16_t DemoWishTreeX = 1330, DemoWishTreeY = 480;
inline constexpr uint16_t DemoCastleY = 800;

// The messages of the keeper's answer event for the own character; empty
// for other events.
std::vector<std::pair<int, std::string>> DemoFarmMessages(int32_t event, int32_t ownId);
// Answers and prints the requests above (true when it took the request);
// event reports are answered and left to the events (false).
bool DemoAnswerFarm(TestServer& server, const std::string& request, int32_t ownId);

}  // namespace testserver
