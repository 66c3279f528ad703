// The demo's cross-server battle. The envoy 跨服使者 on map 1000 sends the
// connection to the battle server: the demo server itself, which after the
// second login puts the character on the lobby map 15044 with two open games
// (57), the players' records (56) and two players standing by. It answers
// the lobby's requests: create (54), join (47, two demo players seated),
// camp (50), seat open/close (51), confirm (60/61), options (53) and start
// (55, the table closes); the table chat of a demo player and of game
// master 250 follows a join (62); the record keeper's ranking query gets
// 150 records (59).
#pragma once

#include <cstdint>
#include <string>

namespace testserver {

class TestServer;
struct DemoState;

// The demo players of the battle server.
inline constexpr int32_t DemoBattleHostA = 2101;  // hosts the first game
inline constexpr int32_t DemoBattleHostB = 2102;  // hosts the second game
inline constexpr int32_t DemoBattleMaster = 250;  // a game master's table chat
inline constexpr int32_t DemoSwitchValue = 15044;

struct DemoCrossServerState {
  // The envoy moved the connection: the next role request enters the lobby.
  bool Switched = false;
  // The lobby was entered on the moved connection; a later login is a
  // fresh one.
  bool InLobby = false;
  // The game the own character sits in (0 none) and its seat.
  int32_t Game = 0;
  int32_t Seat = 0;
};

// The event message (type 50) of a sub-code and its body.
std::string DemoCrossServerMessage(uint8_t sub, const std::string& body);
// The two open games (57), the players' records (56) and a 150-record
// ranking (59), as the lobby's entry and the ranking query send them.
std::string DemoGameList();
std::string DemoPlayerStats(int32_t ownId);
std::string DemoRanking(int count);

// The envoy's report, the role request after the switch and the lobby's
// requests (type 49 on the battle server); false for anything else.
bool DemoAnswerCrossServer(TestServer& server, const std::string& m, DemoState& state);

}  // namespace testserver
