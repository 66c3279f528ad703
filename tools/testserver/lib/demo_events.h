// The demo server's side of the map events: it places one more NPC on the
// demo map (message 185, sub-code 41) after the scene, and checks and prints
// the client's event requests (107 with its check value, 111).
#pragma once

#include <cstdint>
#include <string>

namespace testserver {

class TestServer;

// The NPC object the demo places: id, cell and the event it starts.
inline constexpr uint16_t DemoServerNpcId = 10001;
inline constexpr uint16_t DemoServerNpcX = 11;
inline constexpr uint16_t DemoServerNpcY = 12;
inline constexpr uint16_t DemoServerNpcEvent = 7;

// The payload of message 185 that places it.
std::string DemoServerNpcMessage();
void SendDemoServerNpc(TestServer& server);

// The line printed for an event request (107 or 111) or a fight request
// (48): its fields and, for 107, whether its check value is the one the
// conditions and effects give. "" for other requests.
std::string DemoEventRequestLine(const std::string& message);

}  // namespace testserver
