// The demo server's NPC shop: the shop keeper's service (number 1) answers
// the opening with its goods (9) and its offer for the character's items
// (27), a purchase (10) and a sale (50) with their results and the money
// after each record (10, 52), and a refresh (43) with the offer again. Every
// request is checked against its layout and its record size.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class TestServer;

// The shop keeper's service number (the event's shop effect names it).
inline constexpr uint16_t DemoShopService = 1;

// What the shop remembers: the money the character gained (negative: spent)
// against the role's own money, and whether a shop was opened on this
// connection (other windows share the closing state flag, so it stays set).
struct DemoShopState {
  int64_t MoneyDelta = 0;
  bool Open = false;
};

// The answers (type, payload) to a request; empty when the request is no
// shop request or does not fit (error then says why).
struct DemoShopAnswer {
  std::vector<std::pair<int, std::string>> messages;
  std::string error;
};
// The goods (9) and offer (27) payloads.
std::string DemoShopGoods();
std::string DemoShopOffer();
// money: the character's money before the request.
DemoShopAnswer DemoShopRequestAnswer(const std::string& request, uint32_t money, DemoShopState& state);
// Sends the answers and prints them; false when the request is no shop request.
bool DemoAnswerShop(TestServer& server, const std::string& request, uint32_t money, DemoShopState& state);

}  // namespace testserver
