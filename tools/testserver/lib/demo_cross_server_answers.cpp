/*
 * Plays the battle server on the demo server's own connection. The envoy's event report sets
 * Switched and ends the game state; the next role request (25) runs EnterLobby, which sets InGame
 * again, and only then are the table requests of type 49 answered. Join fills Game and Seat in the
 * shared state, which most later table requests need, and leaving or starting clears Game. The
 * message builders keep no state.
 */
#include "demo_cross_server_answers.h"
#include "demo_answers.h"
#include "wire_bytes.h"

#include <algorithm>
#include <vector>

#include "demo_cross_server.h"
#include "demo_events.h"
#include "demo_life.h"
#include "demo_role.h"
#include "demo_scene.h"
#include "script.h"
#include "test_server.h"

namespace testserver {

namespace {

namespace db = databuilder;

// A length byte, the text and zeros up to `capacity` characters.
std::string Pascal(const std::string& text, size_t capacity) {
  // The result always has capacity + 1 bytes, which the fixed offsets of the records rely on: a
  // capacity of 15 fills 16 bytes. The capacity must not pass 255, or the length would not fit its
  // byte.
  const std::string cut = text.substr(0, capacity);
  std::string s(1, static_cast<char>(cut.size()));
  s += cut;
  s.resize(capacity + 1, '\0');
  return s;
}

struct DemoGame {
  int32_t Host;
  const char* Server;
  const char* HostName;
  const char* Name;
  uint8_t Current;
};
// The host's id is also the key of the game, so each host may appear here only once.
const DemoGame kGames[] = {{DemoBattleHostA, "青龙", "萧峰", "青龙会战", 2}, {DemoBattleHostB, "白虎", "段誉", "白虎擂台", 1}};

// Server counts from 1, since DemoPlayerStats uses it less one as the index of the server's name.
struct DemoRecord {
  int32_t Id;
  int32_t Wins, Losses, Rank;
  uint16_t Server;
};

// Sends a lobby message as type 50 with its sub-code in front. The ranking of 150 records is 1 + 2
// + 150 * 59 = 8853 bytes and takes the long form; a game record with its sub-code is 154 bytes
// and stays short.
void Send(TestServer& server, uint8_t sub, const std::string& body) {
  const std::string m = DemoCrossServerMessage(sub, body);
  server.Send(50, m, m.size() > 251 ? SendOptions{Form::Long} : SendOptions{});
}

void CrossLine(TestServer& server, const std::string& text) {
  if (server.OnLine) server.OnLine("cross-server: " + text);
}

// Gives null for an unknown id, which Join must test before it uses the game.
const DemoGame* GameOf(int32_t id) {
  for (const DemoGame& g : kGames)
    if (g.Host == id) return &g;
  return nullptr;
}

// The 153-byte record of a game with the given seats taken (id, camp).
std::string GameRecord(const DemoGame& g, const std::vector<std::pair<int32_t, uint8_t>>& seats) {
  std::string r(153, '\0');
  r.replace(2, 4, Le(g.Host, 4));
  r.replace(6, 16, Pascal(g.Server, 15));
  r.replace(22, 17, Pascal(g.Name, 16));
  r[39] = static_cast<char>(seats.size());
  r[40] = 16;
  // A seat takes 7 bytes from offset 41: the id, the camp and two zeros. The third seat starts at
  // 41 + 14 = 55, and the sixteenth ends exactly at the record's 153 bytes.
  for (size_t s = 0; s < seats.size() && s < 16; ++s) {
    const size_t at = 41 + 7 * s;
    r.replace(at, 4, Le(seats[s].first, 4));
    r[at + 4] = static_cast<char>(seats[s].second);
  }
  return r;
}

// The lobby's arrival: the scene, the two hosts standing by, their games
// and everyone's record.
void EnterLobby(TestServer& server, DemoState& state) {
  // Until the battle state holds an own id, the fixed demo id stands in. Join and the table
  // requests choose the same way, so the ids agree across messages.
  const int32_t own = state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId;
  server.Send(30, DemoEnterGame(state.RoleName.empty() ? "demo" : state.RoleName, own, false, state.Looks), SendOptions{Form::Long});
  server.RoleByte = DemoBirthMonth;
  // From here on the connection is the second server's.
  server.Send(50, std::string(1, static_cast<char>(66)));
  server.Send(8, Le(db::kDemoLobbyMap, 2) + Le(db::kDemoLobbyEntryX, 2) + Le(db::kDemoLobbyEntryY, 2) +
                     std::string(1, static_cast<char>(DemoDirection)));
  server.Send(49, std::string());
  server.Send(2, DemoShownCharacter(DemoBattleHostA, db::kDemoLobbyMap, 300, 460, "萧峰") +
                     DemoShownCharacter(DemoBattleHostB, db::kDemoLobbyMap, 680, 460, "段誉"));
  Send(server, 57, DemoGameList());
  Send(server, 56, DemoPlayerStats(own));
  // The switch cleared this flag, and without it the table requests below would be refused. Game
  // is cleared too, so each arrival starts away from any table.
  state.InGame = true;
  state.CrossServer.Game = 0;
  CrossLine(server, "entered the lobby map " + std::to_string(db::kDemoLobbyMap));
}

void Join(TestServer& server, DemoState& state, int32_t game) {
  const DemoGame* g = GameOf(game);
  // An unknown game or a second join while seated is passed over without an answer.
  if (g == nullptr || state.CrossServer.Game != 0) return;
  const int32_t own = state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId;
  // Both hosts sit at the table: the host in camp one, the other in camp
  // two, then the own character.
  const int32_t other = g->Host == DemoBattleHostA ? DemoBattleHostB : DemoBattleHostA;
  // The own character is the third entry, which is why Seat is set to 3 below; change both
  // together.
  Send(server, 47, GameRecord(*g, {{g->Host, 1}, {other, 2}, {own, 1}}));
  state.CrossServer.Game = game;
  state.CrossServer.Seat = 3;
  // The text has no length byte and runs to the end of the message.
  Send(server, 62, Le(g->Host, 4) + std::string(1, '\x02') + "欢迎入座，准备好了就按确认！");
  Send(server, 62, Le(DemoBattleMaster, 4) + std::string(1, '\x03') + "跨服战场今晚八点开战。");
  CrossLine(server, "joined game " + std::to_string(game) + " at seat 3");
}

}  // namespace

std::string DemoCrossServerMessage(uint8_t sub, const std::string& body) {
  return std::string(1, static_cast<char>(sub)) + body;
}

std::string DemoGameList() {
  // The count comes from the table, so a new row in kGames is listed without another change. Each
  // game takes 4 + 16 + 17 + 1 + 1 = 39 bytes.
  std::string body = Le(static_cast<int64_t>(std::size(kGames)), 2);
  for (const DemoGame& g : kGames)
    body += Le(g.Host, 4) + Pascal(g.Server, 15) + Pascal(g.Name, 16) + std::string(1, static_cast<char>(g.Current)) +
            std::string(1, '\x10');
  return body;
}

std::string DemoPlayerStats(int32_t ownId) {
  // The own character comes last with an empty record, on the third server.
  const DemoRecord records[] = {
      {DemoBattleHostA, 31, 4, 2, 1}, {DemoBattleHostB, 12, 9, 17, 2}, {ownId, 0, 0, 0, 3}};
  const char* servers[] = {"青龙", "白虎", "朱雀"};
  std::string body = Le(static_cast<int64_t>(std::size(records)), 2);
  for (const DemoRecord& r : records)
    body += Le(r.Id, 4) + Le(r.Wins, 4) + Le(r.Losses, 4) + Le(r.Rank, 4) + Le(r.Server, 2) +
            Pascal(servers[r.Server - 1], 15);
  return body;
}

std::string DemoRanking(int count) {
  static const char* const kServers[] = {"青龙", "白虎", "朱雀"};
  static const char* const kFamily[] = {"萧", "段", "虚", "王", "慕容", "乔", "木", "阿"};
  static const char* const kGiven[] = {"峰", "誉", "竹", "语嫣", "复", "三", "婉清", "朱", "紫", "碧"};
  std::string body = Le(count, 2);
  for (int i = 1; i <= count; ++i) {
    std::string r(59, '\0');
    // Ids start at 3001. For i = 9 the record has id 3009, server 青龙 (9 % 3 = 0), rank 9, the name
    // 段誉9, and then the numbers 191 and 3.
    r.replace(0, 4, Le(3000 + i, 4));
    r.replace(6, 16, Pascal(kServers[i % 3], 15));
    r.replace(22, 4, Le(i, 4));
    // The two tables give 80 pairs of names; the number at the end keeps the names apart after
    // that.
    const std::string name = std::string(kFamily[i % 8]) + kGiven[(i / 8) % 10] + std::to_string(i);
    r.replace(26, 17, Pascal(name, 16));
    // The floor of 0 matters only for a count above 200.
    r.replace(43, 4, Le(std::max(0, 200 - i), 4));
    r.replace(47, 4, Le(i / 3, 4));
    body += r;
  }
  return body;
}

bool DemoAnswerCrossServer(TestServer& server, const std::string& m, DemoState& state) {
  if (m.empty()) return false;
  const auto type = static_cast<uint8_t>(m[0]);
  DemoCrossServerState& cs = state.CrossServer;
  if (type == 107 && state.InGame && !cs.Switched) {
    const std::string answer = DemoEventAnswer(m);
    // The event number is the first two bytes of the answer, low byte first, so the length is
    // tested before they are read. Other events return false and are left to other handlers.
    if (answer.size() < 2 ||
        (static_cast<uint8_t>(answer[0]) | static_cast<uint8_t>(answer[1]) << 8) != db::kDemoEnvoyEvent)
      return false;
    // The report gets its normal answer first, while the old connection is still in use.
    DemoAnswerEventReport(server, m);
    // The client logs in again on the same port, framing with the key of
    // this run and a serial of 1.
    server.StartKey = server.CurrentKey();
    server.SecondServer = true;
    server.SwitchServer(DemoSwitchValue, "127.0.0.1");
    cs.Switched = true;
    // With InGame off, table requests are refused until the second login has entered the lobby.
    state.InGame = false;
    StopDemoLife(state.Life);
    CrossLine(server, "the envoy moves the connection to the battle server");
    return true;
  }
  // Before the switch an ordinary role request (25) is not taken here.
  if (!cs.Switched) return false;
  if (type == 25) {
    EnterLobby(server, state);
    cs.InLobby = true;
    return true;
  }
  if (type != 49 || m.size() < 2 || !state.InGame) return false;
  const auto sub = static_cast<uint8_t>(m[1]);
  const std::string data = m.substr(2);
  const int32_t own = state.Battle.OwnId != 0 ? state.Battle.OwnId : DemoOwnId;
  // Reads 4 bytes, low byte first: 53, 8, 0, 0 is 8 * 256 + 53 = 2101. Too little data gives 0,
  // which is no host's id, so Join then does nothing.
  const auto id4 = [&data](size_t at) {
    if (data.size() < at + 4) return int32_t{0};
    return static_cast<int32_t>(static_cast<uint8_t>(data[at]) | static_cast<uint8_t>(data[at + 1]) << 8 |
                                static_cast<uint8_t>(data[at + 2]) << 16 |
                                static_cast<uint32_t>(static_cast<uint8_t>(data[at + 3])) << 24);
  };
  const auto byteAt = [&data](size_t at) { return data.size() > at ? static_cast<uint8_t>(data[at]) : uint8_t{0}; };
  switch (sub) {
    case 0x21:  // join
      Join(server, state, id4(0));
      return true;
    case 0x27:  // create: the own game, the own character its host
      // The name is at most the first 16 bytes of the data. Game is not set here, so creating a
      // game does not seat the character in the shared state.
      Send(server, 54, Le(own, 4) + std::string(1, '\x01') + data.substr(0, 16));
      CrossLine(server, "created game \"" + data.substr(0, 16) + "\"");
      return true;
    case 0x23:  // camp (new camp, seat)
      if (cs.Game == 0) return true;
      // The answer turns the order round: the request has camp then seat, the answer has the own
      // id, seat, then camp.
      Send(server, 50, Le(own, 4) + std::string(1, static_cast<char>(byteAt(1))) +
                           std::string(1, static_cast<char>(byteAt(0))));
      return true;
    case 0x24:  // a seat opened (1) or closed (2)
      if (cs.Game == 0) return true;
      Send(server, 51, std::string(1, static_cast<char>(byteAt(1))) + std::string(1, static_cast<char>(byteAt(0))));
      return true;
    case 0x26:  // the table's options
      if (cs.Game == 0) return true;
      Send(server, 53, std::string(1, static_cast<char>(byteAt(0))));
      return true;
    case 0x2C:
    case 0x2D:  // confirm, unconfirm
      if (cs.Game == 0) return true;
      Send(server, sub == 0x2C ? 60 : 61, Le(own, 4) + std::string(1, static_cast<char>(cs.Seat)));
      return true;
    case 0x22:
    case 0x28:  // leave, give up
      if (cs.Game == 0) return true;
      // Both messages are built from Seat and Game, so Game may be cleared only after them.
      Send(server, 49, Le(own, 4) + std::string(1, static_cast<char>(cs.Seat)));
      // The lobby's count of the table: the two hosts stay at it.
      Send(server, 65, Le(cs.Game, 4) + std::string(1, '\x02') + std::string(1, '\x10'));
      CrossLine(server, "left game " + std::to_string(cs.Game) + ": 2 of 16 at its table (65)");
      cs.Game = 0;
      return true;
    case 0x29:  // start: the table closes as its battle begins
      if (cs.Game == 0) return true;
      // The game's id must go out before it is cleared.
      Send(server, 55, Le(cs.Game, 4));
      cs.Game = 0;
      return true;
    case 0x2B:  // the record keeper's ranking
      Send(server, 59, DemoRanking(150));
      CrossLine(server, "ranking of 150 sent");
      return true;
    default:
      return false;
  }
}

DemoAnswerSet DemoCrossServerAnswersRows() {
  DemoAnswerSet set{"demo_cross_server_answers.cpp", {}};
  const auto crossServer = +[](DemoCall& c) {
    return DemoAnswerCrossServer(c.server, c.Message(), c.state);
  };
  // The role request after the switch arrives while InGame is false, so the rows are open at all
  // times and the function checks the state itself.
  set.AddTypes("cross server", {25, 107}, DemoWhen::Always, crossServer);
  // The battle server's table requests.
  set.AddSubs("cross server", 49, {0x21, 0x22, 0x23, 0x24, 0x26, 0x27, 0x28, 0x29, 0x2B, 0x2C, 0x2D}, DemoWhen::Always,
              crossServer);
  return set;
}

}  // namespace testserver
