#include "demo_voyage.h"
#include "demo_answers.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "demo_scene.h"
#include "request_layouts.h"
#include "demo_lying_things.h"
#include "demo_pet_window_answers.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

std::string VoyageSub(uint8_t sub) { return std::string(1, static_cast<char>(sub)); }

// A ship of the list (186/60): id, hull, name, maximum and current
// durability, place.
std::string ListRecord(int32_t id, uint8_t hull, const std::string& name, uint16_t maximum, uint16_t current,
                       int32_t x, int32_t y) {
  return Le(id, 4) + std::string(1, static_cast<char>(hull)) + std::string(1, static_cast<char>(name.size())) + name +
         Le(maximum, 2) + Le(current, 2) + Le(x, 2) + Le(y, 2);
}

const char* const kOwnShipName = "演武号";
const char* const kShipAName = "青鸾号";
const char* const kShipBName = "破浪号";
// The voyage starts at the ferryman and ends below him (DemoSpotBelow).
const char* const kFerryman = "渡口船夫";

}  // namespace

uint8_t DemoSeaDirection(double dx, double dy) {
  static constexpr uint8_t kBySector[8] = {6, 7, 0, 1, 2, 3, 4, 5};
  const double a = std::atan2(-dy, dx) * 180.0 / 3.14159265358979;
  const int sector = static_cast<int>(std::lround(a / 45.0)) & 7;
  return kBySector[sector];
}

int32_t DemoSeaVelocity(double pixelsPerSecond) {
  return static_cast<int32_t>(std::lround(pixelsPerSecond / 10.0 / 0.1259));
}

std::string DemoShipMove(int32_t id, int32_t vx, int32_t vy, int32_t x, int32_t y, int32_t dx, int32_t dy,
                         uint8_t direction) {
  return VoyageSub(27) + Le(id, 4) + Le(vx + 30000, 2) + Le(vy + 30000, 2) + Le(0, 2) + Le(x, 2) + Le(y, 2) + Le(dx, 2) +
         Le(dy, 2) + std::string(1, static_cast<char>(direction));
}

bool DemoSea::StartOnReport(const std::string& request, int32_t ownId, uint64_t nowMs) {
  return StartOnReport(request, DecodeRequest(request), ownId, nowMs);
}

bool DemoSea::StartOnReport(const std::string& request, const DecodedRequest& d, int32_t ownId, uint64_t nowMs) {
  if (request.empty() || static_cast<uint8_t>(request[0]) != 107 || atSea_ || pending_) return false;
  if (!d.error.empty()) return false;
  // -1: the report has no such field.
  if (DecodedNumber(d, "event", -1) != DemoSeaEvent || DecodedNumber(d, "map", -1) != DemoSpotBelow(kFerryman).Map)
    return false;
  pending_ = true;
  ownId_ = ownId;
  startAt_ = nowMs + 500;
  return true;
}

void DemoSea::Print(TestServer& server, const std::string& line) const {
  if (server.OnLine) server.OnLine("sea: " + line);
}

void DemoSea::Begin(TestServer& server, int32_t ownId, uint64_t nowMs) {
  pending_ = false;
  atSea_ = true;
  ashore_ = false;
  ownId_ = ownId;
  ownDurability_ = DemoOwnDurability;
  pirateDurability_ = 1500;
  ships_.clear();
  due_.clear();
  shots_.clear();
  server.Send(8, Le(DemoSeaMap, 2) + Le(DemoSeaStartX, 2) + Le(DemoSeaStartY, 2) + std::string(1, '\x04'));
  SendDemoGroundOfMap(server, DemoSeaMap);
  server.Send(49, std::string());
  // Aboard, then the own ship with the player as its captain, put at the
  // start (the launch places it by the pointer).
  server.Send(186, VoyageSub(82) + Le(ownId, 4) + std::string(1, '\x01'));
  // The pet stays ashore (it follows its owner's walks, and aboard the ship
  // sails instead: it stood on the water where the ship started).
  server.Send(183, DemoFollowingPetShown(DemoStateOf(server).Pets, ownId, false));
  const std::string name = kOwnShipName;
  server.Send(186, VoyageSub(30) + Le(ownId, 4) + std::string(1, static_cast<char>(DemoOwnHull)) +
                       std::string(1, static_cast<char>(name.size())) + name);
  server.Send(186, DemoShipMove(ownId, 0, 0, DemoSeaStartX, DemoSeaStartY, DemoSeaStartX, DemoSeaStartY, 6));
  const int32_t ax = DemoSeaStartX - 250, ay = DemoSeaStartY - 250;
  const int32_t bx = DemoSeaStartX + 200, by = DemoSeaStartY + 300;
  server.Send(186, VoyageSub(60) + ListRecord(ownId, DemoOwnHull, name, DemoOwnDurability, DemoOwnDurability,
                                        DemoSeaStartX, DemoSeaStartY) +
                       ListRecord(DemoSeaShipA, 1, kShipAName, 500, 500, ax, ay) +
                       ListRecord(DemoSeaShipB, 5, kShipBName, 2500, 2500, bx, by));
  // The pirate ship hunts the player from the east.
  const int32_t px = DemoSeaStartX + 400, py = DemoSeaStartY - 200;
  server.Send(186, VoyageSub(100) + Le(DemoPirateId, 4) + Le(pirateDurability_, 2) + Le(px, 2) + Le(py, 2) + Le(ownId, 4));
  for (const auto& [id, x, y] : {std::tuple{ownId, DemoSeaStartX, DemoSeaStartY}, std::tuple{DemoSeaShipA, ax, ay},
                                 std::tuple{DemoSeaShipB, bx, by}, std::tuple{DemoPirateId, px, py}}) {
    Track t;
    t.x = t.destX = x;
    t.y = t.destY = y;
    t.since = t.arrive = nowMs;
    ships_[id] = t;
  }
  Print(server, "the ferryman takes the player out to sea zone " + std::to_string(DemoSeaMap) + " aboard " + name);
  Script(nowMs);
}

