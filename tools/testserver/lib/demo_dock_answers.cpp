/*
 * Plays the dock, the shipyard, the ship market and the voyage for requests of type 156.
 * DemoDock::Answer is a small state machine: choosing a ship (12) sets aboard_, setting sail (18)
 * sets sailing_, and landing (52) clears both. It returns its messages, and DemoAnswerDock sends
 * them. DemoDock::Line names a request without changing anything, and its empty result means that
 * the request is not handled.
 */
#include "demo_dock_answers.h"
#include "demo_answers.h"

#include <algorithm>

#include "demo_scene.h"
#include "demo_voyage.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

std::string DockShip(uint8_t sub, const std::string& data) { return B(sub) + data; }

const char* const kDockShipName = "演武号";
// The ship's parts: slot, part code, durability. A mast in slot 4, a
// cannon, a repair room, the food store, the sailors' room and the
// ammunition store (the demo's dat\ShipItem.dat gives their capacities).
const uint8_t kDockParts[][3] = {{4, 11, 80}, {1, 21, 60}, {2, 51, 30}, {3, 31, 10}, {5, 81, 10}, {6, 91, 10}};

// A length byte and the text without padding, so a name may have at most 255 bytes and what
// follows it has no fixed offset.
std::string DockNamed(const std::string& name) { return B(static_cast<int>(name.size())) + name; }

// A market record: id, kind, price, name.
std::string MarketRecord(uint8_t id) {
  // Only id 1 has a record of its own; every other id gets the second ship under the id passed in.
  if (id == 1) return B(1) + B(1) + Le(180000, 4) + DockNamed("白浪号");
  return B(id) + B(3) + Le(950000, 4) + DockNamed("镇海号");
}

}  // namespace

std::vector<std::pair<int, std::string>> DemoDock::Answer(const std::string& m, int32_t ownId, uint32_t money) {
  return Answer(m, DecodeRequest(m), ownId, money);
}

