// The requests of the reward, travel, pet-call, migration, dock, item and
// NPC-menu choices, printed as one line each (the migration request without
// its password and dark code). Nothing is answered: the demo has no rules
// behind them; the puppet's fight request starts the demo battle on its own.
#pragma once

#include <string>

#include "request_layouts.h"

namespace testserver {

class TestServer;

// The printed line of such a request, or empty for any other.
std::string DemoChoiceTravelLine(const std::string& m);
std::string DemoChoiceTravelLine(const std::string& m, const DecodedRequest& decoded);
// Prints the line; false always, so the request goes on to its answers.
bool DemoPrintChoiceTravel(TestServer& server, const std::string& m);
bool DemoPrintChoiceTravel(TestServer& server, const std::string& m, const DecodedRequest& decoded);

}  // namespace testserver
