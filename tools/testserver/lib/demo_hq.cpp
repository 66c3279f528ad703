#include "demo_hq.h"
#include "demo_answers.h"
#include "wire_bytes.h"

#include "building_files.h"
#include "demo_events.h"
#include "demo_home.h"
#include "demo_holy_forge.h"
#include "demo_hq_door.h"
#include "demo_lying_things.h"
#include "demo_scene.h"
#include "test_server.h"

namespace testserver {

namespace {

void SendHqScene(TestServer& server, const std::string& place) {
  // The player's organisation (attribute 70) holds headquarters 1.
  server.Send(123, B(70) + B(0) + Le(DemoHqOrgId, 4));
  server.Send(157, B(6) + B(1) + Le(DemoHqOrgId, 2));
  server.Send(8, place);
  server.Send(49, std::string());
  SendDemoGroundOfMap(server, 9701);
  // The holy beast of headquarters 1, whose figure the statue is.
  server.Send(169, B(51) + B(1) + B(databuilder::kDemoBeastLine) + B(databuilder::kDemoBeastLevel));
  server.Send(180, B(8) + DemoHqLayout());
  Line(server, "headquarters: hall 9701 and its layout");
}

}  // namespace

// The guardian of headquarters 1, the black tortoise (玄武).
std::string DemoHqStatue() { return B(databuilder::kAltarStatueKey) + B(64) + B(78); }

std::string DemoHqLayout() {
  // An unlocked cabinet by the wall, a double bed, a low table and the
  // white tiger's statue (the forge).
  return B(73) + B(64) + B(62) + B(3) + B(70) + B(66) + B(65) + B(74) + B(75) + DemoHqStatue();
}

std::string DemoHqStock() {
  // Double beds, scrolls, low tables, round chairs, cabinets.
  return B(3) + Le(2, 2) + B(4) + Le(3, 2) + B(65) + Le(2, 2) + B(50) + Le(4, 2) + B(73) + Le(1, 2);
}

std::string DemoHqEntry() {
  int32_t x = 0, y = 0;
  databuilder::HqEntryPoint(x, y);
  return Le(DemoHqMap, 2) + Le(static_cast<uint32_t>(x), 2) + Le(static_cast<uint32_t>(y), 2) + B(4);
}

bool DemoAnswerHq(TestServer& server, const std::string& m, uint32_t money) {
  if (m.size() < 2) return false;
  const auto type = static_cast<uint8_t>(m[0]);
  const auto sub = static_cast<uint8_t>(m[1]);
  if ((type == 8 || type == 93) && DemoRequestedMap(m) == DemoHqMap) {
    SendHqScene(server, m.substr(type == 93 ? 1 : 5, 7));
    return true;
  }
  if (type == 107) {
    const std::string answer = DemoEventAnswer(m);
    if (answer.size() < 2 ||
        (static_cast<uint8_t>(answer[0]) | static_cast<uint8_t>(answer[1]) << 8) != databuilder::kDemoHqDoorEvent)
      return false;
    DemoAnswerEventReport(server, m);
    SendHqScene(server, DemoHqEntry());
    return true;
  }
  if (type == 147) {
    switch (sub) {
      case 4:
        server.Send(180, B(5) + B(1) + DemoHqStock());
        server.Send(180, B(7) + Le(DemoHqMap, 2) + Le(0, 4) + B(3) + Le(2, 2) + Le(0, 2) + B(4) + Le(3, 2) + Le(0, 2) +
                             B(73) + Le(2, 2) + Le(1, 2));
        Line(server, "headquarters: building starts (180/5, 180/7)");
        return true;
      case 5:
        // The layout is taken as sent and stored; the statue, which the
        // builder never sends, stays where the server keeps it.
        server.Send(180, B(6) + B(1));
        if (m.size() >= 4) server.Send(180, B(8) + m.substr(4) + DemoHqStatue());
        Line(server, "headquarters: layout saved, " + std::to_string((m.size() - 4) / 3) + " objects");
        return true;
      case 7:
        Line(server, "headquarters: building cancelled");
        return true;
      case 9:
        server.Send(180, B(9) + B(0) + B(0));
        Line(server, "headquarters: cabinet opened (180/9)");
        return true;
      case 10:
        server.Send(180, B(10) + B(0) + B(0) + Le(11902, 2) + Le(1, 2) + B(100) + B(1));
        Line(server, "headquarters: the organisation's box (180/10)");
        return true;
      default:
        return false;
    }
  }
  if (type == 157 && (sub == 1 || sub == 2 || sub == 3) && m.size() >= 2) {
    if (sub == 1) {
      // Two large bookcases and two wooden beds in store; the cabinet
      // (object 1) holds the sabre and the boots.
      server.Send(187, B(1) + Le(DemoHomeMap, 2) + B(1) + B(2) + B(3) + Le(2, 2) + B(8) + Le(2, 2) + B(1) + B(19) + B(19));
      server.Send(187, B(4) + Le(DemoHomeMap, 2) + B(9) + Le(2, 2) + B(29) + Le(2, 2) + B(1) + Le(1, 2));
      Line(server, "home: furnishing starts (187/1, 187/4)");
    } else if (sub == 2) {
      server.Send(187, B(2) + B(1));
      Line(server, "home: layout saved, " + std::to_string((m.size() - 2) / 3) + " pieces");
    } else {
      Line(server, "home: furnishing cancelled");
    }
    return true;
  }
  if (type != 158) return false;
  switch (sub) {
    case 16:
      // The buying stall wants two steel sabres for 500.
      server.Send(188, B(17) + B(1) + Le(11902, 2) + Le(2, 2) + Le(500, 4));
      Line(server, "home: buying stall (188/17)");
      return true;
    case 17:
      if (m.size() < 11) return false;
      {
        const uint32_t amount = static_cast<uint8_t>(m[7]) | static_cast<uint8_t>(m[8]) << 8 |
                                static_cast<uint8_t>(m[9]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(m[10])) << 24;
        server.Send(188, B(18) + B(1) + m.substr(2, 5) + Le(money >= amount ? money - amount : 0, 4));
      }
      Line(server, "home: buying order placed (188/18)");
      return true;
    case 20:
      // The selling stall offers the boots and a sabre.
      server.Send(188, B(24) + Le(12903, 2) + Le(1, 2) + B(100) + Le(800, 4) + Le(11902, 2) + Le(1, 2) + B(100) +
                           Le(1200, 4));
      Line(server, "home: selling stall (188/24)");
      return true;
    case 23:
      server.Send(188, B(28));
      Line(server, "home: stall purchase of " + std::to_string((m.size() - 2) / 6) + " items (188/28)");
      return true;
    case 28:
    case 29:
      Line(server, sub == 28 ? "home: left the selling stall" : "home: left the buying stall");
      return true;
    default:
      return false;
  }
}

DemoAnswerSet DemoHqRows() {
  DemoAnswerSet set{"demo_hq.cpp", {}};
  const auto headquarters = +[](DemoCall& c) {
    return DemoAnswerHq(c.server, c.Message(), c.Money());
  };
  set.AddTypes("headquarters", {8, 93, 107, 147, 157}, DemoWhen::InGame, headquarters);
  // The home's buying and selling stalls.
  set.AddSubs("headquarters", 158, {16, 17, 20, 23, 28, 29}, DemoWhen::InGame, headquarters);
  return set;
}

}  // namespace testserver
