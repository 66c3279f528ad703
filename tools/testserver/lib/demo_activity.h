// The demo server's view of the hosted games: the messages a client sends
// around a game (138/15 started, 36/5/2 and 36/5/1 the interaction state,
// 138/19 ended, 110 the result to reward) printed as "activity ..." lines,
// and the paper game's item result 155/55 as "paper item result N".
#pragma once

#include <string>

namespace testserver {

class TestServer;

// The line of such a message, "" for any other.
std::string DemoActivityLine(const std::string& message);
// Prints the line when there is one.
void DemoPrintActivity(TestServer& server, const std::string& message);

}  // namespace testserver
