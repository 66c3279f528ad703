// The demo server's banker and item mall. The banker (the map's 钱庄掌柜)
// keeps savings and stored items for the connection: the money box request
// (35) is answered with the bank list (40), a deposit, withdrawal or
// remittance (33) with the money result (38), a store or take request (34)
// with the item result (39), a fee query (113) with the fee (136). The mall
// answers the catalogue request (193/6/2) and the first "1w" of a connection
// (the catalogue then reopens the mall; later ones stay unanswered) with
// the demo catalogue (93/9/2), and prints a checkout (159 "3"), answered with
// the game points left and the purchase notice (50/95 "bought"). Auction
// requests (52..54) are read and printed. Every request is checked against
// its layout.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

namespace testserver {

class TestServer;

struct DemoBankState {
  int64_t Savings = 0;
  // Stored units by (item id, second key, extra byte).
  std::map<std::tuple<uint16_t, uint16_t, uint8_t>, int32_t> Items;
  int32_t MallOpenings = 0;
  // The game points the mall spends: given at entry, lowered by each checkout.
  int64_t GamePoints = 0;
};

struct DemoItemServiceAnswer {
  std::vector<std::pair<int, std::string>> messages;
  std::vector<std::string> lines;  // printed by the server
  std::string error;
  // The change of the character's money.
  int64_t moneyDelta = 0;
  bool handled = false;
};

// The catalogue payload (after type 93): sub-code 9, kind 2, the brackets.
std::string DemoMallCatalogue();
// The game points the demo character has at entry, and the event message
// (type 50, sub-code 111) that tells the client its balance.
inline constexpr int64_t DemoGamePoints = 2000;
std::string DemoGamePointsMessage(int64_t points);
// The fee per unit the banker asks for storing.
inline constexpr int32_t DemoStorageFee = 10;

DemoItemServiceAnswer DemoItemServiceRequestAnswer(const std::string& request, uint32_t money, DemoBankState& state);
// Sends and prints the answers; false when the request is none of these.
bool DemoAnswerItemServices(TestServer& server, const std::string& request, uint32_t money, DemoBankState& state,
                            int64_t& moneyDelta);

}  // namespace testserver