void DemoSea::Script(uint64_t begin) {
  // 青鸾号 and 破浪号 sail to and fro.
  for (int round = 0; round < 8; ++round) {
    const uint64_t at = begin + 3000 + 20000 * static_cast<uint64_t>(round);
    const bool out = round % 2 == 0;
    Later(at, [this, out](TestServer& s, uint64_t now) {
      Sail(s, DemoSeaShipB, DemoSeaStartX + (out ? 700 : 200), DemoSeaStartY + (out ? 250 : 300), 90, now);
    });
    if (at < begin + DemoSeaSinkMs)
      Later(at + 1500, [this, out](TestServer& s, uint64_t now) {
        Sail(s, DemoSeaShipA, DemoSeaStartX + (out ? -650 : -250), DemoSeaStartY + (out ? -400 : -250), 120, now);
      });
  }
  // 破浪号 fires at the pirate now and then.
  for (uint64_t at : {25000u, 45000u, 70000u, 100000u, 130000u})
    Later(begin + at, [this](TestServer& s, uint64_t now) {
      int32_t x = 0, y = 0;
      if (Position(DemoPirateId, now, x, y)) Fire(s, DemoSeaShipB, x, y, 30, now);
    });
  Later(begin + DemoSeaSinkMs, [this](TestServer& s, uint64_t now) {
    int32_t x = 0, y = 0;
    Position(DemoSeaShipA, now, x, y);
    const std::string name = kShipAName;
    s.Send(186, VoyageSub(77) + Le(DemoSeaShipA, 4) + std::string(1, '\0') + std::string(1, static_cast<char>(name.size())) +
                    name + Le(x, 2) + Le(y, 2) + std::string(1, '\0'));
    ships_.erase(DemoSeaShipA);
    Print(s, std::string(kShipAName) + " sinks (186/77)");
  });
  Later(begin + DemoSeaSinkMs + 6000, [this](TestServer& s, uint64_t) {
    s.Send(186, VoyageSub(62) + Le(DemoSeaShipA, 4));
    Print(s, std::string(kShipAName) + "'s wreck is taken away (186/62)");
  });
  Later(begin + DemoSeaReturnMs, [this](TestServer& s, uint64_t) { GoAshore(s); });
}

void DemoSea::GoAshore(TestServer& server) {
  server.Send(186, VoyageSub(82) + Le(ownId_, 4) + std::string(1, '\0'));
  const DemoSpot ashore = DemoSpotBelow(kFerryman);
  server.Send(8, Le(ashore.Map, 2) + Le(ashore.X, 2) + Le(ashore.Y, 2) + std::string(1, '\x04'));
  server.Send(49, std::string());
  SendDemoGroundOfMap(server, ashore.Map);
  // Ashore the pet is at its owner's side again.
  server.Send(183, DemoFollowingPetShown(DemoStateOf(server).Pets, ownId_, true));
  Print(server, "the voyage ends: the ferryman sets the player ashore on map " + std::to_string(ashore.Map));
  atSea_ = false;
  ashore_ = true;
}

