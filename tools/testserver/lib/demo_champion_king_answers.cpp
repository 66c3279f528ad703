/*
 * Keeps twenty team places and a prize list in memory and sends the changed part after an accepted
 * request. Event reports (type 107) are matched by the event in their answer and just cause the
 * table or list to be sent; type 49 messages register, join, leave or take a prize. Both paths go
 * through Seed first, so the starting teams exist before a lookup. Players are told apart by name
 * alone.
 */
#include "demo_champion_king_answers.h"
#include "demo_answers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "demo_champion_king.h"
#include "demo_events.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {
namespace {


void KingLine(TestServer& server, const std::string& line) {
  if (server.OnLine) server.OnLine("champion king: " + line);
}

// The flag decides, not emptiness: teams that were left and prizes that ran out are not filled in
// again.
void Seed(DemoChampionKingState& k) {
  if (k.Seeded) return;
  k.Seeded = true;
  k.Teams[1] = {"123", {"白鹤", "石磊", "柳青"}};
  k.Teams[2] = {"", {"石磊"}};
  k.Teams[4] = {"", {"柳青", "甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬"}};
  k.Prizes = {{40304, 2}, {28063, 3}, {34902, 5}, {37125, 1}, {41004, 1}};
}

// The wire record: a has-password flag in the length byte (the password
// stays here), then ten names of a length byte and 16 bytes.
std::string KingRecord(const DemoKingTeam& t) {
  // Nine head bytes and ten slots of 17 make 179. The zero fill gives absent names a length of 0.
  std::string r(179, '\0');
  r[0] = t.Password.empty() ? 0 : 1;
  for (size_t m = 0; m < t.Members.size() && m < 10; ++m) {
    const std::string n = t.Members[m].substr(0, 16);
    // The second name (m = 1) has its length at byte 26 and its text from 27 to 42 at most.
    r[9 + 17 * m] = static_cast<char>(n.size());
    r.replace(10 + 17 * m, n.size(), n);
  }
  return r;
}

// Chooses the message by the state after the change, so registering, joining and leaving can all
// end here. Callers must have checked that place is 1..20.
void SendPlace(TestServer& server, const DemoChampionKingState& k, int place) {
  if (k.Teams[static_cast<size_t>(place)].Members.empty())
    server.Send(169, B(172) + B(place));
  else
    server.Send(169, B(171) + B(place) + KingRecord(k.Teams[static_cast<size_t>(place)]), SendOptions{Form::Long});
}

void SendPrizes(TestServer& server, const DemoChampionKingState& k) {
  std::string m = B(175);
  // A prize used up keeps its entry with a count of 0 and is left out of the message.
  for (const DemoKingPrize& p : k.Prizes)
    if (p.Count > 0) m += Le(p.Item, 2) + Le(p.Count, 2);
  server.Send(169, m);
}

// Returns 0 for a name in no team, which is free to mean that because places start at 1.
int OwnPlace(const DemoChampionKingState& k, const std::string& me) {
  for (int p = 1; p <= 20; ++p) {
    const auto& m = k.Teams[static_cast<size_t>(p)].Members;
    if (std::find(m.begin(), m.end(), me) != m.end()) return p;
  }
  return 0;
}

}  // namespace

// The fresh state is not Seeded, so the next request or table send puts the starting teams and
// prizes back.
void ResetDemoChampionKing() { DefaultDemoState().ChampionKing = {}; }

void SendDemoKingTeams(TestServer& server) { SendDemoKingTeams(server, DemoStateOf(server).ChampionKing); }

void SendDemoKingTeams(TestServer& server, DemoChampionKingState& k) {
  Seed(k);
  std::string table = B(170);
  // Empty places are sent as zeroed records, since a record carries no place number and its
  // position tells it. The table is 1 + 20 * 179 = 3581 bytes.
  for (int p = 1; p <= 20; ++p) table += KingRecord(k.Teams[static_cast<size_t>(p)]);
  server.Send(169, table, SendOptions{Form::Long});
  KingLine(server, "team table sent");
}

bool DemoAnswerChampionKing(TestServer& server, const std::string& m, const std::string& me) {
  return DemoAnswerChampionKing(server, DemoStateOf(server).ChampionKing, m, me);
}

