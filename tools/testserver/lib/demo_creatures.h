// The demo server's creatures: a creature asking to engage the player (130)
// is told to chase the own character (161, code 1); one that lets go (131)
// goes back to idle (161, code 3). Both requests are printed.
#pragma once

#include <string>

namespace testserver {

class TestServer;

// The 161 answer's payload for a 130 or 131 request, "" for anything else
// (or a request too short to name a creature).
std::string DemoCreatureAnswer(const std::string& request);
void DemoAnswerCreature(TestServer& server, const std::string& request);

}  // namespace testserver
