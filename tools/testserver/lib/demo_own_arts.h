// The demo's martial master (武学宗师): his event's report is answered with
// the start of an own art's creation (0xB6/18, no arts made). The
// self-challenge (96 0D and the fight request of battle kind 9) is answered
// as won (0xB6/7, 1, 1); the finished art (96 04) with its success
// (0xB6/4, 1) and its record (0xB6/16); a given-up creation (96 0A) and the
// other own-art requests are printed.
#pragma once

#include <string>

namespace testserver {

class TestServer;

// The own art's record (0xB6/16 after the sub-code) for a finish request
// (96 04 ...): id 10001, kind, lights, sound and name; "" for another
// request.
std::string DemoOwnArtRecord(const std::string& request);
// Sends and prints the answers; false when the request is none of these
// (event reports are also left to the event handler).
bool DemoAnswerOwnArts(TestServer& server, const std::string& request);

}  // namespace testserver
