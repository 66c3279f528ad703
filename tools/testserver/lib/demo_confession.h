// The demo server's side of the confession board (告白榜). The ranking
// request (49/170/1) is answered with two published letters (189/63 kind 1)
// and tops the purse up to the board's 10,000 fee; the senders request
// (49/170/3) with the two confessors (kind 2). A cheer (49/170/5/id) and a
// deletion (49/170/4) are printed and answered as done.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class TestServer;
struct DemoState;

// The confessors of the demo board and what they are cheered for with.
inline constexpr int32_t DemoConfessorIds[] = {2001, 2002};
inline constexpr uint32_t DemoConfessionFee = 10000;

// The answers (type, payload) to a board request; empty when none is due.
std::vector<std::pair<int, std::string>> DemoConfessionAnswer(const std::string& request);
// The printed line of a board request, empty for other requests.
std::string DemoConfessionLine(const std::string& request);
// Sends the answers and prints the line; false for other requests.
bool DemoAnswerConfession(TestServer& server, const std::string& request, DemoState& state);

}  // namespace testserver
