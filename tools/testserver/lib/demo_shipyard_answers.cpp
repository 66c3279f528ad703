/*
 * Answers the client's shipyard, sea base and snowball requests, and plays the messages that
 * follow them on a timer. DemoAnswerShipyard decodes a request once and offers it to the sea base,
 * then the snowballs, then the yard. The yard hands back a list of messages and keeps a running
 * cost, which the caller sends and settles against the player's money; the base and the snowballs
 * send for themselves. StepDemoShipyard has to be called regularly, since the base's fight, the
 * ship's arrival, the return ashore and the splashes go out from there. Requests and steps read
 * the same clock, so due times set by one can be tested by the other.
 */
#include "demo_shipyard_answers.h"
#include "demo_answers.h"
#include "wire_bytes.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "demo_districts.h"
#include "demo_events.h"
#include "request_layouts.h"
#include "demo_scene.h"
#include "demo_voyage.h"
#include "script.h"
#include "demo_lying_things.h"
#include "demo_pet_window_answers.h"
#include "test_server.h"

namespace testserver {

namespace {

// The payload of a 186 message: the sub-code byte, then its data with no length or separator
// between them.
std::string YardShip(uint8_t sub, const std::string& data) { return B(sub) + data; }

// Indexed by the hull kind as the request sends it. Kinds start at 1, so entry 0 is a filler, and
// the range check in Answer has to agree with the size of this table.
constexpr int32_t kHullPrice[7] = {0, 50000, 80000, 150000, 200000, 500000, 800000};
const char* const kRebuiltName = "演武号";
constexpr uint8_t kRebuiltHull = 2;
// What the yard's stock holds when it opens: a mast, a cannon, a food
// store and a repair room (parts of the demo's dat\ShipItem.dat).
constexpr uint8_t kOpeningStock[][2] = {{11, 80}, {21, 60}, {31, 40}, {51, 50}};
// One flat sum, whatever the part or its durability.
constexpr int32_t kRefund = 100;

}  // namespace

// The 2-byte count is followed by kind (1), x (2), y (2) and strength (4) for each facility, so
// the eight facilities make 2 + 8 * 9 = 74 bytes.
std::string DemoSeaBaseList() {
  std::string list = Le(static_cast<int32_t>(DemoSeaBaseFacilities.size()), 2);
  for (const DemoFacility& f : DemoSeaBaseFacilities) list += B(f.Kind) + Le(f.X, 2) + Le(f.Y, 2) + Le(f.Strength, 4);
  return list;
}

// Resets the stock and the builders' places but leaves slots_ alone and reports what is in it, so
// the caller must set the slots before calling.
std::vector<std::pair<int, std::string>> DemoShipyard::OpenYard(uint8_t hull, const std::string& name) {
  open_ = true;
  making_ = {};
  stock_.clear();
  for (const auto& p : kOpeningStock) stock_.push_back({p[0], p[1]});
  std::vector<std::pair<int, std::string>> out;
  std::string slots;
  // Slots count from 1, and index 0 of the array is unused. Empty slots are left out, and each
  // filled one adds three bytes: a mast in slot 4 goes out as 4, 11, 80.
  for (int32_t s = 1; s <= 42; ++s)
    if (slots_[static_cast<size_t>(s)][0] != 0)
      slots += B(s) + B(slots_[static_cast<size_t>(s)][0]) + B(slots_[static_cast<size_t>(s)][1]);
  out.push_back({186, YardShip(4, B(1) + B(hull) + B(static_cast<int32_t>(name.size())) + name + slots)});
  out.push_back({186, YardShip(5, std::string())});
  std::string stock;
  for (const auto& p : stock_) stock += B(p[0]) + B(p[1]);
  out.push_back({186, YardShip(6, stock)});
  return out;
}

std::vector<std::pair<int, std::string>> DemoShipyard::Answer(const std::string& m, int32_t ownId) {
  return Answer(m, DecodeRequest(m), ownId);
}

// Sub-codes 1, 9 and 10 work with the yard closed; the rest need it open. A request that fails a
// check gets an empty list and leaves the state as it was, because each case tests its input
// before it changes anything.
std::vector<std::pair<int, std::string>> DemoShipyard::Answer(const std::string& m, const DecodedRequest& d,
                                                             int32_t ownId) {
  std::vector<std::pair<int, std::string>> out;
  const auto number = [&d](const char* field) { return static_cast<uint8_t>(DecodedNumber(d, field)); };
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 156) return out;
  const auto sub = static_cast<uint8_t>(m[1]);
  // The length checks below count without the two leading bytes, so a size of 4 here means a
  // message of 6.
  const std::string data = m.substr(2);
  switch (sub) {
    case 1: {  // a new ship: its kind and name
      if (data.size() < 2) return out;
      const auto hull = number("hull");
      if (hull < 1 || hull > 6) return out;
      spent_ += kHullPrice[hull];
      // A new ship starts bare. This has to come before OpenYard, which would otherwise list the
      // previous ship's parts in 186/4.
      slots_ = {};
      out.push_back({186, YardShip(1, B(1))});
      // The name is cut to 16 bytes, not characters, and OpenYard writes its length into a single
      // byte.
      for (auto& a : OpenYard(hull, DecodedText(d, "name").substr(0, 16))) out.push_back(std::move(a));
      return out;
    }
    case 9:  // 改造: the one ship, not damaged
      // The length sent before the name is its size in bytes.
      out.push_back({186, YardShip(14, B(kRebuiltHull) + B(static_cast<int32_t>(std::string(kRebuiltName).size())) +
                                       kRebuiltName + B(0))});
      return out;
    case 10:  // its choice: the ship with its mast
      if (data.size() != 1 || number("choice") != 1) return out;
      // The slots are emptied and the mast fitted before OpenYard reads them. Nothing is added to
      // spent_, so rebuilding is free.
      slots_ = {};
      slots_[4] = {11, 80};
      return OpenYard(kRebuiltHull, kRebuiltName);
    default: break;
  }
  // Past this point the cases work on the stock, slots and places that OpenYard set up.
  if (!open_) return out;
  switch (sub) {
    case 6: {  // ship, slot, part, durability: the part goes in
      if (data.size() != 4) return out;
      const auto slot = number("slot");
      const std::array<uint8_t, 2> part = {number("part"), number("durability")};
      // A stock entry matches on part and durability together: {11, 80} finds the opening mast,
      // {11, 79} finds nothing and the request is dropped. With duplicates the first one is taken,
      // which makes no difference as they are equal.
      const auto it = std::find(stock_.begin(), stock_.end(), part);
      if (slot < 1 || slot > 42 || it == stock_.end()) return out;
      // The erase comes first, since adding to the vector could invalidate the iterator. A part
      // already in the slot then returns to the stock, so a swap loses nothing and leaves the
      // stock's size unchanged.
      stock_.erase(it);
      if (slots_[slot][0] != 0) stock_.push_back(slots_[slot]);
      slots_[slot] = part;
      // The answer echoes slot, part and durability; the leading ship byte is skipped.
      out.push_back({186, YardShip(11, data.substr(1, 3))});
      return out;
    }
    case 5: {  // ship, slot (0 = stock), part, durability: thrown away
      if (data.size() != 4) return out;
      const auto slot = number("slot");
      const std::array<uint8_t, 2> part = {number("part"), number("durability")};
      if (slot > 42) return out;
      if (slot == 0) {
        const auto it = std::find(stock_.begin(), stock_.end(), part);
        if (it == stock_.end()) return out;
        stock_.erase(it);
      } else {
        slots_[slot] = {};
      }
      // Refunds lower the same total that hull prices raise, so the caller sees a change of -100
      // and credits the player with 100.
      spent_ -= kRefund;
      out.push_back({186, YardShip(10, Le(kRefund, 4) + data.substr(1, 3))});
      return out;
    }
    case 20: {  // ship, slot: the part back into the stock
      if (data.size() != 2) return out;
      const auto slot = number("slot");
      if (slot < 1 || slot > 42 || slots_[slot][0] == 0) return out;
      // With 50 parts in stock the part stays in its slot, and the client is still answered, with
      // result 2 instead of 1.
      const bool full = stock_.size() >= 50;
      if (!full) {
        stock_.push_back(slots_[slot]);
        slots_[slot] = {};
      }
      out.push_back({186, YardShip(40, B(slot) + B(full ? 2 : 1))});
      return out;
    }
    case 2: {  // maker, ship, part, wage: the maker takes the first free place
      if (data.size() != 10) return out;
      const auto part = number("part");
      // Places run from 1 to 4, with index 0 unused. If 1 and 3 are busy the part goes to 2; if
      // all four are busy the loop ends and the request gets no answer.
      for (int32_t place = 1; place <= 4; ++place) {
        if (making_[static_cast<size_t>(place)] != 0) continue;
        making_[static_cast<size_t>(place)] = part;
        out.push_back({186, YardShip(7, data.substr(0, 4) + B(place) + B(part))});
        return out;
      }
      return out;
    }
    case 4: {  // ship, place: the bar ran out, the part is made
      if (data.size() != 2) return out;
      // The decoded field is called slot, but here it holds the builder's place, 1 to 4.
      const auto place = number("slot");
      if (place < 1 || place > 4 || making_[place] == 0) return out;
      // A made part enters the stock with durability 50, the same value the answer reports. The
      // place is read here before the next line frees it for another part.
      stock_.push_back({making_[place], 50});
      making_[place] = 0;
      out.push_back({186, YardShip(9, Le(ownId, 4) + B(place) + B(50))});
      return out;
    }
    case 7:  // finish
      // Closing leaves the slots as they are, so SlotPart still shows the finished ship until
      // 156/1 or 156/10 replaces them.
      open_ = false;
      out.push_back({186, YardShip(13, B(1))});
      // Closing the yard leaves the client on a scene map; the harbour is a
      // ground map, so the player is sent back onto it beside the
      // shipwright, or the ground would stay black.
      out.push_back({8, Le(DemoSpotBelow(DemoShipwright).Map, 2) + Le(DemoSpotBelow(DemoShipwright).X, 2) +
                            Le(DemoSpotBelow(DemoShipwright).Y, 2) + B(4)});
      out.push_back({49, std::string()});
      return out;
    default: return out;
  }
}

