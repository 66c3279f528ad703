// The demo server's mercenary merchant and tournament herald, and the
// timed state effects and quiz of the living map:
// - 151/3 (the merchant's "take out") is answered with the two stored
//   mercenaries (183/3); a hire (151/1) with its result (183/1, the name
//   sent back) and the mercenary that now follows (183/4); a take-out pick
//   (151/4) with 183/4; a dismissal (151/5) with its result (183/5). Each
//   change of the follower also puts it on the map behind the own character
//   ownId (183/9: the kind of the slot, or kind 0 when none follows).
// - The herald's sign-up (155/1) is answered with "报名成功" (169/3) and the
//   prize choice of three prizes (169/7).
#pragma once

#include <string>
#include <vector>

#include "request_layouts.h"

#include "demo_life.h"

namespace testserver {

class TestServer;

inline constexpr int32_t DemoHireMoney = 45000;
// The prizes the herald offers.
inline constexpr uint16_t DemoPrizes[3] = {18137, 12020, 11025};

// True when the request was one of theirs (and was answered).
bool DemoAnswerFamilies(TestServer& server, const std::string& request, int32_t ownId);
bool DemoAnswerFamilies(TestServer& server, const std::string& request, const DecodedRequest& decoded, int32_t ownId);

// Every 20 s the event NPC code 41011 over the first walker (184/150). The
// timed quiz question (189/66) is no beat: the question board asks for it.
std::vector<DemoBeat> DemoFamilyBeats();

}  // namespace testserver
