// The demo server's matchmaker and social lists: 月老's answers (the
// wedding table with two slots taken, 柳青's proposal, a card from 柳青)
// come as event reports (107), which the events still answer (false). The
// wedding requests (138/2 booking, 3 prizes, 4 invitations, 7 the proposal
// answer) and the refused-mail requests (163/3 the list, 4 add, 5 remove)
// are answered and printed (true).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "request_layouts.h"

namespace testserver {

class TestServer;

// The wedding table's start tick: the day after the world's date (the
// world's clock stands at 1月11日, 96 ticks a day), so its days lie ahead.
inline constexpr int32_t DemoWeddingStart = (34560 + 96 * 10) + 96;

// The messages (type 174 unless the pair says 64) of the matchmaker's
// answer event; empty for other events.
std::vector<std::pair<int, std::string>> DemoMatchmakerMessages(int32_t event);
bool DemoAnswerWedding(TestServer& server, const std::string& request);
bool DemoAnswerWedding(TestServer& server, const std::string& request, const DecodedRequest& decoded);

}  // namespace testserver
