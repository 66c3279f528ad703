// The demo server's altar, holy beast, guardian god and skill eraser
// answers. The altar door's event (771) makes 演武堂, the player's
// organisation, the holder of headquarters 1 and moves the player onto its
// altar map 9606 with the tortoise statue (the forge), the beast's line 1
// at level 1 (169/51) and its feed value (169/53); the way back (772) lands
// the player on map 1000. The beast requests (0x9B 0x1F, 0x20, 0x21) are
// printed; a feeding (0x9B 0x22) takes the food and raises the feed value
// (169/54). The god's requests (0x31 0x8F..0x93) are printed. A skill
// deletion (106) and an advanced skill's deletion (160/5) are answered with
// the deletion result (122); the password and the dark code they carry are
// never printed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "request_layouts.h"

namespace testserver {

class TestServer;

struct DemoHolyForgeState {
  int32_t FeedValue = 0;
  // The life skills' levels as the deletions leave them; the demo role's
  // levels until the first deletion.
  std::array<uint8_t, 11> LifeSkills{};
  bool LifeSkillsKnown = false;
};

// The scene change onto the altar map at the arrival cell.
std::string DemoAltarEntry();
// What the altar door's event sends: the holder of headquarters 1, the
// scene change onto the altar map with its ready word, the beast's line and
// its feed value (none fed yet).
std::vector<std::pair<uint8_t, std::string>> DemoAltarArrival();

// The messages that answer a request of these, with the printed line; no
// messages and an empty line for any other request (or a short one).
struct DemoHolyForgeAnswer {
  std::vector<std::pair<uint8_t, std::string>> messages;
  std::string line;
  bool handled = false;
};
DemoHolyForgeAnswer DemoHolyForgeRequestAnswer(const std::string& request, DemoHolyForgeState& state);
DemoHolyForgeAnswer DemoHolyForgeRequestAnswer(const std::string& request, const DecodedRequest& decoded,
                                               DemoHolyForgeState& state);
// True when the request was one of these; prints it and sends the answer.
bool DemoAnswerHolyForge(TestServer& server, const std::string& request, DemoHolyForgeState& state);
bool DemoAnswerHolyForge(TestServer& server, const std::string& request, const DecodedRequest& decoded,
                         DemoHolyForgeState& state);

}  // namespace testserver
