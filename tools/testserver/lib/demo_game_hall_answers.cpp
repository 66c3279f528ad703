/*
 * Plays the other side of the game hall and the two lotteries with canned messages, the demo's two
 * walkers standing in as partners. DemoAnswerGameHall checks the length and routes 152 to
 * AnswerLobby and 162 to AnswerWords, while 132 is answered on the spot. Tables and words are
 * built anew for a request; what lasts is the chess or board game opened at table 1, kept in
 * DemoState. True means the request is taken, even where no message goes out; false leaves it to
 * others.
 */
#include "demo_game_hall_answers.h"
#include "demo_answers.h"
#include "wire_bytes.h"

#include <cstdint>

#include "demo_board_games.h"
#include "demo_chess.h"
#include "demo_life.h"
#include "demo_scene.h"
#include "script.h"
#include "test_server.h"

namespace testserver {

namespace {

// A record of kinds 1, 2, 4: table, status, time, chips, stake, message, two seats.
std::string HallTable(int table, int host, int guest, const std::string& message) {
  // The length byte counts bytes, not characters, so a message has to stay below 256 bytes or the
  // fields after it shift.
  return B(table) + B(2) + B(10) + B(1) + Le(1000, 4) + B(static_cast<int>(message.size())) + message + Le(host, 4) +
         Le(guest, 4);
}

// The players' records (type 64): name, no second name, profession, figure
// (a portrait of the lobby), faction, organisation, party.
std::string PlayerInfo(int32_t id, const std::string& name, int figure) {
  return Le(static_cast<uint32_t>(id), 4) + B(static_cast<int>(name.size())) + name + B(0) + B(1) + B(figure) + Le(0, 2) +
         Le(0, 2) + Le(0, 2);
}

void Lottery(TestServer& server, int sub, const std::string& data) { server.Send(151, B(sub) + data); }

bool AnswerLobby(TestServer& server, DemoState& state, const std::string& m) {
  const int sub = static_cast<uint8_t>(m[1]);
  // Bytes that are absent read as 0, so a short request still reaches its case. The m[1] read
  // above relies on the caller having checked for two bytes.
  const int kind = m.size() > 2 ? static_cast<uint8_t>(m[2]) : 0;
  const int table = m.size() > 3 ? static_cast<uint8_t>(m[3]) : 0;
  switch (sub) {
    case 22: {
      if (table == 0) return true;  // left the hall
      server.Send(64, PlayerInfo(DemoWalkerA, "柳青", 2) + PlayerInfo(DemoWalkerB, "石磊", 3));
      std::string tables;
      if (kind == 2 && table == 1)
        tables = HallTable(1, DemoWalkerA, 0, "欢迎来下一盘") + HallTable(2, DemoWalkerB, 0, "以棋会友");
      // Appended to the chess tables built above, so for kind 2 one message 32 carries both sets.
      if (table == 1) tables += DemoBoardHallTables(kind);
      server.Send(184, B(32) + tables);
      server.Send(184, B(41) + B(kind) + Le(DemoWalkerA, 4) + Le(DemoWalkerB, 4));
      return true;
    }
    case 25: {
      // Byte 10 is the time and the text starts at 11. A request of exactly 11 bytes passes, since
      // substr at the very end gives an empty text; a shorter one is taken without an answer.
      if (m.size() < 11) return true;
      const int time = static_cast<uint8_t>(m[10]);
      const std::string message = m.substr(11, 100);
      std::string record = B(table) + B(2) + B(time);
      // The record's middle depends on the kind: kind 3 has nothing between time and message,
      // kinds 5 and 6 have two single bytes, and the others have one byte and a four-byte number.
      if (kind != 3) record += B(1) + (kind == 5 || kind == 6 ? B(1) : Le(0, 4));
      record += B(static_cast<int>(message.size())) + message + Le(DemoOwnId, 4);
      server.Send(184, B(35) + B(1) + B(kind) + record);
      server.Send(184, B(37) + B(kind) + B(table) + Le(DemoWalkerB, 4));
      Line(server, "lobby open table " + std::to_string(table));
      return true;
    }
    case 26:
      server.Send(184, B(36) + B(1));
      server.Send(184, B(37) + B(kind) + B(table) + Le(DemoOwnId, 4));
      server.Send(184, B(39) + B(kind) + B(table));
      Line(server, "lobby sit table " + std::to_string(table));
      // The game opens only after 36, 37 and 39 have gone out, so the client has been told of the
      // seat and the start before any game message arrives.
      if (kind == 2 && table == 1) DemoOpenChessGame(server, state.Chess);
      if (table == 1) DemoOpenBoardGame(server, state.BoardGame, kind);
      return true;
    case 27:
      server.Send(184, B(39) + B(kind) + B(table));
      return true;
    case 28:
      server.Send(184, B(40) + B(kind) + B(table));
      return true;
    case 24:
      server.Send(184, B(38) + B(kind) + B(table) + Le(DemoOwnId, 4));
      return true;
    default:
      return false;
  }
}

// Every word 1..14 once, three more of 福 and 禄, a few weapon words.
void SendWordList(TestServer& server) {
  std::string words;
  // A record is three bytes, the word and a two-byte count: word 1 goes out with count 4, word 3
  // with count 1. With the two records added below, the list has 16 records, 48 bytes.
  for (int w = 1; w <= 14; ++w) words += B(w) + Le(w <= 2 ? 4 : 1, 2);
  words += B(15) + Le(2, 2) + B(21) + Le(1, 2);
  Lottery(server, 11, words);
}

bool AnswerWords(TestServer& server, const std::string& m) {
  const int sub = static_cast<uint8_t>(m[1]);
  switch (sub) {
    case 1:
      SendWordList(server);
      return true;
    case 2: {
      Lottery(server, 14, B(1));
      // A neighbour would like to trade words: 石磊, who strolls in the
      // village, comes into view beside the lottery seller first, or the
      // client takes no proposal of someone not on its map.
      const uint16_t map = server.SceneMap();
      if (map != DemoSceneMap) {
        // On the seller's own map he appears 48 pixels east of the seller; on any other map the
        // village start's coordinates are used, with the same offset.
        const DemoSpot seller = DemoSpotBelow("彩票商");
        const bool atSeller = map == seller.Map;
        server.Send(2, DemoShownCharacter(DemoWalkerB, map, static_cast<uint16_t>((atSeller ? seller.X : DemoX) + 48),
                                          atSeller ? seller.Y : DemoY, "石磊"));
      }
      Lottery(server, 15, Le(DemoWalkerB, 4));
      return true;
    }
    case 5:
      // Only a 1 in byte 6 accepts the proposal and brings the offer. The size check comes first
      // to keep that read in bounds, and any other reply is taken silently.
      if (m.size() >= 7 && static_cast<uint8_t>(m[6]) == 1) {
        Lottery(server, 17, B(3) + Le(2, 2) + B(16) + Le(1, 2));
        Lottery(server, 22, Le(500, 4));
      }
      return true;
    case 7:
      // Both sides confirm in one go, the own character first, so the trade never waits for the
      // partner.
      Lottery(server, 20, Le(DemoOwnId, 4));
      Lottery(server, 20, Le(DemoWalkerB, 4));
      return true;
    case 8:
      Lottery(server, 18, "");
      Lottery(server, 19, B(1));
      return true;
    case 9:
      Lottery(server, 19, B(0));
      return true;
    case 3:
    case 6:
    case 11:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool DemoAnswerGameHall(TestServer& server, const std::string& m) {
  return DemoAnswerGameHall(server, DemoStateOf(server), m);
}

bool DemoAnswerGameHall(TestServer& server, DemoState& state, const std::string& m) {
  if (m.empty()) return false;
  const int type = static_cast<uint8_t>(m[0]);
  // All three numbers must be present; a shorter 132 matches nothing below and ends in false.
  if (type == 132 && m.size() >= 4) {
    Line(server, "number lottery " + std::to_string(static_cast<uint8_t>(m[1])) + " " +
                     std::to_string(static_cast<uint8_t>(m[2])) + " " + std::to_string(static_cast<uint8_t>(m[3])));
    // The ticket comes with a lottery ball (a 寿), and the words held are
    // shown for exchange.
    Lottery(server, 12, B(1) + B(3));
    SendWordList(server);
    return true;
  }
  if (type == 152 && m.size() >= 2) return AnswerLobby(server, state, m);
  if (type == 162 && m.size() >= 2) return AnswerWords(server, m);
  return false;
}

DemoAnswerSet DemoGameHallAnswersRows() {
  DemoAnswerSet set{"demo_game_hall_answers.cpp", {}};
  const auto gameHall = +[](DemoCall& c) {
    return DemoAnswerGameHall(c.server, c.state, c.Message());
  };
  // Types 132 and 162 are claimed whole, but 152 only for sub-codes 22 to 28, because that type is
  // shared: the sky lantern, for one, is 152/1.
  set.AddTypes("game hall", {132, 162}, DemoWhen::InGame, gameHall);
  // The lobby: hall, tables, seats.
  set.Add("game hall", 152, 22, 28, DemoWhen::InGame, gameHall);
  return set;
}

}  // namespace testserver