// More than log text: DemoAnswerShipyard takes an empty line to mean the request is not the yard's
// and then never calls Answer. The type test, the cases and the split at open_ therefore have to
// stay in step with Answer, and a new sub-code needs a line here too.
std::string DemoShipyard::Line(const std::string& m) const {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 156) return std::string();
  const auto sub = static_cast<uint8_t>(m[1]);
  const std::string bytes = " (" + std::to_string(m.size() - 2) + " bytes)";
  switch (sub) {
    case 1: return "shipyard: a new ship (156/1)" + bytes + ": paid (186/1 1), the yard opens (186/4, 186/5, 186/6)";
    case 9: return "shipyard: 改造 (156/9): the one ship (186/14)";
    case 10: return "shipyard: the ship to rebuild (156/10): the yard opens (186/4, 186/5, 186/6)";
    default: break;
  }
  if (!open_) return std::string();
  switch (sub) {
    case 6: return "shipyard: a part into a slot (156/6)" + bytes + ", placed (186/11)";
    case 5: return "shipyard: a part thrown away (156/5)" + bytes + ", refunded (186/10)";
    case 20: return "shipyard: a part out of its slot (156/20)" + bytes + ", back in the stock (186/40)";
    case 2: return "shipyard: a part to make (156/2)" + bytes + ", the builder's place (186/7)";
    case 4: return "shipyard: a builder's bar ran out (156/4)" + bytes + ", the part is made (186/9)";
    case 7: return "shipyard: finish (156/7), the ship is built (186/13 1), back on the harbour (8, 49)";
    default: return std::string();
  }
}

