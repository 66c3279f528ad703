// The demo's lotto: period 7 is on sale from the game's entry; purchases
// (162/21..25) are checked here, never trusted from the client (layout,
// numbers 1..49 without repeats, the group count worked out again, the
// money), and answered with 151/31..35.
#pragma once

#include <cstdint>
#include <string>

namespace testserver {

class TestServer;

inline constexpr uint16_t DemoLottoPeriod = 7;

// 151/37 kind 1 (the period) and kind 5 with 0 (sales open).
void SendDemoLottoPeriod(TestServer& server);
// A purchase request: true when it was one (answered or refused, and
// printed); the money it cost is taken from moneyDelta.
bool DemoAnswerLotto(TestServer& server, const std::string& request, uint32_t money, int64_t& moneyDelta);

}  // namespace testserver