std::vector<std::pair<int, std::string>> DemoDock::Answer(const std::string& m, const DecodedRequest& d, int32_t ownId,
                                                         uint32_t money) {
  std::vector<std::pair<int, std::string>> out;
  // The switch-like commands share this test; only the value 1 counts as on.
  const auto on = [&d] { return DecodedNumber(d, "on") == 1; };
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 156) return out;
  const auto sub = static_cast<uint8_t>(m[1]);
  const std::string data = m.substr(2);
  const std::string own = Le(static_cast<uint32_t>(ownId), 4);
  // The same ship entry opens the lists for sailing, supplying, selling and repairing, so slot,
  // hull and name agree in all of them.
  const std::string ownShip = B(1) + B(DemoDockHull) + DockNamed(kDockShipName);
  // Each case in this first switch returns. Only codes it does not know go on to the sailing
  // commands below, so a code must not be added to both.
  switch (sub) {
    case 11:  // 领船出海: the one ship of the player
      out.push_back({186, DockShip(15, ownShip)});
      return out;
    case 12: {  // the chosen ship waits in the harbour with what it carries
      if (data.size() != 1 || DecodedNumber(d, "choice") != 1) return out;
      aboard_ = true;
      // Choosing the ship starts a new voyage: whatever an earlier one left in the flags, the
      // stock and the durability is reset.
      sailing_ = underWay_ = sailsSet_ = rowing_ = false;
      // Entry 0 is unused, because the rows on the wire count from 1 to 8.
      supplies_ = {0, 50, 20, 10, 0, 0, 0, 0, 0};
      durability_ = 200;
      out.push_back({8, Le(DemoHarbourMap, 2) + Le(DemoHarbourX, 2) + Le(DemoHarbourY, 2) + B(4)});
      out.push_back({49, std::string()});
      // The last byte is 1 for going aboard; landing sends the same message with 0.
      out.push_back({186, DockShip(82, own + B(1))});
      std::string parts;
      for (const auto& p : kDockParts) parts += B(p[0]) + B(p[1]) + B(p[2]);
      out.push_back({186, DockShip(30, own + B(DemoDockHull) + DockNamed(kDockShipName) + parts)});
      // The crew: the captain alone, in the first entry.
      out.push_back({186, DockShip(31, own)});
      std::string stock;
      // Eight rows of 3 bytes, the row number and its amount, make 24 bytes.
      for (int r = 1; r <= 8; ++r) stock += B(r) + Le(supplies_[static_cast<size_t>(r)], 2);
      out.push_back({186, DockShip(33, stock)});
      return out;
    }
    case 21: {  // supplies bought: row, added amount
      // Each purchase takes 3 bytes, the row and a two-byte amount; data of another length is
      // dropped before anything is added.
      if (!aboard_ || data.size() % 3 != 0) return out;
      uint32_t cost = 0;
      static constexpr uint16_t kPrice[9] = {0, 10, 500, 200, 400, 600, 700, 800, 800};
      for (size_t at = 0; at < data.size(); at += 3) {
        const uint8_t row = static_cast<uint8_t>(data[at]);
        if (row < 1 || row > 8) return out;
        const uint32_t added = LeAt(data, at + 1, 2);
        // The sum is held at 65535 because the amount is stored and sent in 16 bits: 65530 + 10
        // gives 65535 and does not wrap round to 4.
        supplies_[row] = static_cast<uint16_t>(std::min<uint32_t>(65535, supplies_[row] + added));
        cost += added * kPrice[row];
      }
      std::string stock;
      for (int r = 1; r <= 8; ++r) stock += B(r) + Le(supplies_[static_cast<size_t>(r)], 2);
      // Unsigned money would wrap below zero, so it stops at 0: 2000 less 3 of row 2 (3 * 500)
      // leaves 500, while 1000 leaves 0.
      out.push_back({186, DockShip(41, Le(money > cost ? money - cost : 0, 4) + stock)});
      return out;
    }
    case 15:  // the captain's default posts: the first one (the mast) is taken
      if (!aboard_ || data.size() < 5) return out;
      out.push_back({186, DockShip(20, B(1) + data.substr(0, 5))});
      return out;
    case 18:
      // Only the value 1 sets sail. Until sailing_ is set, the commands of the second switch get
      // no answer.
      if (!aboard_ || data.size() != 1 || !on()) return out;
      sailing_ = true;
      out.push_back({186, DockShip(25, B(1))});
      out.push_back({186, DockShip(61, Le(90, 2))});
      return out;
    case 27:  // 卖船: the list of ships to sell
      out.push_back({186, DockShip(47, ownShip + Le(80000, 4))});
      return out;
    case 24:  // 补给 at the dock: the list of ships to supply
      out.push_back({186, DockShip(44, ownShip)});
      return out;
    case 22:  // 修理 at the shipyard: the ship with its repair cost
      out.push_back({186, DockShip(49, ownShip + Le(DemoShipRepairCost, 4))});
      return out;
    case 45:  // the ship chosen for repair: the money after its cost
      if (data.size() != 1 || DecodedNumber(d, "slot") != 1) return out;
      out.push_back({186, DockShip(42, Le(money > DemoShipRepairCost ? money - DemoShipRepairCost : 0, 4))});
      return out;
    case 25: {  // the chosen ship's stock: row, capacity, amount
      if (data.size() != 1) return out;
      static constexpr uint16_t kCapacity[9] = {0, 100, 60, 50, 50, 50, 50, 50, 50};
      std::string rows;
      // These amounts equal the stock a chosen ship starts with in case 12 and are not read from
      // supplies_; keep the two in step. Each row takes 1 + 2 + 2 = 5 bytes.
      for (int r = 1; r <= 8; ++r)
        rows += B(r) + Le(kCapacity[r], 2) + Le(r == 1 ? 50 : r == 2 ? 20 : r == 3 ? 10 : 0, 2);
      out.push_back({186, DockShip(45, rows)});
      return out;
    }
    case 26:
      out.push_back({186, DockShip(46, Le(money, 4) + B(1))});
      return out;
    case 51:  // 买船 with its name, and the consignment menu's purchase
    case 66: {
      std::string rows;
      // The rows follow what is left in market_, so a ship bought with 67 is missing from the next
      // list.
      for (const uint8_t id : market_) rows += MarketRecord(id);
      out.push_back({186, DockShip(104, rows)});
      return out;
    }
    case 67:  // bought from the market: the row leaves it
      if (data.empty()) return out;
      // A row that is not in the market removes nothing, and the answer is sent all the same.
      market_.erase(std::remove(market_.begin(), market_.end(), static_cast<uint8_t>(DecodedNumber(d, "row"))),
                    market_.end());
      out.push_back({186, DockShip(106, data.substr(0, 1))});
      return out;
    case 68:
    // Looking at a ship and closing the market need no answer; Line still has a text for them, so
    // they are printed and count as handled.
    case 69: return out;
    default: break;
  }
  if (!sailing_) return out;
  switch (sub) {
    case 40:  // anchor: 1 weighs it
      if (data.size() != 1) break;
      underWay_ = on();
      // The anchor reports off as 0, while the sails and the rowing below report it as 2.
      out.push_back({186, DockShip(70, B(underWay_ ? 1 : 0))});
      break;
    case 41:  // sails: 1 sets them
      if (data.size() != 1) break;
      sailsSet_ = on();
      out.push_back({186, DockShip(71, B(sailsSet_ ? 1 : 2))});
      break;
    case 42:  // rowing: 1 rows
      if (data.size() != 1) break;
      rowing_ = on();
      out.push_back({186, DockShip(72, B(rowing_ ? 1 : 2))});
      break;
    case 16: {  // steering: heading, target, direction
      if (data.size() < 7) break;
      const auto tx = static_cast<int32_t>(DecodedNumber(d, "x")), ty = static_cast<int32_t>(DecodedNumber(d, "y"));
      // The course is taken from the harbour, not from an earlier position: a target with a larger
      // x gives 60, a smaller one -60, an equal one 0. The y part works the same way.
      const int32_t vx = tx > DemoHarbourX ? 60 : tx < DemoHarbourX ? -60 : 0;
      const int32_t vy = ty > DemoHarbourY ? 60 : ty < DemoHarbourY ? -60 : 0;
      out.push_back({186, DemoShipMove(ownId, DemoSeaVelocity(vx), DemoSeaVelocity(vy), DemoHarbourX, DemoHarbourY, tx,
                                       ty, static_cast<uint8_t>(DecodedNumber(d, "direction")))});
      break;
    }
    case 30:  // loading: ship, cannon, ammunition kind
      if (data.size() != 6) break;
      // Skips the 4 bytes of the ship and echoes the cannon and the ammunition kind.
      out.push_back({186, DockShip(50, data.substr(4, 2))});
      break;
    case 31: {  // firing: ship, cannon, target, angle, class; the shot lands at once
      if (data.size() != 11) break;
      // The shot and its landing carry the same number, which ties the two messages together. It
      // has 16 bits and starts again at 0 after 65535.
      const uint16_t serial = ++serial_;
      const auto x = static_cast<uint32_t>(DecodedNumber(d, "x")), y = static_cast<uint32_t>(DecodedNumber(d, "y"));
      out.push_back({186, DockShip(51, own + data.substr(4, 1) + Le(serial, 2) + data.substr(5, 4) + data.substr(9, 1) +
                                       B(1) + B(2))});
      // The target is shifted by 30000, so that a negative coordinate also fits an unsigned field:
      // -200 becomes 29800.
      out.push_back({186, DockShip(52, Le(serial, 2) + Le(x + 30000, 2) + Le(y + 30000, 2) + Le(0, 4) +
                                       B(0) + B(0))});
      break;
    }
    case 23:  // repair: the ship, by its captain
      durability_ = 200;
      out.push_back({186, DockShip(43, own + Le(durability_, 2))});
      break;
    case 52: {  // landing: off the ship and back beside the dock master
      if (data.size() != 4) break;
      // Both flags fall, so the next voyage needs a newly chosen ship.
      aboard_ = sailing_ = false;
      out.push_back({186, DockShip(26, std::string())});
      out.push_back({186, DockShip(82, own + B(0))});
      const DemoSpot ashore = DemoSpotBelow(DemoDockMaster);
      out.push_back({8, Le(ashore.Map, 2) + Le(ashore.X, 2) + Le(ashore.Y, 2) + B(4)});
      out.push_back({49, std::string()});
      break;
    }
    default: break;
  }
  return out;
}

