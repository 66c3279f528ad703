// The demo server's answers to the automation panel: a move to a saved map
// point (193, 3, 2) moves the character there when the map is one of the
// demo's, an automatic compose (193, 3, 3) is answered by turns with the
// success notice (26, 104) and the plain work failure (100), and a money
// request of the organisation (73) is printed. Each request is checked
// against its layout and printed.
#pragma once

#include <string>

namespace testserver {

class TestServer;

// The line printed for one of these requests; empty for others.
std::string DemoAutoPanelLine(const std::string& request);
// Prints and answers; false when the request is none of these.
// composesAnswered counts the composes answered so far: odd ones succeed,
// even ones fail.
bool DemoAnswerAutoPanel(TestServer& server, const std::string& request, int& composesAnswered);

}  // namespace testserver
