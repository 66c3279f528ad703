// The demo server's portable stalls and safe trade:
// - the portable stall requests (160): goods put in and taken out, prices,
//   hawking lines, setting up and packing up are confirmed with their 189
//   answers (first set 22..27, second set 42..47); a look at a stall's goods
//   (47) answers 189/28 with the goods of that slot at 20 a unit; a purchase
//   (27, 48) answers 189/29 or 49 with the bought count;
// - a trade request to 石磊 (28/1/1) opens the trade (31) with his offer of
//   a pill and 300 money (32, 33); he mirrors the player's offers (32, 33),
//   confirms after the player (35/1, then 35/4) and completes after the
//   final yes (34); a close or cancel ends it (35/0).
// Every request is printed.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "request_layouts.h"

namespace testserver {

class TestServer;

inline constexpr int32_t DemoTradePartner = 2002;  // 石磊
inline constexpr uint16_t DemoTradePartnerItem = 28901;  // a pill
inline constexpr int32_t DemoTradePartnerMoney = 300;
// The trade's opening (31) and 石磊's offer of the pill and the money (32,
// 33): asked for by the player, or by 石磊 himself (the requester first).
std::vector<std::pair<int, std::string>> DemoTradeOpening(int32_t ownId, bool partnerAsks);
inline constexpr int32_t DemoLookPrice = 20;

bool DemoAnswerStallTrade(TestServer& server, const std::string& request, int32_t ownId);
// The same with the request already read by its layout.
bool DemoAnswerStallTrade(TestServer& server, const std::string& request, const DecodedRequest& decoded,
                          int32_t ownId);

}  // namespace testserver
