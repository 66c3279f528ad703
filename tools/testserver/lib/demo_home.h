// The demo's home, map 23001, entered from the door cell 我的家 on map 1000:
// its scene request is answered with the scene
// and the home layout (187/3: a house of kind 1 holding a large cabinet, a
// large bookcase, a bed, a table on a carpet, a buying and a selling stall), and a use request of either piece (157/5) with the
// open answer (187/5) and the piece's contents (187/6).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "request_layouts.h"

namespace testserver {

class TestServer;

inline constexpr uint16_t DemoHomeMap = 23001;
// Object slots 1 and 2 of the layout: the cabinet (template 1) and the
// bookcase (template 9).
inline constexpr uint8_t DemoHomeCabinetSlot = 1;
inline constexpr uint8_t DemoHomeBookcaseSlot = 2;

// The layout message's payload (sub-code included).
std::string DemoHomeLayout();
// Type and payload of the answers to a use request of object slot n; empty
// for a slot the home does not hold.
std::vector<std::pair<int, std::string>> DemoFurnitureAnswers(uint8_t slot);
// The scene change into the home as the door sends it: map, the entry
// point's pixels, direction.
std::string DemoHomeEntry();
// What the door sends after its greeting: the player's house record, the
// scene change into the home, its ground and its layout.
void SendDemoHomeArrival(TestServer& server, int32_t ownId);
// Scene requests of the home, the door's event report (107, event 430:
// its greeting, then the home's scene and layout) and use requests (157/5);
// true when answered.
// ownId is the player's id: the home is his (the house record the door
// sends first names him its owner).
bool DemoAnswerHome(TestServer& server, const std::string& request, int32_t ownId);
bool DemoAnswerHome(TestServer& server, const std::string& request, const DecodedRequest& decoded, int32_t ownId);

}  // namespace testserver
