// The estate agent's answer: asked for the money of a plot (the event of
// its answer, reported as 107), the server tops the player's money up to
// the price of a village plot and the down payment of a house, and sends
// the new money at once. Buying a plot of the demo district then costs its
// price, and building a house on the own plot the down payment.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "request_layouts.h"

namespace testserver {

class TestServer;
struct DemoState;

inline constexpr uint32_t DemoVillagePlotPrice = 1000000;
// The down payment of a large village house (the own plot's first style).
inline constexpr uint32_t DemoHouseDownPayment = 4000000;

// What the money moves by for a money of `money` (0 when it is enough).
int64_t DemoPlotMoneyGrant(uint32_t money);
// The answer (188/1: map, plot, result, money) to buying a plot of the
// demo district (158/1), paid from the player's money; empty for another
// request. Result 1 takes the price off, 0 (too little money) keeps it.
std::string DemoPlotBoughtAnswer(const std::string& request, DemoState& state);
std::string DemoPlotBoughtAnswer(const std::string& request, const DecodedRequest& decoded, DemoState& state);
void DemoPayForPlot(TestServer& server, const std::string& request, const DecodedRequest& decoded, DemoState& state);
// The answers (188/2: map, plot, style, result, money; on success the
// plot's new record, 188/34) to building a house on the own plot of the
// demo district (158/2), paid from the player's money; none for another
// request. Result 0 takes the down payment off, 3 (too little money) keeps
// it.
std::vector<std::pair<int, std::string>> DemoHouseBuiltAnswers(const std::string& request, DemoState& state,
                                                               int32_t ownId);
std::vector<std::pair<int, std::string>> DemoHouseBuiltAnswers(const std::string& request,
                                                               const DecodedRequest& decoded, DemoState& state,
                                                               int32_t ownId);
void DemoPayForHouse(TestServer& server, const std::string& request, const DecodedRequest& decoded, DemoState& state,
                     int32_t ownId);
// Handles the agent's event report; false always (the events answer it).
bool DemoAnswerEstateAgent(TestServer& server, const std::string& request, const DecodedRequest& decoded,
                           DemoState& state);

}  // namespace testserver
