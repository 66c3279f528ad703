// The demo server's shipyard, sea base and snowballs.
//
// The shipwright's yard (requests 156, answers 186):
//   156/1 (a new ship: kind, name) -> 186/1 1, then the yard opens: 186/4
//     (ship 1, the kind, the name, no parts), 186/5 (no builders) and 186/6
//     (the stock: a mast, a cannon, a food store and a repair room);
//   156/9 (改造) -> 186/14, the one ship 演武号; its choice (156/10) opens the
//     yard with the ship's mast fitted;
//   156/6 (a part into a slot) -> 186/11; 156/5 (discarded) -> 186/10 with
//     a refund of 100; 156/20 (out of a slot) -> 186/40 1, or 2 when the
//     stock is full; 156/2 (a part to make) -> 186/7, the builder at the
//     first free place; 156/4 (its bar ran out) -> 186/9, the part made;
//     156/7 (finish) -> 186/13 1, the yard closes and the player stands on
//     the harbour again (8, 49) beside the shipwright.
// The sea base (map 9857): the ferryman's second answer (event report of
// DemoSeaBaseEvent) puts the player aboard a ship at the base with its
// facilities (194/1: the flag, two water gates, a fort, two batteries and
// two mines), then plays the base's fight one message a second: a battery
// fires (188/82) and its shell lands (83), the fort and a gate are hit
// (84), the other battery is destroyed (85), the ships' sides (86), a shell
// by the headquarters (89) and the headquarters' hit (90). The first fort
// click (158/67) is refused (87: the fort is full), the next puts the ship
// into the fort (88 1); the captain's steering (156/16) is answered with
// the ship's course (186/27) and its stop; after DemoSeaBaseStayMs the
// player is set ashore beside the shipwright.
// Snowballs: each throw (152/160 with the point) is answered with the
// flight (184/160) and, 800 ms later, its splash (184/161).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "demo_shipyard.h"
#include "request_layouts.h"

namespace testserver {

class TestServer;
struct DemoState;

inline constexpr uint16_t DemoSeaBaseMap = 9857;
inline constexpr int32_t DemoSeaBaseEvent = databuilder::kDemoSeaBaseEvent;
// Where the own ship waits at the base (map pixels): the fort, a battery
// and a mine in view, clear of the screen's edges and of the control bar.
inline constexpr int32_t DemoSeaBaseX = 6500, DemoSeaBaseY = 4300;
inline constexpr uint64_t DemoSeaBaseStayMs = 60000;
// The base ship's speed in map pixels a second.
inline constexpr int32_t DemoSeaBaseShipSpeed = 160;
// The base's end and the yard's 完成 set the player below the shipwright
// (DemoSpotBelow); the sea base is reached through the ferryman's question.
inline constexpr const char* DemoShipwright = "造船厂管事";
inline constexpr uint16_t DemoSnowballItem = 58107;
// The base's facilities in list order: kind, x, y, strength.
struct DemoFacility {
  uint8_t Kind;
  uint16_t X, Y;
  int32_t Strength;
};
inline constexpr std::array<DemoFacility, 8> DemoSeaBaseFacilities = {{{10, 7368, 3912, 100000},
                                                                       {20, 5344, 5500, 8000},
                                                                       {20, 4816, 5880, 8000},
                                                                       {30, 6800, 4300, 5000},
                                                                       {40, 6640, 4230, 3000},
                                                                       {40, 7000, 4500, 3000},
                                                                       {50, 6250, 4380, 1},
                                                                       {60, 6200, 4650, 1}}};
// 194/1: the count and the 9-byte records.
std::string DemoSeaBaseList();

class DemoShipyard {
 public:
  // The answers (type, payload) to a ship request of the yard; empty for
  // other requests. money is the own money, for the new ship's price.
  std::vector<std::pair<int, std::string>> Answer(const std::string& request, int32_t ownId);
  std::vector<std::pair<int, std::string>> Answer(const std::string& request, const DecodedRequest& decoded,
                                                  int32_t ownId);
  // The line printed for the request (empty when it is not the yard's).
  std::string Line(const std::string& request) const;
  // The money the yard took (hull prices) less what it refunded.
  int64_t Spent() const { return spent_; }
  bool Open() const { return open_; }
  // The part in slot 1..42 (0 = empty).
  uint8_t SlotPart(int32_t slot) const { return slots_[static_cast<size_t>(slot)][0]; }

 private:
  std::vector<std::pair<int, std::string>> OpenYard(uint8_t hull, const std::string& name);
  bool open_ = false;
  int64_t spent_ = 0;
  // Per slot: part id, durability.
  std::array<std::array<uint8_t, 2>, 43> slots_{};
  // Stock: part id, durability.
  std::vector<std::array<uint8_t, 2>> stock_;
  // Per builder place 1..4: the part being made (0 = free).
  std::array<uint8_t, 5> making_{};
};

class DemoSeaBase {
 public:
  // The report of the ferryman's sea-base answer; true when it was one
  // (its event answer is sent first, then the base).
  bool Arrive(TestServer& server, const std::string& request, int32_t ownId, uint64_t nowMs);
  bool Arrive(TestServer& server, const std::string& request, const DecodedRequest& decoded, int32_t ownId,
              uint64_t nowMs);
  // Fort clicks (158/67) and the captain's steering (156/16: the ship's
  // course, 186/27, and its stop on arrival) while at the base; true when it
  // was one.
  bool Answer(TestServer& server, const std::string& request, uint64_t nowMs);
  bool Answer(TestServer& server, const std::string& request, const DecodedRequest& decoded, uint64_t nowMs);
  // Sends what has fallen due.
  void Step(TestServer& server, uint64_t nowMs);
  bool AtBase() const { return atBase_; }

 private:
  bool atBase_ = false;
  bool refused_ = false;
  int32_t ownId_ = 0;
  uint64_t since_ = 0;
  size_t next_ = 0;
  // The own ship's course: where it set out from and when, where to, its
  // velocity and when it arrives (0: it stands).
  double shipX_ = 0, shipY_ = 0;
  int32_t toX_ = 0, toY_ = 0, vx_ = 0, vy_ = 0;
  uint64_t courseSince_ = 0, arrive_ = 0;
  uint8_t heading_ = 0;
  void ShipAt(uint64_t nowMs, double& x, double& y) const;
};

class DemoSnowballs {
 public:
  // A throw (152/160): the flight now, its splash later; true when it was
  // one.
  bool Answer(TestServer& server, const std::string& request, int32_t ownId, uint64_t nowMs);
  bool Answer(TestServer& server, const std::string& request, const DecodedRequest& decoded, int32_t ownId,
              uint64_t nowMs);
  void Step(TestServer& server, uint64_t nowMs);

 private:
  uint16_t serial_ = 0;
  std::vector<std::pair<uint64_t, std::string>> splashes_;
};

// The yard, the base and the snowballs of the demo run; true when the
// request was theirs.
bool DemoAnswerShipyard(TestServer& server, const std::string& request, DemoState& state);
bool DemoAnswerShipyard(TestServer& server, const std::string& request, const DecodedRequest& decoded,
                        DemoState& state);
// The shipwright's yard, the sea base and the snowballs of one server run.
struct DemoShipyardState {
  DemoShipyard Yard;
  DemoSeaBase Base;
  DemoSnowballs Snowballs;
};

void StepDemoShipyard(TestServer& server, DemoShipyardState& yard);

}  // namespace testserver