bool DemoSeaBase::Arrive(TestServer& server, const std::string& request, int32_t ownId, uint64_t nowMs) {
  return Arrive(server, request, DecodeRequest(request), ownId, nowMs);
}

// Claims one particular event report and starts the stay. The timeline, the fort's refusal and the
// ship's position are all reset here, so a second visit plays from the beginning.
bool DemoSeaBase::Arrive(TestServer& server, const std::string& request, const DecodedRequest& d, int32_t ownId,
                         uint64_t nowMs) {
  // While the player is at the base a repeated report is not taken, so it can't restart the
  // timeline.
  if (request.empty() || static_cast<uint8_t>(request[0]) != 107 || atBase_) return false;
  if (!d.error.empty()) return false;
  // -1: the report has no such field.
  if (DecodedNumber(d, "event", -1) != DemoSeaBaseEvent ||
      DecodedNumber(d, "map", -1) != databuilder::DemoPlaceOf("渡口船夫").Map)
    return false;
  DemoAnswerEventReport(server, d);
  atBase_ = true;
  refused_ = false;
  // Kept because Answer and Step are not passed the id and need it for their messages.
  ownId_ = ownId;
  since_ = nowMs;
  next_ = 0;
  shipX_ = DemoSeaBaseX;
  shipY_ = DemoSeaBaseY;
  arrive_ = 0;
  server.Send(8, Le(DemoSeaBaseMap, 2) + Le(DemoSeaBaseX, 2) + Le(DemoSeaBaseY, 2) + B(4));
  server.Send(49, std::string());
  SendDemoGroundOfMap(server, DemoSeaBaseMap);
  // Aboard a ship of the base's side, with the player as its captain.
  const std::string name = "海上基地号";
  server.Send(186, YardShip(82, Le(ownId, 4) + B(1)));
  server.Send(186, YardShip(30, Le(ownId, 4) + B(3) + B(static_cast<int32_t>(name.size())) + name));
  server.Send(186, YardShip(27, Le(ownId, 4) + Le(30000, 2) + Le(30000, 2) + Le(0, 2) + Le(DemoSeaBaseX, 2) + Le(DemoSeaBaseY, 2) +
                                Le(DemoSeaBaseX, 2) + Le(DemoSeaBaseY, 2) + B(6)));
  server.Send(186, YardShip(60, Le(ownId, 4) + B(3) + B(static_cast<int32_t>(name.size())) + name + Le(1500, 2) + Le(1500, 2) +
                                Le(DemoSeaBaseX, 2) + Le(DemoSeaBaseY, 2)));
  server.Send(194, B(1) + DemoSeaBaseList());
  // The pet stays ashore: it follows its owner's walks, and aboard the ship
  // sails instead (it stood on the water where the ship started).
  server.Send(183, DemoFollowingPetShown(DemoStateOf(server).Pets, ownId, false));
  if (server.OnLine)
    server.OnLine("sea base: to map 9857 aboard 海上基地号 (186/82, 186/30), the facilities (194/1, " +
                  std::to_string(DemoSeaBaseFacilities.size()) + ")");
  return true;
}

