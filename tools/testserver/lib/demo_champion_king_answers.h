// The demo's champion-king contest: three teams (白鹤's with the password
// "123", 石磊's open one, 柳青's full one) and five prizes. The envoy
// 冠军王使者's registration answer (event 523) sends the team table
// (169/170), its prize answer (event 524) the prize list (169/175). The registration requests
// "1f", "1g", "1h" change the table here and send the changed place
// (169/171 or 172); a join's password is checked here, never by the
// client; "1j" takes prizes out of the list and sends it again.
#pragma once

#include <string>

namespace testserver {

class TestServer;

// True when the request was a registration or prize request (answered and
// printed); event reports are only acted on (false), so that the report is
// answered as any other.
// The team table (169/170).
void SendDemoKingTeams(TestServer& server);
bool DemoAnswerChampionKing(TestServer& server, const std::string& request, const std::string& ownName);
// The three teams and five prizes as at the start again.
void ResetDemoChampionKing();

}  // namespace testserver
