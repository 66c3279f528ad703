// The demo server's sea voyage. The ferryman's event on map 1000 (reported
// with 107) takes the player out to sea zone 9801 on a ship of his own: the
// scene change, the player aboard (186/82), his ship with him as captain
// (186/30) placed at the start (186/27), the ships in view (186/60: his own,
// 柳青's 青鸾号 and 石磊's 破浪号) and a pirate ship hunting him (186/100).
// Every steering request (156/16) is answered with the own ship's course
// (186/27) and, when it arrives, its stop; every NPC ship move (156/60)
// likewise for the pirate; every NPC volley shot (156/62) with the shot
// (186/51) and its landing (186/52) once the hunted client reports it
// (156/64) or at the latest 3 s later: near the own ship it hits, burns and
// costs durability (186/53), else it splashes. The other two ships sail to
// and fro, 破浪号 fires at the pirate, 青鸾号 sinks after 60 s (186/77) and
// is taken away (186/62), and after 180 s the player is set ashore by the
// ferryman again. Each request and answer is printed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "request_layouts.h"

namespace testserver {

class TestServer;

inline constexpr int32_t DemoSeaEvent = 250;
inline constexpr uint16_t DemoSeaMap = 9801;
inline constexpr int32_t DemoSeaStartX = 9700, DemoSeaStartY = 2450;
inline constexpr int32_t DemoPirateId = 100000013;
inline constexpr int32_t DemoSeaShipA = 2001, DemoSeaShipB = 2002;
inline constexpr uint8_t DemoOwnHull = 3;
inline constexpr uint16_t DemoOwnDurability = 1500;
// When the voyage ends (ms after it began), and when 青鸾号 sinks.
inline constexpr uint64_t DemoSeaSinkMs = 60000;
inline constexpr uint64_t DemoSeaReturnMs = 180000;
// The ships' speeds in map pixels a second.
inline constexpr int32_t DemoOwnShipSpeed = 160;
inline constexpr int32_t DemoPirateSpeed = 110;

// The 2-byte velocity the server sends (without its 30000 offset) for a
// speed along one axis share: each 100 ms step moves 0.1259 x velocity.
int32_t DemoSeaVelocity(double pixelsPerSecond);
// The screen direction (0 up, counter-clockwise) of a course.
uint8_t DemoSeaDirection(double dx, double dy);
// 186/27: a ship's course.
std::string DemoShipMove(int32_t id, int32_t vx, int32_t vy, int32_t x, int32_t y, int32_t dx, int32_t dy,
                         uint8_t direction);

class DemoSea {
 public:
  // The ferryman's event report (107 of event DemoSeaEvent on map 1000)
  // begins a voyage half a second later (after the event's own answer);
  // true when the request was it.
  bool StartOnReport(const std::string& request, int32_t ownId, uint64_t nowMs);
  bool StartOnReport(const std::string& request, const DecodedRequest& decoded, int32_t ownId, uint64_t nowMs);
  // Begins at once (the messages of the start go out).
  void Begin(TestServer& server, int32_t ownId, uint64_t nowMs);
  // Answers a ship command (156) while at sea; true when it was one.
  bool Answer(TestServer& server, const std::string& request, uint64_t nowMs);
  bool Answer(TestServer& server, const std::string& request, const DecodedRequest& decoded, uint64_t nowMs);
  // Sends what has fallen due.
  void Step(TestServer& server, uint64_t nowMs);
  bool AtSea() const { return atSea_; }
  // Where the server has a ship now (its last course run on to now).
  bool Position(int32_t id, uint64_t nowMs, int32_t& x, int32_t& y) const;
  int32_t OwnDurability() const { return ownDurability_; }

 private:
  struct Track {
    double x = 0, y = 0;
    int32_t vx = 0, vy = 0;
    int32_t destX = 0, destY = 0;
    uint64_t since = 0, arrive = 0;
    uint32_t course = 0;
  };
  using Due = std::function<void(TestServer&, uint64_t)>;
  void Sail(TestServer& server, int32_t id, int32_t tx, int32_t ty, int32_t speed, uint64_t nowMs);
  void Land(TestServer& server, uint16_t serial, int32_t x, int32_t y, uint64_t nowMs);
  void Later(uint64_t at, Due due) { due_.emplace(at, std::move(due)); }
  void Fire(TestServer& server, int32_t shooter, int32_t tx, int32_t ty, uint8_t elevation, uint64_t nowMs);
  void Script(uint64_t nowMs);
  void GoAshore(TestServer& server);
  void Print(TestServer& server, const std::string& line) const;

  bool atSea_ = false;
  uint64_t startAt_ = 0;
  bool pending_ = false;
  bool ashore_ = false;
  int32_t ownId_ = 0;
  int32_t ownDurability_ = DemoOwnDurability;
  int32_t pirateDurability_ = 1500;
  uint16_t serial_ = 100;
  std::map<int32_t, Track> ships_;
  std::multimap<uint64_t, Due> due_;
  // Shots in flight: serial -> target point.
  std::map<uint16_t, std::pair<int32_t, int32_t>> shots_;
};

// The demo server's one voyage on the steady clock.
bool DemoAnswerSea(TestServer& server, const std::string& request, DemoSea& sea, int32_t ownId);
bool DemoAnswerSea(TestServer& server, const std::string& request, const DecodedRequest& decoded, DemoSea& sea,
                   int32_t ownId);
void StepDemoSea(TestServer& server, DemoSea& sea);

}  // namespace testserver