// The ship's position is worked out on demand instead of being updated on each step. For a course
// from (6500, 4300) to (6820, 4300), 320 pixels at 160 a second, arrive_ is 2000 ms after the
// start; 500 ms in, t is 0.25 and x is 6580.
void DemoSeaBase::ShipAt(uint64_t nowMs, double& x, double& y) const {
  x = shipX_;
  y = shipY_;
  if (arrive_ == 0) return;
  // Covers the time between the arrival and the Step that notices it, when t would pass 1 and
  // carry the ship beyond its target.
  if (nowMs >= arrive_) {
    x = toX_;
    y = toY_;
    return;
  }
  // The divisor can't be zero: a course is set for distances of at least one pixel, which takes 6
  // ms at this speed.
  const double t = static_cast<double>(nowMs - courseSince_) / static_cast<double>(arrive_ - courseSince_);
  x = shipX_ + (toX_ - shipX_) * t;
  y = shipY_ + (toY_ - shipY_) * t;
}

bool DemoSeaBase::Answer(TestServer& server, const std::string& m, uint64_t nowMs) {
  return Answer(server, m, DecodeRequest(m), nowMs);
}

bool DemoSeaBase::Answer(TestServer& server, const std::string& m, const DecodedRequest& d, uint64_t nowMs) {
  if (atBase_ && m.size() >= 9 && static_cast<uint8_t>(m[0]) == 156 && static_cast<uint8_t>(m[1]) == 16) {
    const auto tx = static_cast<int32_t>(DecodedNumber(d, "x")), ty = static_cast<int32_t>(DecodedNumber(d, "y"));
    double x = 0, y = 0;
    // The current position has to be read before the course fields are overwritten. A ship steered
    // again halfway then sets out from where it is, not from its old start or target.
    ShipAt(nowMs, x, y);
    const double dx = tx - x, dy = ty - y, dist = std::hypot(dx, dy);
    shipX_ = x;
    shipY_ = y;
    toX_ = tx;
    toY_ = ty;
    courseSince_ = nowMs;
    heading_ = DemoSeaDirection(dx, dy);
    // Rounded for the message alone; shipX_ and shipY_ keep the fractions, so repeated steering
    // doesn't add up rounding errors.
    const auto ix = static_cast<int32_t>(std::lround(x)), iy = static_cast<int32_t>(std::lround(y));
    // Under a pixel there is no course to sail, and at distance 0 the division below would fail.
    // The ship is shown standing, with zero velocity and its position as the target.
    if (dist < 1) {
      arrive_ = 0;
      server.Send(186, DemoShipMove(ownId_, 0, 0, ix, iy, ix, iy, heading_));
    } else {
      // The direction is scaled to the ship's speed: 300 right and 400 down is a distance of 500,
      // so 96 and 128 pixels a second, with the arrival 3125 ms from now.
      vx_ = DemoSeaVelocity(dx / dist * DemoSeaBaseShipSpeed);
      vy_ = DemoSeaVelocity(dy / dist * DemoSeaBaseShipSpeed);
      arrive_ = nowMs + static_cast<uint64_t>(dist / DemoSeaBaseShipSpeed * 1000.0);
      server.Send(186, DemoShipMove(ownId_, vx_, vy_, ix, iy, tx, ty, heading_));
    }
    if (server.OnLine)
      server.OnLine("sea base: steer (156/16) to " + std::to_string(tx) + "," + std::to_string(ty) + " (186/27)");
    return true;
  }
  if (!atBase_ || m.size() != 8 || static_cast<uint8_t>(m[0]) != 158 || static_cast<uint8_t>(m[1]) != 67) return false;
  // Used for the log line; the answer does not depend on which fort was clicked. The refusal is
  // likewise remembered once for the whole stay, not per fort.
  const auto number = static_cast<uint16_t>(DecodedNumber(d, "fort"));
  // The fort is full at the first click; the next one takes the ship in.
  if (!refused_) {
    refused_ = true;
    server.Send(188, B(87) + B(2));
    if (server.OnLine) server.OnLine("sea base: fort " + std::to_string(number) + " clicked (158/67): full (188/87)");
  } else {
    server.Send(188, B(88) + Le(ownId_, 4) + B(1));
    if (server.OnLine) server.OnLine("sea base: fort " + std::to_string(number) + " clicked (158/67): in (188/88 1)");
  }
  return true;
}

