/*
 * Plays the server's side of a scripted mahjong game and reports its requests through OnLine.
 * DemoAnswerMahjong filters message type 152: lobby requests are answered there, moves at the
 * table go to AnswerMahjong, and DemoMahjongTableRows registers the same entry point for both. No
 * hand, turn or score is kept between calls, so every reply is built from constants and the
 * request's own bytes.
 */
#include "demo_mahjong_table.h"
#include "demo_answers.h"

#include <cstdio>

#include "demo_life.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

// The name is preceded by its length in bytes, not characters.
std::string MjPlayerInfo(int32_t id, const std::string& name, int figure) {
  return Le(static_cast<uint32_t>(id), 4) + B(static_cast<int>(name.size())) + name + B(0) + B(1) +
         B(figure) + std::string(6, '\0');
}

void MjLine(TestServer& server, const std::string& text) {
  if (server.OnLine) server.OnLine(text);
}

void MjTable(TestServer& server, int sub, const std::string& data) { server.Send(184, B(sub) + data); }

// The hidden hands the others show at the end: thirteen tiles each.
std::string Revealed(int seat) {
  std::string tiles;
  // Each seat shows its own group of ten: seat 2 gets 11 to 19, then i = 9 wraps to 11 and the
  // hand ends at 14.
  for (int i = 0; i < 13; ++i) tiles += B(10 * (seat - 1) + 1 + i % 9);
  return B(0) + B(13) + tiles;
}

bool AnswerMahjong(TestServer& server, const std::string& m) {
  const int sub = static_cast<uint8_t>(m[1]);
  std::string bytes;
  for (size_t i = 2; i < m.size(); ++i) bytes += " " + std::to_string(static_cast<uint8_t>(m[i]));
  MjLine(server, "mahjong sub=" + std::to_string(sub) + bytes);
  // The moves' own data starts after four leading bytes; a shorter message gives empty data, which
  // the size checks below turn away.
  const std::string data = m.size() > 4 ? m.substr(4) : std::string();
  if (sub == 44 && data.size() >= 2) {
    // The player wins with what it counted: its points and patterns.
    const uint8_t points = static_cast<uint8_t>(data[0]);
    const size_t n = static_cast<uint8_t>(data[1]);
    // Both lengths come from the client, so each is checked before the bytes behind it are read.
    // With n = 2, data[4] holds the second length and five bytes must be there.
    if (data.size() < 3 + n) return true;
    const size_t m2 = static_cast<uint8_t>(data[2 + n]);
    if (data.size() < 3 + n + m2) return true;
    const std::string ids = data.substr(3 + n + m2);
    std::string result = B(4) + B(points) + B(static_cast<int>(ids.size())) + ids;
    for (int seat = 1; seat <= 3; ++seat) result += Revealed(seat);
    // The winner's hand comes last, after seats 1 to 3, and is the dealt fourteen tiles again,
    // whatever was played since.
    result += B(0) + B(14);
    for (const uint8_t t : kDemoMahjongDeal) result += B(t);
    MjTable(server, 54, result);
    std::string scores;
    // The changes cancel out: three players end at 59990 and the last, the winner, at 60030.
    for (const int s : {-10, -10, -10, 30}) scores += Le(static_cast<uint32_t>(60000 + s), 4);
    MjTable(server, 64, scores);
    return true;
  }
  if (sub == 51 && data.size() >= 2 && static_cast<uint8_t>(data[1]) == 3) {
    MjTable(server, 62, B(3));
    return true;
  }
  // Other moves are only printed, yet count as answered.
  return true;
}

}  // namespace

bool DemoAnswerMahjong(TestServer& server, const std::string& m, int32_t ownId) {
  if (m.size() < 2 || static_cast<uint8_t>(m[0]) != 152) return false;
  const int sub = static_cast<uint8_t>(m[1]);
  const int kind = m.size() > 2 ? static_cast<uint8_t>(m[2]) : 0;
  // Tested before the kind filter, because here the third byte is the number to print and need not
  // be 3.
  if (sub == 190) {
    MjLine(server, "table end " + std::to_string(kind));
    return true;
  }
  if (sub >= 41 && sub <= 53 && kind == 3) return AnswerMahjong(server, m);
  if (kind != 3) return false;
  if (sub == 22 && m.size() > 3 && m[3] != 0) {
    // The three players' records go out before the table messages that name them by id alone.
    server.Send(64, MjPlayerInfo(DemoWalkerA, "柳青", 2) + MjPlayerInfo(DemoWalkerB, "石磊", 3) +
                        MjPlayerInfo(DemoMahjongPlayer, "白鹤", 130));
    // Table 1: playing, 10 seconds a move, three of four seats taken.
    const std::string message = "三缺一";
    // The fourth id is 0, the free seat.
    MjTable(server, 32, B(kDemoMahjongTable) + B(2) + B(10) + B(static_cast<int>(message.size())) + message +
                          Le(DemoWalkerA, 4) + Le(DemoWalkerB, 4) + Le(DemoMahjongPlayer, 4) + Le(0, 4));
    MjTable(server, 41, B(3) + Le(DemoWalkerA, 4) + Le(DemoWalkerB, 4) + Le(DemoMahjongPlayer, 4));
    return true;
  }
  if (sub == 26 && m.size() > 3 && static_cast<uint8_t>(m[3]) == kDemoMahjongTable) {
    MjTable(server, 36, B(1));
    MjTable(server, 37, B(3) + B(kDemoMahjongTable) + Le(static_cast<uint32_t>(ownId), 4));
    MjTable(server, 39, B(3) + B(kDemoMahjongTable));
    MjLine(server, "lobby sit table " + std::to_string(kDemoMahjongTable));
    // The dice, then the player deals as the dealer of the east round.
    MjTable(server, 51, B(3) + B(4) + B(6));
    // The player's own id leads the deal as dealer; four equal scores of 60100 and the fourteen
    // tiles follow.
    std::string deal = Le(static_cast<uint32_t>(ownId), 4) + B(1) + Le(0, 4);
    for (int s = 0; s < 4; ++s) deal += Le(60000 + 100, 4);
    for (const uint8_t t : kDemoMahjongDeal) deal += B(t);
    MjTable(server, 52, deal);
    return true;
  }
  return false;
}

DemoAnswerSet DemoMahjongTableRows() {
  DemoAnswerSet set{"demo_mahjong_table.cpp", {}};
  const auto mahjong = +[](DemoCall& c) {
    return DemoAnswerMahjong(c.server, c.Message(), c.OwnId());
  };
  // The hall and the seat, the table's moves and its end.
  set.AddSubs("mahjong", 152, {22, 26, 190}, DemoWhen::InGame, mahjong);
  // The range matches the one tested in DemoAnswerMahjong, which still returns false for another
  // kind.
  set.Add("mahjong", 152, 41, 53, DemoWhen::InGame, mahjong);
  return set;
}

}  // namespace testserver
