// The demo server's pet merchant: a purchase from the pet store (151/7 with
// 1 and the kind's code) is paid from the role's money and answered with
// the purchase result (183/10); boarding the following pet (151/10) is
// answered with its success (183/13). Both are printed.
//
// The pet trade with 柳青: the pet-trade pick of 柳青 (151/21 with his id)
// opens the trade with him as the seller of his 52003 and the own character
// as the buyer (183/27), puts the pet on the table (28), asks 500 (29, the
// buyer's money) and confirms (31, status 1); the own confirm (151/22 with
// 1) completes it (30), the own cancel (151/22 with 0) ends it (31, 0), and so does the second
// step (151/22 with 2), whose button the demo's picture labels 取消.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "request_layouts.h"

namespace testserver {

class TestServer;
struct DemoState;
struct DemoPetWindowState;

// The answers (type 183) to a store or boarding request; empty for others.
inline constexpr uint16_t DemoTradePetKind = 52003;
inline constexpr int32_t DemoTradePetPrice = 500;

std::vector<std::string> DemoPetStoreAnswers(const std::string& request, DemoState& state, std::string& line);
std::vector<std::string> DemoPetStoreAnswers(const std::string& request, const DecodedRequest& decoded,
                                             DemoState& state, std::string& line);
// The trade's answers (type 183) to 151/21 and 151/22; empty for others
// (the second form with the pets of DefaultDemoState()).
std::vector<std::string> DemoPetTradeAnswers(DemoPetWindowState& pets, const std::string& request, int32_t ownId,
                                             std::string& line);
std::vector<std::string> DemoPetTradeAnswers(DemoPetWindowState& pets, const std::string& request,
                                             const DecodedRequest& decoded, int32_t ownId, std::string& line);
std::vector<std::string> DemoPetTradeAnswers(const std::string& request, int32_t ownId, std::string& line);
bool DemoAnswerPetStore(TestServer& server, const std::string& request, const DecodedRequest& decoded,
                        DemoState& state, int32_t ownId);

}  // namespace testserver