void DemoSeaBase::Step(TestServer& server, uint64_t nowMs) {
  if (!atBase_) return;
  const std::string fight[] = {
      B(82) + Le(5, 2) + Le(DemoSeaBaseX, 2) + Le(DemoSeaBaseY, 2),          // battery 5 fires at the ship
      B(83) + Le(5, 2) + Le(DemoSeaBaseX, 2) + Le(DemoSeaBaseY, 2) + B(1),   // and its shell lands
      B(84) + Le(4, 2) + Le(3210, 4),                                    // the fort is hit
      B(84) + Le(2, 2) + Le(6999, 4),                                    // a gate is hit
      B(85) + Le(6, 2),                                              // battery 6 is destroyed
      B(86) + Le(ownId_, 4) + B(1),                                  // the sides
      B(89) + Le(7200, 2) + Le(3950, 2),                                 // a shell by the headquarters
      B(90) + Le(1234, 4),                                           // the headquarters' hit
  };
  // Message n of the list, counted from 0, is due n + 1 seconds after the arrival, so the eight go
  // out from 1 s to 8 s. The loop catches up after a gap: a first step at 3.5 s sends three at
  // once, in order.
  while (next_ < std::size(fight) && nowMs >= since_ + 1000 * (next_ + 1)) {
    const std::string& msg = fight[next_++];
    server.Send(188, msg);
    if (server.OnLine) server.OnLine("sea base: 188/" + std::to_string(static_cast<uint8_t>(msg[0])));
  }
  if (arrive_ != 0 && nowMs >= arrive_) {
    // The ship stops where it was sent.
    arrive_ = 0;
    // The target becomes the ship's resting position, which ShipAt returns as long as arrive_ is
    // 0.
    shipX_ = toX_;
    shipY_ = toY_;
    server.Send(186, DemoShipMove(ownId_, 0, 0, toX_, toY_, toX_, toY_, heading_));
  }
  // The stay counts from the arrival at the base, whatever the ship is doing. It is tested last,
  // so messages that fell due in the same step still go out before the player leaves.
  if (nowMs < since_ + DemoSeaBaseStayMs) return;
  // From here on steering and fort clicks are no longer claimed, and Arrive accepts the ferryman's
  // report again.
  atBase_ = false;
  server.Send(186, YardShip(26, std::string()));
  server.Send(186, YardShip(82, Le(ownId_, 4) + B(0)));
  const DemoSpot ashore = DemoSpotBelow(DemoShipwright);
  server.Send(8, Le(ashore.Map, 2) + Le(ashore.X, 2) + Le(ashore.Y, 2) + B(4));
  server.Send(49, std::string());
  SendDemoGroundOfMap(server, ashore.Map);
  // Ashore the pet is at its owner's side again.
  server.Send(183, DemoFollowingPetShown(DemoStateOf(server).Pets, ownId_, true));
  if (server.OnLine) server.OnLine("sea base: ashore again on map " + std::to_string(ashore.Map));
}

