#include "demo_family_answers.h"
#include "wire_bytes.h"

#include <cstdint>

#include "test_server.h"

namespace testserver {

namespace {

// One record of the mercenary list: kind index, name, level, experience,
// qi, maximum qi, action mode.
std::string Mercenary(int kind, const std::string& name, int level) {
  return B(kind) + B(static_cast<int>(name.size())) + name + B(level) + Le(120, 4) + Le(300, 4) + Le(300, 4) + B(1);
}

}  // namespace

bool DemoAnswerFamilies(TestServer& server, const std::string& request) {
  if (request.size() < 2) return false;
  const auto type = static_cast<uint8_t>(request[0]);
  const auto sub = static_cast<uint8_t>(request[1]);
  if (type == 155 && sub == 1) {
    Line(server, "herald (155/1): signed up, three prizes offered");
    server.Send(169, B(3) + B(0) + B(2));
    std::string prizes = B(7) + B(1) + B(0);
    for (uint16_t id : DemoPrizes) prizes += Le(id, 2);
    server.Send(169, prizes);
    return true;
  }
  if (type != 151) return false;
  switch (sub) {
    case 3:
      Line(server, "mercenary merchant (151/3): two stored mercenaries");
      server.Send(183, B(3) + B(2) + Mercenary(1, "阿大", 5) + Mercenary(2, "阿二", 3));
      return true;
    case 1: {
      const std::string name = request.size() > 3 ? request.substr(3) : std::string("佣兵");
      Line(server, "mercenary merchant (151/1): hired");
      server.Send(183, B(1) + B(0) + B(1) + Le(DemoHireMoney, 4) + name);
      server.Send(183, B(4) + B(1));
      return true;
    }
    case 4:
      if (request.size() < 3) return false;
      server.Send(183, B(4) + B(static_cast<uint8_t>(request[2])));
      return true;
    case 5:
      if (request.size() < 3) return false;
      Line(server, "mercenary (151/5): dismissed");
      server.Send(183, B(5) + B(static_cast<uint8_t>(request[2])) + B(1));
      return true;
    default:
      return false;
  }
}

std::vector<DemoBeat> DemoFamilyBeats() {
  std::vector<DemoBeat> b;
  for (uint32_t at = 20000; at <= 300000; at += 20000)
    b.push_back({at, 184, B(150) + Le(static_cast<uint32_t>(DemoWalkerA), 4) + Le(41011, 2)});
  return b;
}

}  // namespace testserver
