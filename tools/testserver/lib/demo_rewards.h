// The demo server's side of the reward windows: the daily-login state
// (93/4/1, today's reward not claimed) when the daily-login clerk's event is
// reported, the claim (C1 04 02) printed
// and answered with the claimed state, the exchange requests (96 0F)
// printed, the card claim and add (0C 04, 0C 05) answered with the set and
// card flags (169/151), the bag's use (98 AF) answered with its contents
// (184/177), its store and take (98 AD, AE) answered with 184/178 and 179
// after checking the bag's room and contents again. An exchange (96 0F)
// is checked again on the server's side (a known recipe, the price against
// the character's money, the room for the reward) and answered with the
// reward items (36) and the money left (123); the recipe's required items
// are not checked, as the demo server keeps no inventory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "request_layouts.h"

namespace testserver {

class TestServer;
struct DemoState;

// What the reward answers remember over one connection.
struct DemoRewardState {
  // The hundred-pocket bag's contents, 5-byte item records: at entry it
  // holds one pill (28901), so that 取出物品 has something to show.
  std::string BagRecords = std::string("\xe5\x70\x00\x00\x01", 5);
  // Items the exchanges gave (beside what the character entered with).
  size_t Exchanged = 0;
};

// The daily-login state for the day number (days since 1899-12-30).
std::string DemoDailyLoginState(bool claimed, uint16_t today);
// True when the message was one of the reward requests.
// The exchange's and the shop's money live in state (Shop.MoneyDelta).
bool DemoAnswerRewards(TestServer& server, const std::string& message, DemoState& state);
bool DemoAnswerRewards(TestServer& server, const std::string& message, const DecodedRequest& decoded, DemoState& state);

}  // namespace testserver
