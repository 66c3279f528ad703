// What lies on the ground of the demo's map: three items and a skeleton
// beside the arrival point, sent as the full lists right after the scene is
// ready, and the answers to the pick-ups. The item ids are the demo item
// table's (databuilder "demo"); the stone weight is the one the server
// finds too heavy.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "request_layouts.h"

namespace testserver {

class TestServer;

struct DemoGroundThing {
  uint16_t id;
  uint16_t key2;
  uint16_t x;
  uint16_t y;
};
// The demo's ground items and its corpse (owner 0).
std::vector<DemoGroundThing> DemoGroundItems();
DemoGroundThing DemoCorpse();
// The item the server refuses as too heavy.
inline constexpr uint16_t DemoHeavyItem = 2103;

// Type 61 (9-byte item records) and type 66 (12-byte corpse records).
std::vector<std::pair<int, std::string>> DemoGroundMessages();
void SendDemoGround(TestServer& server);
// The full lists of a map the player has just entered: the village's things
// on the demo map, empty lists on any other (the client keeps the things of
// the map it left until the lists of the new one come).
void SendDemoGroundOfMap(TestServer& server, uint16_t map);
// The answer to a pick-up request (type 15: x, y, extra, id, key, check):
// 16 with the item's record, 168 for the heavy item, 132 for the corpse;
// nothing for a short request or a thing that is not there.
std::vector<std::pair<int, std::string>> DemoPickUpAnswer(const std::string& request);
std::vector<std::pair<int, std::string>> DemoPickUpAnswer(const std::string& request, const DecodedRequest& decoded);
void DemoAnswerPickUp(TestServer& server, const std::string& request, const DecodedRequest& decoded);

}  // namespace testserver
