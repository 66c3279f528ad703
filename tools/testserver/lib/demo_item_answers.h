// The demo server's item answers: the demo character starts with a weapon
// and potions; using, dropping, putting on, taking off and the waist-pack
// moves are checked against their request layouts and answered as the game
// server would confirm them, so a person sees the own role follow.
#pragma once

#include <cstdint>
#include <string>

namespace testserver {

class TestServer;
struct Request;

// The demo's items (the data builder's demo item table holds them too): a
// weapon worn in slot 6 and a potion of page 3.
inline constexpr uint16_t DemoWeapon = 11001;
inline constexpr uint16_t DemoPotion = 40001;

// The item list of the enter-game message: 16-bit count, then 5-byte records
// (item id, second key, extra byte).
std::string DemoItemList();

// The answer to an item request (types 11, 13, 21, 22 and 152 sub-codes 14
// and 15), as type and payload; type 0 when the request is none of them or
// does not fit its layout (error then says why).
struct DemoItemAnswer {
  int type = 0;
  std::string payload;
  std::string error;
};
DemoItemAnswer DemoItemRequestAnswer(const std::string& request);
// Sends the answer; false when the request is not an item request.
bool DemoAnswerItemRequest(TestServer& server, const Request& request);

}  // namespace testserver
