// The demo server's answers to the command bar's and the composing
// window's requests: an emotion (17) is shown on the own character (19), a
// use of inner force (98) is printed, and a compose (27) gives the product
// of the demo recipe it names (36). Each request is checked against its
// layout and printed.
#pragma once

#include <string>

namespace testserver {

class TestServer;

// The line printed for a request of type 17, 27 or 98; empty for others.
std::string DemoCommandRequestLine(const std::string& request);
// Prints and answers; false when the request is none of these types.
bool DemoAnswerCommandRequest(TestServer& server, const std::string& request);

}  // namespace testserver