bool DemoSea::Position(int32_t id, uint64_t nowMs, int32_t& x, int32_t& y) const {
  const auto it = ships_.find(id);
  if (it == ships_.end()) return false;
  const Track& t = it->second;
  if (nowMs >= t.arrive) {
    x = t.destX;
    y = t.destY;
    return true;
  }
  const double steps = static_cast<double>(nowMs - t.since) / 100.0;
  x = static_cast<int32_t>(std::lround(t.x + t.vx * 0.1259 * steps));
  y = static_cast<int32_t>(std::lround(t.y + t.vy * 0.1259 * steps));
  return true;
}

void DemoSea::Sail(TestServer& server, int32_t id, int32_t tx, int32_t ty, int32_t speed, uint64_t nowMs) {
  int32_t x = 0, y = 0;
  if (!Position(id, nowMs, x, y)) return;
  const double dx = tx - x, dy = ty - y, dist = std::hypot(dx, dy);
  Track& t = ships_[id];
  t.x = x;
  t.y = y;
  t.since = nowMs;
  ++t.course;
  const uint8_t dir = DemoSeaDirection(dx, dy);
  if (dist < 1) {
    t.vx = t.vy = 0;
    t.destX = x;
    t.destY = y;
    t.arrive = nowMs;
    server.Send(186, DemoShipMove(id, 0, 0, x, y, x, y, dir));
    return;
  }
  t.vx = DemoSeaVelocity(dx / dist * speed);
  t.vy = DemoSeaVelocity(dy / dist * speed);
  t.destX = tx;
  t.destY = ty;
  t.arrive = nowMs + static_cast<uint64_t>(dist / speed * 1000.0);
  server.Send(186, DemoShipMove(id, t.vx, t.vy, x, y, tx, ty, dir));
  const uint32_t course = t.course;
  Later(t.arrive, [this, id, tx, ty, dir, course](TestServer& s, uint64_t) {
    const auto it = ships_.find(id);
    if (it == ships_.end() || it->second.course != course) return;
    it->second.vx = it->second.vy = 0;
    s.Send(186, DemoShipMove(id, 0, 0, tx, ty, tx, ty, dir));
  });
}

void DemoSea::Fire(TestServer& server, int32_t shooter, int32_t tx, int32_t ty, uint8_t elevation, uint64_t nowMs) {
  const uint16_t serial = ++serial_;
  // Shooter, gun 1, serial, target, elevation, shot kind 1, speed class 2.
  server.Send(186, VoyageSub(51) + Le(shooter, 4) + std::string(1, '\x01') + Le(serial, 2) + Le(tx, 2) + Le(ty, 2) +
                       std::string(1, static_cast<char>(elevation)) + std::string(1, '\x01') +
                       std::string(1, '\x02'));
  shots_[serial] = {tx, ty};
  Later(nowMs + 3000, [this, serial](TestServer& s, uint64_t now) {
    const auto it = shots_.find(serial);
    if (it != shots_.end()) Land(s, serial, it->second.first, it->second.second, now);
  });
  if (shooter != DemoPirateId) {
    // The other clients' shots land where the server says, at their time.
    Later(nowMs + 1500, [this, serial](TestServer& s, uint64_t now) {
      const auto it = shots_.find(serial);
      if (it != shots_.end()) Land(s, serial, it->second.first, it->second.second, now);
    });
  }
  Print(server, std::to_string(shooter) + " fires shot " + std::to_string(serial) + " at " + std::to_string(tx) + "," +
                    std::to_string(ty) + " (186/51)");
}

void DemoSea::Land(TestServer& server, uint16_t serial, int32_t x, int32_t y, uint64_t nowMs) {
  shots_.erase(serial);
  const auto near = [&](int32_t id, int32_t& sx, int32_t& sy) {
    return Position(id, nowMs, sx, sy) && std::abs(x - sx) < 130 && std::abs(y - sy) < 110;
  };
  int32_t sx = 0, sy = 0;
  int32_t hit = 0;
  uint8_t hull = 0;
  int32_t durability = 0;
  if (near(ownId_, sx, sy)) {
    hit = ownId_;
    hull = DemoOwnHull;
    ownDurability_ = std::max(150, ownDurability_ - 110);
    durability = ownDurability_;
  } else if (near(DemoPirateId, sx, sy)) {
    hit = DemoPirateId;
    hull = 3;
    pirateDurability_ = std::max(200, pirateDurability_ - 300);
    durability = pirateDurability_;
  }
  server.Send(186, VoyageSub(52) + Le(serial, 2) + Le(x + 30000, 2) + Le(y + 30000, 2) + Le(hit, 4) +
                       std::string(1, static_cast<char>(hull)) + std::string(1, '\0'));
  if (hit != 0) server.Send(186, VoyageSub(53) + Le(hit, 4) + Le(durability, 2));
  Print(server, "shot " + std::to_string(serial) + " lands at " + std::to_string(x) + "," + std::to_string(y) +
                    (hit != 0 ? " and hits " + std::to_string(hit) + ", durability " + std::to_string(durability)
                              : " in the sea") +
                    " (186/52)");
}

