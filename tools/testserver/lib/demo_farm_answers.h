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

#include "request_layouts.h"

namespace testserver {

class TestServer;

// The farm keeper's objects stand on his map (map pixels): the own
// campfire just west of his stand, the wish tree (its foot) on the open
// grass across the road east of him, the two sand castles at its foot. The
// tree's id is that map's number: a wish finds the tree of the map the
// player stands on.
struct DemoFarmPoint {
  uint16_t X = 0, Y = 0;
};
uint16_t DemoFarmKeeperMap();
DemoFarmPoint DemoCampfirePoint();
DemoFarmPoint DemoWishTreePoint();

// grill: what roasts on the own campfire's grill (at most ten).
// The messages of the keeper's answer event for the own character; empty
// for other events.
std::vector<std::pair<int, std::string>> DemoFarmMessages(std::vector<uint16_t>& grill, int32_t event, int32_t ownId);
// Answers and prints the requests above (true when it took the request);
// event reports are answered and left to the events (false).
bool DemoAnswerFarm(TestServer& server, std::vector<uint16_t>& grill, const std::string& request,
                    const DecodedRequest& decoded, int32_t ownId);
// The same with the grill of DefaultDemoState() and of DemoStateOf(server).
std::vector<std::pair<int, std::string>> DemoFarmMessages(int32_t event, int32_t ownId);
bool DemoAnswerFarm(TestServer& server, const std::string& request, int32_t ownId);

}  // namespace testserver
