/*
 * Keeps the demo's list of prisoners, answers the requests about it, and builds the shark record
 * and two timed messages. Reporting the jailer's event refills the list, a rescue removes one
 * entry, and a later list request shows what is left. The list lives in the server's demo state,
 * so it outlasts a single request.
 */
#include "demo_jail_answers.h"
#include "demo_answers.h"

#include <algorithm>
#include <cstdint>

#include "demo_events.h"
#include "demo_jailer.h"
#include "request_layouts.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// Their release lies ahead of the world's clock (96 ticks a day): 柳青 in
// three days, 石磊 in five and a bit.
std::vector<DemoPrisoner> PrisonersAtVisit() {
  // The releases are 288 and 520 ticks after DemoWorldClock, a fixed base, so a later visit gives
  // the same times.
  return {{DemoWalkerA, DemoWorldClock + 96 * 3}, {DemoWalkerB, DemoWorldClock + 96 * 5 + 40}};
}

// No count is written: each prisoner adds eight bytes after the three-byte head, and an empty list
// is the head alone.
void SendJailList(TestServer& server, const std::vector<DemoPrisoner>& prisoners) {
  std::string list = B(1) + Le(DemoJailNumber, 2);
  for (const DemoPrisoner& p : prisoners) list += Le(static_cast<uint32_t>(p.Id), 4) + Le(p.Release, 4);
  server.Send(175, list);
  if (server.OnLine)
    server.OnLine("demo: the jail list sent (175/1), " + std::to_string(prisoners.size()) + " prisoners");
}

}  // namespace

bool DemoAnswerJail(TestServer& server, const std::string& m) {
  return DemoAnswerJail(server, DemoStateOf(server).Prisoners, m, DecodeRequest(m));
}

// Prisoners is changed in place, so the caller must pass the lasting list and not a copy.
bool DemoAnswerJail(TestServer& server, std::vector<DemoPrisoner>& prisoners, const std::string& m,
                    const DecodedRequest& d) {
  if (m.empty()) return false;
  const auto type = static_cast<uint8_t>(m[0]);
  if (type == 107 || type == 111) {
    const std::string answer = DemoEventAnswer(m);
    if (answer.size() < 2) return false;
    const uint16_t event = U16At(answer, 0);
    if (event == databuilder::kDemoJailerEvent) {
      prisoners = PrisonersAtVisit();
      SendJailList(server, prisoners);
    } else if (event == databuilder::kDemoFishPondEvent) {
      server.Send(172, B(22) + B(31) + B(27) + B(40) + B(18) + B(3));
      if (server.OnLine) server.OnLine("demo: the fish's values sent (172/22)");
    }
    // The event report itself has not been answered here, even when a list or the fish's values
    // went out, so it must not be claimed.
    return false;
  }
  if (type != 139 || m.size() < 4) return false;
  if (m[1] == 1) {
    // Sends the list as it stands, without refilling it, so a rescued prisoner stays out until the
    // jailer is visited again.
    SendJailList(server, prisoners);
    return true;
  }
  if (m[1] == 2 && m.size() >= 8) {
    const auto id = static_cast<int32_t>(DecodedNumber(d, "value"));
    const auto at =
        std::find_if(prisoners.begin(), prisoners.end(), [id](const DemoPrisoner& p) { return p.Id == id; });
    // Taken before the erase, which makes the iterator invalid. Rescuing the same id twice gives 1
    // first and then 3.
    const bool held = at != prisoners.end();
    if (held) prisoners.erase(at);
    server.Send(175, B(2) + Le(DemoJailNumber, 2) + Le(static_cast<uint32_t>(id), 4) + B(held ? 1 : 3));
    if (server.OnLine) server.OnLine("demo: rescue of " + std::to_string(id) + (held ? " done (175/2)" : " refused (175/2)"));
    return true;
  }
  return false;
}

// The name's length sits at 0 and its bytes start at 1, so it may take at most 16 bytes before it
// reaches the id at 17. The five values fill 21 to 25, just ahead of the byte set at 26.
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

// Times are milliseconds from the start of the demo life, whose DemoLifeBeats sorts them in among
// the other beats.
std::vector<DemoBeat> DemoSmallBeats() {
  return {{1500, 199, B(0) + Le(0, 4) + "欢迎来到演示地图，有事请找客服。"},
          {2500, 158, Le(DemoEffectItem, 2) + std::string(3, '\0') + Le(DemoVisitor, 4)}};
}

DemoAnswerSet DemoJailAnswersRows() {
  DemoAnswerSet set{"demo_jail_answers.cpp", {}};
  const auto jail = +[](DemoCall& c) {
    return DemoAnswerJail(c.server, c.state.Prisoners, c.Message(), c.Decoded());
  };
  set.AddTypes("jail", {107, 111, 139}, DemoWhen::InGame, jail);
  return set;
}

}  // namespace testserver
