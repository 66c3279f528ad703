// The demo district's plots beyond the own one: the answers to the own-plot
// query (158/24 -> 188/31: the home's plot 1 and the empty plot 2 of
// 21000), to buying a free plot
// (158/1 -> 188/34: the plot is the player's, empty; then, once, 柳青 offers
// her house on plot 3 for rent, 188/11) and to the authorisation list query
// (158/7 -> 188/7: two names).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "request_layouts.h"

namespace testserver {

class TestServer;

inline constexpr uint32_t DemoRentPrice = 3000;

// Type and payload of each answer to a request (158 first); empty for
// requests these plots do not answer. rentOffered is set once the offer
// went out.
std::vector<std::pair<int, std::string>> DemoHousePlotAnswers(const std::string& request, int32_t ownId,
                                                              bool& rentOffered);
std::vector<std::pair<int, std::string>> DemoHousePlotAnswers(const std::string& request, const DecodedRequest& decoded,
                                                              int32_t ownId, bool& rentOffered);
void DemoAnswerHousePlots(TestServer& server, const std::string& request, const DecodedRequest& decoded, int32_t ownId,
                          bool& rentOffered);

}  // namespace testserver
