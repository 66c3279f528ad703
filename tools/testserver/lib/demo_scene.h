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

}  // namespace testserver
