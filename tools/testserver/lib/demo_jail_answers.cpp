#include "demo_jail_answers.h"
#include "demo_answers.h"

#include <algorithm>
#include <cstdint>

#include "demo_events.h"
#include "demo_jailer.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// The prisoners still in the jail, each with its own release time: the two
// walkers, back at each visit. A rescue takes one out; the other keeps its
// time.
struct Prisoner {
  int32_t Id;
  uint32_t Release;
};
std::vector<Prisoner> Prisoners;

// Their release lies ahead of the world's clock (96 ticks a day): 柳青 in
// three days, 石磊 in five and a bit.
std::vector<Prisoner> PrisonersAtVisit() {
  return {{DemoWalkerA, DemoWorldClock + 96 * 3}, {DemoWalkerB, DemoWorldClock + 96 * 5 + 40}};
}

void SendJailList(TestServer& server) {
  std::string list = B(1) + Le(DemoJailNumber, 2);
  for (const Prisoner& p : Prisoners) list += Le(static_cast<uint32_t>(p.Id), 4) + Le(p.Release, 4);
  server.Send(175, list);
  if (server.OnLine) server.OnLine("demo: the jail list sent (175/1), " + std::to_string(Prisoners.size()) + " prisoners");
}

}  // namespace

bool DemoAnswerJail(TestServer& server, const std::string& m) {
  if (m.empty()) return false;
  const auto type = static_cast<uint8_t>(m[0]);
  if (type == 107 || type == 111) {
    const std::string answer = DemoEventAnswer(m);
    if (answer.size() < 2) return false;
    const uint16_t event = U16At(answer, 0);
    if (event == databuilder::kDemoJailerEvent) {
      Prisoners = PrisonersAtVisit();
      SendJailList(server);
    } else if (event == databuilder::kDemoFishPondEvent) {
      server.Send(172, B(22) + B(31) + B(27) + B(40) + B(18) + B(3));
      if (server.OnLine) server.OnLine("demo: the fish's values sent (172/22)");
    }
    return false;
  }
  if (type != 139 || m.size() < 4) return false;
  if (m[1] == 1) {
    SendJailList(server);
    return true;
  }
  if (m[1] == 2 && m.size() >= 8) {
    const auto id = static_cast<int32_t>(static_cast<uint32_t>(U16At(m, 4)) | static_cast<uint32_t>(U16At(m, 6)) << 16);
    const auto at = std::find_if(Prisoners.begin(), Prisoners.end(), [id](const Prisoner& p) { return p.Id == id; });
    const bool held = at != Prisoners.end();
    if (held) Prisoners.erase(at);
    server.Send(175, B(2) + Le(DemoJailNumber, 2) + Le(static_cast<uint32_t>(id), 4) + B(held ? 1 : 3));
    if (server.OnLine) server.OnLine("demo: rescue of " + std::to_string(id) + (held ? " done (175/2)" : " refused (175/2)"));
    return true;
  }
  return false;
}

std::string DemoSharkRecordMessage() {
  std::string record(74, '\0');
  const std::string name = "小鲨";
  record[0] = static_cast<char>(name.size());
  std::copy(name.begin(), name.end(), record.begin() + 1);
  record[17] = 1;  // the fish's id: the player has one
  const uint8_t values[] = {30, 25, 40, 18, 80};  // strength, speed, stamina, burst, fullness
  std::copy(std::begin(values), std::end(values), record.begin() + 21);
  record[26] = 2;
  record[27] = 120;  // training
  record[29] = 3;
  return B(14) + record;
}

std::vector<DemoBeat> DemoSmallBeats() {
  return {{1500, 199, B(0) + Le(0, 4) + "欢迎来到演示地图，有事请找客服。"},
          {2500, 158, Le(DemoEffectItem, 2) + std::string(3, '\0') + Le(DemoVisitor, 4)}};
}

DemoAnswerSet DemoJailAnswersRows() {
  DemoAnswerSet set{"demo_jail_answers.cpp", {}};
  const auto jail = +[](DemoCall& c) {
    return DemoAnswerJail(c.server, c.Message());
  };
  set.AddTypes("jail", {107, 111, 139}, DemoWhen::InGame, jail);
  return set;
}

}  // namespace testserver