bool DemoSnowballs::Answer(TestServer& server, const std::string& m, int32_t ownId, uint64_t nowMs) {
  return Answer(server, m, DecodeRequest(m), ownId, nowMs);
}

bool DemoSnowballs::Answer(TestServer& server, const std::string& m, const DecodedRequest& d, int32_t ownId,
                           uint64_t nowMs) {
  if (m.size() != 6 || static_cast<uint8_t>(m[0]) != 152 || static_cast<uint8_t>(m[1]) != 160) return false;
  const auto x = static_cast<int32_t>(DecodedNumber(d, "x")), y = static_cast<int32_t>(DecodedNumber(d, "y"));
  // The serial ties the splash to its flight, so several snowballs can be in the air together. The
  // first is 1, and after 65535 it wraps to 0.
  const uint16_t serial = ++serial_;
  server.Send(184, B(160) + Le(ownId, 4) + Le(serial, 2) + Le(x, 2) + Le(y, 2));
  // Unlike the flight, the splash carries each coordinate raised by 30000: a throw at x 1200 is
  // sent as 31200.
  splashes_.push_back({nowMs + 800, B(161) + Le(serial, 2) + Le(x + 30000, 2) + Le(y + 30000, 2) + Le(0, 4)});
  if (server.OnLine)
    server.OnLine("snowball: thrown at (" + std::to_string(x) + ", " + std::to_string(y) +
                  ") (152/160): the flight (184/160), the splash (184/161)");
  return true;
}

