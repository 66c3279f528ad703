// The scene messages the demo server sends once a client has entered the
// game: a scene change onto the demo map, then the scene-ready message.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class TestServer;

inline constexpr uint16_t DemoMap = 1000;
inline constexpr uint16_t DemoX = 480;
inline constexpr uint16_t DemoY = 480;
inline constexpr uint8_t DemoDirection = 4;

// Type 8 (map, x, y, direction) and type 49, in sending order.
std::vector<std::pair<int, std::string>> DemoSceneMessages();
void SendDemoScene(TestServer& server);

}  // namespace testserver
