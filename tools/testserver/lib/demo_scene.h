// The scene messages the demo server sends right after its enter-game
// message: a scene change onto the demo's ground map, then the scene-ready
// message. The client handles them in order, so the ready message finds the
// scene changed. The demo data folder holds the ground map 1000 (databuilder
// "groundmap").
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class TestServer;

// A ground map (scene kind 0).
inline constexpr uint16_t DemoSceneMap = 1000;
inline constexpr uint16_t DemoX = 480;
inline constexpr uint16_t DemoY = 480;
inline constexpr uint8_t DemoDirection = 4;

// Type 8 (map, x, y, direction) and type 49, in sending order.
std::vector<std::pair<int, std::string>> DemoSceneMessages();
void SendDemoScene(TestServer& server);

// The demo's scene map (scene kind 1, databuilder "scenemap"): a scene
// request for it (type 93 within the zone: map, x, y, direction after the
// type; type 8 across zones: the same after the 4-byte serial) is answered
// with the scene change onto it at the asked point and the scene-ready
// message. False, sending nothing, for other maps and short requests.
inline constexpr uint16_t DemoYardMap = 1305;
// The lantern square of the wishing lights, answered the same way.
inline constexpr uint16_t DemoLanternSquare = 2808;
// The village and its district maps are answered the same way: their doors
// lead from one to the other.
bool AnswerDemoSceneRequest(TestServer& server, const std::string& request);
// The village map 1000 or one of its district maps (the demo's ground maps
// with services on them).
bool IsDemoTownMap(int64_t map);
// Where a service that took the player away (to sea, to the sea base, into
// the shipyard) sets him down again: its map and the middle of the cell
// below its stand.
struct DemoSpot {
  uint16_t Map = 0;
  uint16_t X = 0, Y = 0;
};
DemoSpot DemoSpotBelow(const std::string& name);
// The map a scene request (type 93 or 8) asks for; 0 for a short request.
uint16_t DemoRequestedMap(const std::string& request);

}  // namespace testserver
