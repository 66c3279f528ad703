// The requests of the reward, travel, pet-call, migration, dock, item and
// NPC-menu choices, printed as one line each (the migration request without
// its password and dark code). Nothing is answered but the token effect
// query (49/189), which the time left of the token's effect answers: the
// demo has no rules behind the others; the puppet's fight request starts the
// demo battle on its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "request_layouts.h"

namespace testserver {

class TestServer;

// The printed line of such a request, or empty for any other.
std::string DemoChoiceTravelLine(const std::string& m);
std::string DemoChoiceTravelLine(const std::string& m, const DecodedRequest& decoded);
// Minutes left of the effects of 根骨令牌 and 胆识令牌.
inline constexpr std::array<uint16_t, 2> DemoTokenMinutesLeft = {135, 40};
// Answers the token effect query with 188/99 (token, minutes); false for
// any other request.
bool DemoAnswerTokenEffect(TestServer& server, const std::string& m);
// Prints the line; false always, so the request goes on to its answers.
bool DemoPrintChoiceTravel(TestServer& server, const std::string& m);
bool DemoPrintChoiceTravel(TestServer& server, const std::string& m, const DecodedRequest& decoded);

}  // namespace testserver