bool DemoAnswerChampionKing(TestServer& server, DemoChampionKingState& k, const std::string& m,
                            const std::string& me) {
  if (m.size() < 2) return false;
  Seed(k);
  const auto type = static_cast<uint8_t>(m[0]);
  if (type == 107) {
    const std::string answer = DemoEventAnswer(m);
    if (answer.size() < 2) return false;
    const int event = static_cast<uint8_t>(answer[0]) | static_cast<uint8_t>(answer[1]) << 8;
    if (event == databuilder::kDemoKingTeamsEvent) {
      SendDemoKingTeams(server, k);
    } else if (event == databuilder::kDemoKingPrizesEvent) {
      SendPrizes(server, k);
      KingLine(server, "prize list sent");
    }
    return false;
  }
  // '1' is type 49, and f, g, h and j are the subs 102, 103, 104 and 106 registered below.
  if (m[0] != '1' || (m[1] != 'f' && m[1] != 'g' && m[1] != 'h' && m[1] != 'j')) return false;
  const std::string body = m.substr(2);
  if (m[1] == 'f') {
    // The server checks the party; the demo's is enough as it is.
    if (body.size() > 8 || OwnPlace(k, me) != 0) return KingLine(server, "registration refused"), true;
    // The lowest free place is taken, and the whole body becomes the password; an empty body makes
    // an open team.
    for (int p = 1; p <= 20; ++p)
      if (k.Teams[static_cast<size_t>(p)].Members.empty()) {
        k.Teams[static_cast<size_t>(p)] = {body, {me}};
        SendPlace(server, k, p);
        KingLine(server, "team registered at " + std::to_string(p) + (body.empty() ? "" : " with a password"));
        return true;
      }
    return KingLine(server, "no free place"), true;
  }
  if (m[1] == 'g' || m[1] == 'h') {
    const int place = body.empty() ? 0 : static_cast<uint8_t>(body[0]);
    // An empty body arrives here as place 0. Refusing it also protects the array index and the
    // substr(1) below, which would throw on an empty string.
    if (place < 1 || place > 20) return KingLine(server, "place outside 1..20 refused"), true;
    DemoKingTeam& t = k.Teams[static_cast<size_t>(place)];
    if (m[1] == 'h') {
      const auto it = std::find(t.Members.begin(), t.Members.end(), me);
      if (it == t.Members.end()) return KingLine(server, "leave refused"), true;
      // Later members move up, so when the captain leaves, the next in line becomes the first.
      t.Members.erase(it);
      if (t.Members.empty()) t.Password.clear();
      SendPlace(server, k, place);
      return KingLine(server, "left team " + std::to_string(place)), true;
    }
    const std::string password = body.substr(1);
    // The passwords must be equal, so an open team refuses a join that brings one.
    if (t.Members.empty() || t.Members.size() >= 10 || OwnPlace(k, me) != 0 || password != t.Password)
      return KingLine(server, "join of team " + std::to_string(place) + " refused"), true;
    t.Members.push_back(me);
    SendPlace(server, k, place);
    return KingLine(server, "joined team " + std::to_string(place)), true;
  }
  // "1j" 01 item quantity.
  if (body.size() != 5 || body[0] != 1) return KingLine(server, "prize request refused"), true;
  // Low byte first: 112 and 157 give 157 * 256 + 112 = 40304. The unsigned casts keep bytes above
  // 127 from turning negative.
  const uint16_t item = static_cast<uint16_t>(static_cast<uint8_t>(body[1]) | static_cast<uint8_t>(body[2]) << 8);
  const uint16_t n = static_cast<uint16_t>(static_cast<uint8_t>(body[3]) | static_cast<uint8_t>(body[4]) << 8);
  for (DemoKingPrize& p : k.Prizes)
    if (p.Item == item && n >= 1 && n <= p.Count) {
      // The check against Count keeps this from wrapping below zero: 3 taken of 5 leave 2, while
      // asking for 6 is refused.
      p.Count = static_cast<uint16_t>(p.Count - n);
      SendPrizes(server, k);
      return KingLine(server, "took " + std::to_string(n) + " of item " + std::to_string(item)), true;
    }
  return KingLine(server, "prize take refused"), true;
}

DemoAnswerSet DemoChampionKingAnswersRows() {
  DemoAnswerSet set{"demo_champion_king_answers.cpp", {}};
  // One handler serves both rows, and the player's name comes from the state's RoleName, not from
  // the message.
  const auto championKing = +[](DemoCall& c) {
    return DemoAnswerChampionKing(c.server, c.state.ChampionKing, c.Message(), c.state.RoleName);
  };
  set.AddTypes("champion king", {107}, DemoWhen::InGame, championKing);
  set.AddSubs("champion king", 49, {102, 103, 104, 106}, DemoWhen::InGame, championKing);
  return set;
}

}  // namespace testserver
