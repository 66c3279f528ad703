// The demo server's tournament steward: the prize choice (169/7, grade 2)
// and the team's roles (169/21) on her two reported options, and the
// answers of the tournament windows' questions: faction schedules and
// results (9B 07 -> 169/8), faction histories (9B 08 -> 169/9), the
// NPC-team members (9B 0D -> 169/18, 169/19), a role choice (9B 0F ->
// 169/22). The prize choice (9B 06) and leaving the role choice (9B 13)
// are printed.
#pragma once

#include <cstdint>
#include <string>

#include "request_layouts.h"

namespace testserver {

class TestServer;

// The faction editions the demo has held.
inline constexpr uint16_t DemoFactionEditions = 4;

// True when the request was one of theirs (an event report is left to the
// event answers, false).
bool DemoAnswerRace(TestServer& server, const std::string& request, int32_t ownId);
bool DemoAnswerRace(TestServer& server, const std::string& request, const DecodedRequest& decoded, int32_t ownId);

}  // namespace testserver
