// The demo's ranking board: sent once after the demo scene, so that a
// person sees a board on entering, and as the answer to a board choice
// (request type 86) for the code chosen.
#pragma once

#include <cstdint>
#include <string>

namespace testserver {

class TestServer;

// The board shown on entering the demo ("十大高手").
inline constexpr uint8_t DemoEntryBoard = 5;

// Type 57: the code, then ten entries of name length, name, 8-byte value.
std::string DemoBoardPayload(uint8_t code);
void SendDemoBoard(TestServer& server, uint8_t code);

}  // namespace testserver
