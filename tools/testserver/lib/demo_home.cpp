#include "demo_home.h"
#include "demo_answers.h"
#include "wire_bytes.h"

#include "building_files.h"
#include "demo_events.h"
#include "demo_home_door.h"
#include "demo_houses.h"
#include "demo_lying_things.h"
#include "demo_scene.h"
#include "test_server.h"

namespace testserver {

namespace {

// One stored entry: item id, second key, extra byte.
std::string Entry(uint16_t id, uint16_t key, uint8_t extra) { return Le(id, 2) + Le(key, 2) + B(extra); }

}  // namespace

std::string DemoHomeLayout() {
  // Kind 1, no loan; then key, anchor A, anchor B of each piece, on the
  // ground floor's cells (A 17..23, B 18..25): the cabinet and the bookcase
  // by the back wall, a bed, a table standing on a carpet; a buying stall
  // and a selling stall by the side walls.
  return B(3) + B(1) + B(0) + B(1) + B(19) + B(19) + B(9) + B(21) + B(19) + B(25) + B(23) + B(21) + B(49) + B(20) +
         B(24) + B(69) + B(21) + B(24) + B(17) + B(18) + B(21) + B(21) + B(23) + B(24);
}

std::vector<std::pair<int, std::string>> DemoFurnitureAnswers(uint8_t slot) {
  if (slot == DemoHomeCabinetSlot)
    // The demo item table's steel sabre and cloth boots.
    return {{187, B(5) + B(slot) + B(1)}, {187, B(6) + B(slot) + Entry(11902, 1, 100) + Entry(12903, 1, 100)}};
  if (slot == DemoHomeBookcaseSlot) return {{187, B(5) + B(slot) + B(1)}, {187, B(6) + B(slot)}};
  return {};
}

namespace {

void SendHomeScene(TestServer& server, const std::string& place, int32_t ownId) {
  // The house is known before the scene changes: entering it selects the
  // house of the map, which tells its keeper.
  server.Send(188, DemoOwnHomeRecord(ownId));
  server.Send(8, place);
  server.Send(49, std::string());
  SendDemoGroundOfMap(server, 23001);
  server.Send(187, DemoHomeLayout());
  // Going into a house leaves the weather of the map outside showing; the
  // timed weather's switch message marks the home as a map without it, so
  // the village's snow stops at the door.
  server.Send(184, std::string(1, static_cast<char>(164)));
  if (server.OnLine) server.OnLine("home: scene 23001 and its layout");
}

}  // namespace

void SendDemoHomeArrival(TestServer& server, int32_t ownId) { SendHomeScene(server, DemoHomeEntry(), ownId); }

std::string DemoHomeEntry() {
  int32_t x = 0, y = 0;
  databuilder::HomeEntryPoint(x, y);
  return Le(DemoHomeMap, 2) + Le(static_cast<uint32_t>(x), 2) + Le(static_cast<uint32_t>(y), 2) + B(4);
}

bool DemoAnswerHome(TestServer& server, const std::string& request, int32_t ownId) {
  return DemoAnswerHome(server, request, DecodeRequest(request), ownId);
}

bool DemoAnswerHome(TestServer& server, const std::string& request, const DecodedRequest& d, int32_t ownId) {
  if (request.size() < 2) return false;
  const auto type = static_cast<uint8_t>(request[0]);
  if ((type == 8 || type == 93) && DemoRequestedMap(request) == DemoHomeMap) {
    const size_t at = type == 93 ? 1 : 5;
    SendHomeScene(server, request.substr(at, 7), ownId);
    return true;
  }
  if (type == 107) {
    // The door cell on map 1000: the greeting, then the house.
    const std::string answer = DemoEventAnswer(d);
    if (answer.size() < 2 ||
        (static_cast<uint8_t>(answer[0]) | static_cast<uint8_t>(answer[1]) << 8) != databuilder::kDemoHomeDoorEvent)
      return false;
    DemoAnswerEventReport(server, d);
    SendDemoHomeArrival(server, ownId);
    return true;
  }
  if (type != 157 || static_cast<uint8_t>(request[1]) != 5 || request.size() != 3) return false;
  const auto slot = static_cast<uint8_t>(DecodedNumber(d, "value"));
  const auto answers = DemoFurnitureAnswers(slot);
  for (const auto& [t, payload] : answers) server.Send(t, payload);
  if (server.OnLine) server.OnLine("home: furniture " + std::to_string(slot) + " used");
  return true;
}

DemoAnswerSet DemoHomeRows() {
  DemoAnswerSet set{"demo_home.cpp", {}};
  const auto home = +[](DemoCall& c) {
    return DemoAnswerHome(c.server, c.Message(), c.Decoded(), c.OwnId());
  };
  set.AddTypes("home", {8, 93, 107, 157}, DemoWhen::InGame, home);
  return set;
}

}  // namespace testserver
