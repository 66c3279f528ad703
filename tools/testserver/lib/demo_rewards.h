// The demo server's side of the reward windows: the daily-login state
// (93/4/1, today's reward not claimed) when the daily-login clerk's event is
// reported, the claim (C1 04 02) printed
// and answered with the claimed state, the exchange requests (96 0F)
// printed, the card claim and add (0C 04, 0C 05) answered with the set and
// card flags (169/151), the bag's store and take (98 AD, AE) answered with
// 184/178 and 179 after checking the bag's room again.
#pragma once

#include <string>
#include <vector>


namespace testserver {

class TestServer;

// The daily-login state for the day number (days since 1899-12-30).
std::string DemoDailyLoginState(bool claimed, uint16_t today);
// True when the message was one of the reward requests.
bool DemoAnswerRewards(TestServer& server, const std::string& message);

}  // namespace testserver
