// The demo server's horses and growth items: the stable instructor's stable
// list (172/8, two horses)
// and its study-point grant before the special-skill exchange; the
// rename (159/1), discard (159/5) and take-out (159/6, the horse becomes the
// own one: 172/9 and 172/6) of a horse; the light-foot jump (159/7: the
// own character is placed at the target, message 7); the art
// caps (0x31 0x10, answered with event 50/23 for the demo arts), the
// distribution of a book or pill (0x31 0x0E and the pills' codes: printed,
// the item taken), a special-skill point (0x31 0x1E: the skill rises,
// 50/43 and 50/44), the battle options (0x9B 0x3F) and the dice gamble
// (0x31 0x41), each printed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "request_layouts.h"

namespace testserver {

class TestServer;

struct DemoStableState {
  std::array<uint8_t, 5> SpecialSkills{};
  uint16_t SpecialRemaining = 0;
  bool Started = false;
};

// 172/8: the two stabled horses, 22 bytes each.
std::string DemoStableListMessage();
// 50/23: one art-cap record for each demo art (level cap 10 above its
// level, proficiency cap 100,000).
std::string DemoArtCapsMessage();
// True when the request was one of these (a reported event of the
// instructor is answered further down as well: false). The granted study
// points become the demo's study points (studyPoints).
bool DemoAnswerStable(TestServer& server, const std::string& request, int32_t ownId, DemoStableState& state,
                      int& studyPoints);
bool DemoAnswerStable(TestServer& server, const std::string& request, const DecodedRequest& decoded, int32_t ownId,
                      DemoStableState& state, int& studyPoints);

}  // namespace testserver
