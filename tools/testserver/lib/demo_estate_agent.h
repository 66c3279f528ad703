// The estate agent's answer: asked for the money of a plot (the event of
// its answer, reported as 107), the server tops the player's money up to
// the price of a village plot and sends the new money at once. Buying a
// plot of the demo district then costs that price.
#pragma once

#include <cstdint>
#include <string>

namespace testserver {

class TestServer;
struct DemoState;

inline constexpr uint32_t DemoVillagePlotPrice = 1000000;

// What the money moves by for a money of `money` (0 when it is enough).
int64_t DemoPlotMoneyGrant(uint32_t money);
// The answer (188/1: map, plot, result, money) to buying a plot of the
// demo district (158/1), paid from the player's money; empty for another
// request. Result 1 takes the price off, 0 (too little money) keeps it.
std::string DemoPlotBoughtAnswer(const std::string& request, DemoState& state);
void DemoPayForPlot(TestServer& server, const std::string& request, DemoState& state);
// Handles the agent's event report; false always (the events answer it).
bool DemoAnswerEstateAgent(TestServer& server, const std::string& request, DemoState& state);

}  // namespace testserver
