// The demo server's side of the map events: it places one more NPC on the
// demo map (message 185, sub-code 41) after the scene, checks and prints
// the client's event requests (107 with its check value, 111) and judges
// each reported event with its answer (125).
#pragma once

#include <cstdint>
#include <string>

#include "request_layouts.h"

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

// The event the demo's wolf starts when it catches the player: its fight is
// refused, so that the wolf only chases (the demo's one battle is the
// sparring fight the fighter and the drill master give).
inline constexpr uint16_t DemoWolfEvent = 6;

// The answer (125) to an event report (107): the event number, then the
// effects the client is to run, 16 bits each. A report whose check value is
// right is granted the effects it lists; a wrong one, a damaged one or the
// wolf's gets no effects (the client then tries the object's next event).
// "" for any other request.
std::string DemoEventAnswer(const std::string& message);
// The same for a request already read by its layout.
std::string DemoEventAnswer(const DecodedRequest& decoded);
// Sends the answer of a report and prints it; nothing for other requests.
void DemoAnswerEventReport(TestServer& server, const std::string& message);
void DemoAnswerEventReport(TestServer& server, const DecodedRequest& decoded);

}  // namespace testserver