bool DemoSea::Answer(TestServer& server, const std::string& m, uint64_t nowMs) {
  return Answer(server, m, DecodeRequest(m), nowMs);
}

bool DemoSea::Answer(TestServer& server, const std::string& m, const DecodedRequest& d, uint64_t nowMs) {
  if (!atSea_ || m.size() < 2 || static_cast<uint8_t>(m[0]) != 156) return false;
  const auto number = [&d](const char* field) { return static_cast<int32_t>(DecodedNumber(d, field)); };
  const auto sub = static_cast<uint8_t>(m[1]);
  const std::string data = m.substr(2);
  switch (sub) {
    case 16:  // the captain steers: heading, target, direction
      if (data.size() < 7) break;
      Print(server, "steer (156/16): heading " + std::to_string(number("heading")) + " to " +
                        std::to_string(number("x")) + "," + std::to_string(number("y")));
      Sail(server, ownId_, number("x"), number("y"), DemoOwnShipSpeed, nowMs);
      break;
    case 60:  // an NPC ship this client hunts with moves: id, heading, target, direction
      if (data.size() < 11 || ships_.count(number("ship")) == 0) break;
      Print(server, "NPC ship move (156/60) to " + std::to_string(number("x")) + "," + std::to_string(number("y")));
      Sail(server, number("ship"), number("x"), number("y"), DemoPirateSpeed, nowMs);
      break;
    case 62:  // the NPC ship fires: id, target, elevation, 3
      if (data.size() < 10 || ships_.count(number("ship")) == 0) break;
      Print(server, "NPC ship fires (156/62) at " + std::to_string(number("x")) + "," + std::to_string(number("y")) +
                        ", elevation " + std::to_string(number("elevation")));
      Fire(server, number("ship"), number("x"), number("y"), static_cast<uint8_t>(number("elevation")), nowMs);
      break;
    case 64: {  // the hunted client reports an NPC shot's landing: serial, x + k, y + k, k, ids
      if (data.size() < 7) break;
      const auto serial = static_cast<uint16_t>(number("shot"));
      const int32_t k = number("offset");
      Print(server, "landing report (156/64) of shot " + std::to_string(serial) + " with " +
                        std::to_string((data.size() - 7) / 4) + " ship ids");
      if (shots_.count(serial) != 0) Land(server, serial, number("x") - k, number("y") - k, nowMs);
      break;
    }
    case 63:
      if (data.size() >= 5)
        Print(server, "NPC pursuit (156/63): " + std::string(number("takes") == 1 ? "takes" : "drops") + " the target");
      break;
    default:
      Print(server, "ship command (156/" + std::to_string(sub) + ") of " + std::to_string(data.size()) + " bytes");
      break;
  }
  return true;
}

void DemoSea::Step(TestServer& server, uint64_t nowMs) {
  if (pending_ && nowMs >= startAt_) Begin(server, ownId_, nowMs);
  while (atSea_ && !due_.empty() && due_.begin()->first <= nowMs) {
    Due due = std::move(due_.begin()->second);
    due_.erase(due_.begin());
    due(server, nowMs);
  }
  if (ashore_) {
    due_.clear();
    shots_.clear();
    ships_.clear();
    ashore_ = false;
  }
}

namespace {

uint64_t VoyageSteadyMs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

}  // namespace

bool DemoAnswerSea(TestServer& server, const std::string& request, DemoSea& sea, int32_t ownId) {
  return DemoAnswerSea(server, request, DecodeRequest(request), sea, ownId);
}

bool DemoAnswerSea(TestServer& server, const std::string& request, const DecodedRequest& decoded, DemoSea& sea,
                   int32_t ownId) {
  // The ferryman's report still gets its event answer from the map events.
  if (sea.StartOnReport(request, decoded, ownId, VoyageSteadyMs())) return false;
  return sea.Answer(server, request, decoded, VoyageSteadyMs());
}

void StepDemoSea(TestServer& server, DemoSea& sea) {
  if (server.HasClient() && !server.ClientClosed()) sea.Step(server, VoyageSteadyMs());
}

DemoAnswerSet DemoVoyageRows() {
  DemoAnswerSet set{"demo_voyage.cpp", {}};
  const auto sea = +[](DemoCall& c) {
    return DemoAnswerSea(c.server, c.Message(), c.Decoded(), c.state.Sea, c.OwnId());
  };
  set.AddTypes("sea", {107, 156}, DemoWhen::InGame, sea);
  return set;
}

}  // namespace testserver
