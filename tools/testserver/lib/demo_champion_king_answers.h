// The demo's champion-king contest: three teams (白鹤's with the password
// "123", 石磊's open one, 柳青's full one) and five prizes. The envoy
// 冠军王使者's registration answer (event 523) sends the team table
// (169/170), its prize answer (event 524) the prize list (169/175). The registration requests
// "1f", "1g", "1h" change the table here and send the changed place
// (169/171 or 172); a join's password is checked here, never by the
// client; "1j" takes prizes out of the list and sends it again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class TestServer;

struct DemoKingTeam {
  std::string Password;
  std::vector<std::string> Members;  // the first the captain
};

struct DemoKingPrize {
  uint16_t Item;
  uint16_t Count;
};

// The teams at places 1..20 and the prizes left; Seeded once the demo's own
// were put in.
struct DemoChampionKingState {
  std::array<DemoKingTeam, 21> Teams;
  std::vector<DemoKingPrize> Prizes;
  bool Seeded = false;
};

// The team table (169/170).
void SendDemoKingTeams(TestServer& server, DemoChampionKingState& king);
// True when the request was a registration or prize request (answered and
// printed); event reports are only acted on (false), so that the report is
// answered as any other.
bool DemoAnswerChampionKing(TestServer& server, DemoChampionKingState& king, const std::string& request,
                            const std::string& ownName);
// The same with the contest of DemoStateOf(server).
void SendDemoKingTeams(TestServer& server);
bool DemoAnswerChampionKing(TestServer& server, const std::string& request, const std::string& ownName);
// The three teams and five prizes of DefaultDemoState() as at the start again.
void ResetDemoChampionKing();

}  // namespace testserver