void DemoSnowballs::Step(TestServer& server, uint64_t nowMs) {
  // The loop header has no increment because erase already returns the next element; stepping
  // again would skip one.
  for (auto it = splashes_.begin(); it != splashes_.end();) {
    if (nowMs < it->first) {
      ++it;
      continue;
    }
    server.Send(184, it->second);
    it = splashes_.erase(it);
  }
}

namespace {

// A steady clock never runs backwards, so due times hold even if the system time is changed. Its
// zero point is arbitrary, so the values are good for comparing with each other and not as a date.
uint64_t ShipyardNowMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace

bool DemoAnswerShipyard(TestServer& server, const std::string& request, DemoState& state) {
  return DemoAnswerShipyard(server, request, DecodeRequest(request), state);
}

bool DemoAnswerShipyard(TestServer& server, const std::string& request, const DecodedRequest& d, DemoState& state) {
  // The battle's id is used once it is set; 0 stands for not set.
  const int32_t ownId = state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId;
  const uint64_t now = ShipyardNowMs();
  DemoShipyardState& yard = state.Shipyard;
  if (yard.Base.Arrive(server, request, d, ownId, now)) return true;
  if (yard.Base.Answer(server, request, d, now)) return true;
  if (yard.Snowballs.Answer(server, request, d, ownId, now)) return true;
  // The line must be fetched before Answer runs. Finishing (156/7) closes the yard, and asked
  // afterwards Line would return nothing, so a handled request would be passed on as unknown.
  const std::string line = yard.Yard.Line(request);
  if (line.empty()) return false;
  // Spent is a running total, so the money changes by the difference across this one request: a
  // hull of kind 2 lowers MoneyDelta by 80000, a discarded part raises it by 100.
  const int64_t spent = yard.Yard.Spent();
  for (const auto& [type, payload] : yard.Yard.Answer(request, d, ownId)) server.Send(type, payload);
  state.Shop.MoneyDelta -= yard.Yard.Spent() - spent;
  if (server.OnLine) server.OnLine(line);
  return true;
}

void StepDemoShipyard(TestServer& server, DemoShipyardState& yard) {
  // Without a client nothing is sent or dropped. Due times are absolute, so what falls due
  // meanwhile goes out together at the next step that gets through.
  if (!server.HasClient() || server.ClientClosed()) return;
  const uint64_t now = ShipyardNowMs();
  yard.Base.Step(server, now);
  yard.Snowballs.Step(server, now);
}

DemoAnswerSet DemoShipyardAnswersRows() {
  DemoAnswerSet set{"demo_shipyard_answers.cpp", {}};
  // The plus sign turns the lambda, which captures nothing, into a plain function pointer that all
  // the rows below share.
  const auto shipyard = +[](DemoCall& c) {
    return DemoAnswerShipyard(c.server, c.Message(), c.Decoded(), c.state);
  };
  // Type 107 is taken whole, although the sea base claims a single event of it; for other reports
  // the handler returns false.
  set.AddTypes("shipyard", {107, 156}, DemoWhen::InGame, shipyard);
  // A snowball thrown; a fort of the sea base clicked.
  set.Add("shipyard", 152, 160, 160, DemoWhen::InGame, shipyard);
  set.Add("shipyard", 158, 67, 67, DemoWhen::InGame, shipyard);
  return set;
}

}  // namespace testserver
