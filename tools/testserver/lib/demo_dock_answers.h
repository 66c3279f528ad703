// The demo server's dock: the dock master's menu on map 1000 leads to a
// voyage out of the harbour map 9853 aboard the player's own ship.
//   156/11 (领船出海) -> 186/15, one ship: slot 1, 快艇 演武号;
//   156/12 (its choice) -> map 9853, the ship (186/82, 186/30 with its
//     parts) and what it carries (186/33): the supply window opens;
//   156/21 (supplies bought) -> 186/41 with the money and the new stock;
//   156/15 (the captain's posts) -> 186/20;
//   156/18 1 (set sail) -> 186/25 1 and the wind (186/61); 18 2 is printed;
//   at sea: anchor 40 -> 70, sails 41 -> 71, rowing 42 -> 72, steering 16
//   -> 27, loading 30 -> 50, firing 31 -> 51 and 52, repair 23 -> 43,
//   landing 52 -> 26 and map 1000 beside the dock master;
//   the market: 买船 (51) and the consignment purchase (66) -> 186/104 with
//   two ships, a row's click (68) -> 107, buying (67) -> 106; selling (27)
//   -> 47, dock supply (24) -> 44, its choice (25) -> 45, its purchase
//   (26) -> 46.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "request_layouts.h"

namespace testserver {

class TestServer;

inline constexpr uint16_t DemoHarbourMap = 9853;
inline constexpr int32_t DemoHarbourX = 422, DemoHarbourY = 800;
inline constexpr uint8_t DemoDockHull = 2;
// Landing sets the player down below the dock master (DemoSpotBelow).
inline constexpr const char* DemoDockMaster = "船坞管事";

// What the shipyard's 修理 asks for the demo ship.
inline constexpr uint32_t DemoShipRepairCost = 500;

class DemoDock {
 public:
  // The answers (type, payload) to a ship request; empty for other
  // requests and for sea requests while no voyage of the dock runs.
  std::vector<std::pair<int, std::string>> Answer(const std::string& request, int32_t ownId, uint32_t money);
  std::vector<std::pair<int, std::string>> Answer(const std::string& request, const DecodedRequest& decoded,
                                                  int32_t ownId, uint32_t money);
  // The line printed for the request (empty when it is not the dock's).
  std::string Line(const std::string& request) const;
  bool Sailing() const { return sailing_; }
  bool Aboard() const { return aboard_; }
  uint16_t Supply(int32_t row) const { return supplies_[static_cast<size_t>(row)]; }

 private:
  bool aboard_ = false;
  bool sailing_ = false;
  bool underWay_ = false;
  bool sailsSet_ = false;
  bool rowing_ = false;
  uint16_t serial_ = 0;
  uint16_t durability_ = 200;
  // Rows 1..8: food, sailors, the six ammunition kinds.
  std::array<uint16_t, 9> supplies_{};
  std::vector<uint8_t> market_ = {1, 2};
};

// Sends the answers and prints the line; false for requests of other kinds.
bool DemoAnswerDock(TestServer& server, const std::string& request, DemoDock& dock, int32_t ownId, uint32_t money);
bool DemoAnswerDock(TestServer& server, const std::string& request, const DecodedRequest& decoded, DemoDock& dock,
                    int32_t ownId, uint32_t money);

}  // namespace testserver