std::string DemoDock::Line(const std::string& m) const {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 156) return std::string();
  const auto sub = static_cast<uint8_t>(m[1]);
  switch (sub) {
    case 11: return "dock: 领船出海 (156/11): the list of one ship (186/15)";
    case 12: return "dock: the ship is chosen (156/12): to the harbour 9853 with its parts, crew and stock (186/30, 186/31, 186/33)";
    case 21: return "dock: supplies bought (156/21), the new stock (186/41)";
    case 15: return "dock: the captain's posts (156/15), the work (186/20)";
    // The length is tested before m[2] is read; anything but a single 1 is printed as calling the
    // voyage off.
    case 18: return m.size() == 3 && m[2] == 1 ? "dock: set sail (156/18 1): under way (186/25) with the wind (186/61)"
                                               : "dock: the voyage is called off (156/18)";
    case 51: return "dock: 买船 (156/51): the market of two ships (186/104)";
    case 66: return "dock: the consignment market (156/66): two ships (186/104)";
    case 67: return "dock: a market ship bought (156/67), its row leaves (186/106)";
    case 68: return "dock: a market ship looked at (156/68)";
    case 69: return "dock: the market closed (156/69)";
    case 27: return "dock: 卖船 (156/27): the ships to sell (186/47)";
    case 24: return "dock: 补给 (156/24): the ships to supply (186/44)";
    case 22: return "dock: 修理 (156/22): the ship to repair (186/49)";
    case 45: return "dock: a ship to repair (156/45): repaired (186/42)";
    case 25: return "dock: a ship to supply (156/25), its stock (186/45)";
    case 26: return "dock: dock supplies bought (156/26), the result (186/46)";
    default: break;
  }
  // The remaining codes mean something only at sea. Ashore the empty line makes DemoAnswerDock
  // return false.
  if (!sailing_) return std::string();
  return "dock: ship command (156/" + std::to_string(sub) + ") of " + std::to_string(m.size() - 2) + " bytes";
}

bool DemoAnswerDock(TestServer& server, const std::string& request, DemoDock& dock, int32_t ownId, uint32_t money) {
  return DemoAnswerDock(server, request, DecodeRequest(request), dock, ownId, money);
}

bool DemoAnswerDock(TestServer& server, const std::string& request, const DecodedRequest& decoded, DemoDock& dock,
                    int32_t ownId, uint32_t money) {
  // The line must be taken before Answer runs: landing clears sailing_, and its line would then
  // come out empty.
  const std::string line = dock.Line(request);
  if (line.empty()) return false;
  for (const auto& [type, payload] : dock.Answer(request, decoded, ownId, money)) server.Send(type, payload);
  if (server.OnLine) server.OnLine(line);
  return true;
}

DemoAnswerSet DemoDockAnswersRows() {
  DemoAnswerSet set{"demo_dock_answers.cpp", {}};
  const auto dock = +[](DemoCall& c) {
    return DemoAnswerDock(c.server, c.Message(), c.Decoded(), c.state.Dock, c.OwnId(), c.Money());
  };
  set.AddTypes("dock", {156}, DemoWhen::InGame, dock);
  return set;
}

}  // namespace testserver
