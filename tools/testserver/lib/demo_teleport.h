// The demo server's teleport answers: a teleport request from a destination
// list or the recall question (153, 34) is answered with the teleport effect
// on the own character (153, 33, the own id and the kind byte), and the
// client's final request (153, 30 or 33) is printed and answered with the
// scene change that lands the character at the landing spot, north of the
// start and in view of it.
#pragma once

#include <cstdint>
#include <string>

#include "request_layouts.h"

namespace testserver {

class TestServer;

// Where every teleport of the demo lands on map 1000 (cell 9, 6).
inline constexpr uint16_t DemoTeleportX = 432, DemoTeleportY = 288;

// The effect message payload for a request, empty for any other request.
std::string DemoTeleportAnswer(const std::string& request);
std::string DemoTeleportAnswer(const std::string& request, const DecodedRequest& decoded);
void DemoAnswerTeleport(TestServer& server, const std::string& request, const DecodedRequest& decoded);

}  // namespace testserver
