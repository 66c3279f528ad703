#include "demo_board_games.h"
#include "demo_answers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "demo_board_dice.h"
#include "demo_events.h"
#include "demo_life.h"
#include "demo_org_party.h"
#include "demo_scene.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

int BgU8(const std::string& m, size_t at) { return at < m.size() ? static_cast<uint8_t>(m[at]) : -1; }

int32_t BgI32(const std::string& m, size_t at) {
  if (m.size() < at + 4) return -1;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(m[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

void BgLine(TestServer& server, const std::string& text) {
  if (server.OnLine) server.OnLine(text);
}

// 石磊 holds seat 1 and moves first; the player sits at seat 2.
constexpr int kShiSeat = 1, kOwnSeat = 2;
constexpr int kGoResignAfter = 5;

struct BoardGame {
  int Kind = 0;
  std::array<uint8_t, 19 * 19> Points{};
  int OwnMoves = 0, ShiMoves = 0;
  uint8_t Table = 1;
};
BoardGame Game;

// 石磊's stones in order: the next one still free is played.
constexpr std::array<std::array<int, 2>, 14> kGoScript{{{3, 3},
                                                        {15, 15},
                                                        {3, 15},
                                                        {15, 3},
                                                        {9, 9},
                                                        {2, 9},
                                                        {16, 9},
                                                        {9, 2},
                                                        {9, 16},
                                                        {5, 5},
                                                        {13, 13},
                                                        {5, 13},
                                                        {13, 5},
                                                        {10, 10}}};
constexpr std::array<std::array<int, 2>, 14> kFiveScript{{{9, 9},
                                                          {10, 10},
                                                          {8, 10},
                                                          {11, 8},
                                                          {7, 12},
                                                          {12, 12},
                                                          {6, 7},
                                                          {13, 6},
                                                          {5, 11},
                                                          {14, 13},
                                                          {4, 6},
                                                          {15, 9},
                                                          {3, 13},
                                                          {16, 5}}};

bool Free(int x, int y) { return x >= 0 && x < 19 && y >= 0 && y < 19 && Game.Points[y * 19 + x] == 0; }

bool Holds(int x, int y, uint8_t colour) {
  return x >= 0 && x < 19 && y >= 0 && y < 19 && Game.Points[y * 19 + x] == colour;
}

// Five or more stones of the colour in a line through (x, y).
bool FiveThrough(int x, int y, uint8_t colour) {
  constexpr std::array<std::array<int, 2>, 4> kLines{{{0, 1}, {1, -1}, {1, 0}, {1, 1}}};
  for (const auto& d : kLines) {
    int run = 1;
    for (int sign : {1, -1})
      for (int k = 1; Holds(x + sign * k * d[0], y + sign * k * d[1], colour); ++k) ++run;
    if (run >= 5) return true;
  }
  return false;
}

void ShiMoves(TestServer& server) {
  const auto& script = Game.Kind == 1 ? kGoScript : kFiveScript;
  for (const auto& p : script) {
    if (!Free(p[0], p[1])) continue;
    Game.Points[p[1] * 19 + p[0]] = 1;
    ++Game.ShiMoves;
    server.Send(184, B(Game.Kind == 1 ? 101 : 111) + B(kShiSeat) + B(1) + B(p[0]) + B(p[1]) + Le(2, 2));
    return;
  }
}

void StartGame(TestServer& server) {
  Game.Points = {};
  Game.OwnMoves = Game.ShiMoves = 0;
  server.Send(184, B(Game.Kind == 1 ? 100 : 110) + B(1) + Le(1200, 4) + Le(800, 4));
  ShiMoves(server);
}

bool AnswerGo(TestServer& server, const std::string& m) {
  const int sub = BgU8(m, 1);
  switch (sub) {
    case 80: {
      const int x = BgU8(m, 5), y = BgU8(m, 6);
      if (!Free(x, y)) {
        BgLine(server, "go move refused");
        return true;
      }
      Game.Points[y * 19 + x] = 2;
      ++Game.OwnMoves;
      BgLine(server, "go move " + std::to_string(x) + " " + std::to_string(y));
      server.Send(184, B(101) + B(kOwnSeat) + B(2) + B(x) + B(y) + Le(3, 2));
      if (Game.OwnMoves >= kGoResignAfter) {
        server.Send(184, B(104) + B(kShiSeat) + B(1));
        server.Send(184, B(105));
        BgLine(server, "go resign 石磊");
        return true;
      }
      ShiMoves(server);
      return true;
    }
    case 81:
      BgLine(server, "go pass");
      server.Send(184, B(103) + B(kOwnSeat));
      ShiMoves(server);
      return true;
    case 82: {
      const int kind = BgU8(m, 4), answer = BgU8(m, 5);
      BgLine(server, "go action " + std::to_string(kind) + " " + std::to_string(answer));
      if (kind == 1 || kind == 4) {
        server.Send(184, B(104) + B(kOwnSeat) + B(kind == 1 ? 1 : 4));
        server.Send(184, B(105));
      } else if ((kind == 2 || kind == 3) && answer == 0) {
        server.Send(184, B(104) + B(kShiSeat) + B(kind) + B(2));
      }
      return true;
    }
    case 83:
      BgLine(server, "go again " + std::to_string(BgU8(m, 3)));
      if (BgU8(m, 3) == 1) StartGame(server);
      return true;
    default:
      return false;
  }
}

bool AnswerFive(TestServer& server, const std::string& m) {
  const int sub = BgU8(m, 1);
  switch (sub) {
    case 110: {
      const int x = BgU8(m, 5), y = BgU8(m, 6);
      if (!Free(x, y)) {
        BgLine(server, "five move refused");
        return true;
      }
      Game.Points[y * 19 + x] = 2;
      ++Game.OwnMoves;
      BgLine(server, "five move " + std::to_string(x) + " " + std::to_string(y));
      server.Send(184, B(111) + B(kOwnSeat) + B(2) + B(x) + B(y) + Le(2, 2));
      // The stone that makes five ends the game: 石磊 waits for the claim
      // (113) instead of moving on.
      if (!FiveThrough(x, y, 2)) ShiMoves(server);
      return true;
    }
    case 111: {
      const int kind = BgU8(m, 4), answer = BgU8(m, 5);
      BgLine(server, "five action " + std::to_string(kind) + " " + std::to_string(answer));
      if (kind == 1 || kind == 3) {
        server.Send(184, B(113) + B(kOwnSeat) + B(kind) + B(0));
        server.Send(184, B(114));
      } else if (kind == 2 && answer == 0) {
        server.Send(184, B(113) + B(kShiSeat) + B(2) + B(2));
      }
      return true;
    }
    case 112:
      BgLine(server, "five again " + std::to_string(BgU8(m, 3)));
      if (BgU8(m, 3) == 1) StartGame(server);
      return true;
    case 113:
      // The stone itself came with its move; the claim is the server's to judge.
      BgLine(server, "five in a row " + std::to_string(BgU8(m, 5)) + " " + std::to_string(BgU8(m, 6)) + " direction " +
                         std::to_string(BgU8(m, 7)));
      server.Send(184, B(112) + B(kOwnSeat));
      return true;
    default:
      return false;
  }
}

// ---- dice ----

// The demo's dice are fixed: a cycle of throws, so that two runs agree.
constexpr std::array<std::array<int, 3>, 6> kThrows{{{2, 3, 5}, {6, 6, 1}, {4, 4, 4}, {1, 2, 2}, {5, 6, 3}, {3, 1, 6}}};
int NextThrow = 0;
int TeamRound = 0;
int32_t TeamStake = 0;

// Places 0..15 the totals 3..18, 16..21 a triple of 1..6, 22 small (4..10),
// 23 odd, 24 big (11..17), 25 even; no triple wins small, big, odd or even.
bool PlaceWins(int area, const std::array<int, 3>& d) {
  const int total = d[0] + d[1] + d[2];
  const bool triple = d[0] == d[1] && d[1] == d[2];
  if (area < 16) return total == area + 3;
  if (area < 22) return triple && d[0] == area - 15;
  if (triple) return false;
  switch (area) {
    case 22: return total >= 4 && total <= 10;
    case 23: return total % 2 == 1;
    case 24: return total >= 11 && total <= 17;
    default: return total % 2 == 0;
  }
}

constexpr int kOdds[26] = {200, 60, 30, 20, 12, 8, 7, 7, 7, 7, 8, 12, 20, 30, 60, 200, 200, 200, 200, 200, 200, 200, 1, 1, 1, 1};

void HouseBets(TestServer& server, const std::string& m, uint32_t money, int64_t& moneyDelta) {
  std::string line = "dice bets";
  int64_t total = 0, won = 0;
  std::string refusal;
  const std::array<int, 3> d = kThrows[static_cast<size_t>(NextThrow++ % 6)];
  for (size_t at = 1; at + 3 <= m.size(); at += 3) {
    const int area = BgU8(m, at);
    const int amount = BgU8(m, at + 1) | (BgU8(m, at + 2) << 8);
    line += " " + std::to_string(area) + ":" + std::to_string(amount);
    if (area >= 26) refusal = "no place " + std::to_string(area);
    if (amount < 1 || amount > 10000) refusal = "a bet above 10000";
    total += amount;
    if (area < 26 && PlaceWins(area, d)) won += static_cast<int64_t>(amount) * (kOdds[area] + 1);
  }
  if (total > money) refusal = "more than the money";
  BgLine(server, line + " total " + std::to_string(total));
  if (!refusal.empty()) {
    // Nothing is taken: the money stays as it was.
    BgLine(server, "dice bets refused: " + refusal);
    server.Send(155, B(d[0]) + B(d[1]) + B(d[2]) + Le(money, 4));
    return;
  }
  moneyDelta += won - total;
  const auto after = static_cast<uint32_t>(static_cast<int64_t>(money) + won - total);
  BgLine(server, "dice throw " + std::to_string(d[0]) + " " + std::to_string(d[1]) + " " + std::to_string(d[2]) +
                     " money " + std::to_string(after));
  server.Send(155, B(d[0]) + B(d[1]) + B(d[2]) + Le(after, 4));
}

bool HouseOpen = false;

void OpenTeamTable(TestServer& server) {
  // The group: the own party 演武队 (formed again when it was disbanded),
  // with 柳青 and 石磊 at the table. Off the village, where they stroll, they
  // come into view beside the dice keeper (or the map's middle) first: the
  // client's group takes in only members that stand on its map, and a
  // member outside it could confirm no stake.
  server.Send(42, DemoPartyFormedPayload());
  const uint16_t map = server.SceneMap();
  if (map != DemoSceneMap) {
    const DemoSpot keeper = DemoSpotBelow("骰子庄家");
    const bool atKeeper = map == keeper.Map;
    const uint16_t x = atKeeper ? keeper.X : DemoX, y = atKeeper ? keeper.Y : DemoY;
    server.Send(2, DemoShownCharacter(DemoWalkerA, map, static_cast<uint16_t>(x - 48), y, "柳青") +
                       DemoShownCharacter(DemoWalkerB, map, static_cast<uint16_t>(x + 48), y, "石磊"));
  }
  for (int32_t id : {DemoWalkerA, DemoWalkerB}) server.Send(47, DemoPartyJoinPayload(id));
  server.Send(154, B(3));
  TeamStake = 0;
  BgLine(server, "team dice open");
}

void TeamThrow(TestServer& server, int32_t id) {
  const std::array<int, 3> d = kThrows[static_cast<size_t>(NextThrow++ % 6)];
  server.Send(171, B(3) + Le(static_cast<uint32_t>(id), 4) + B(d[0]) + B(d[1]));
}

bool AnswerTeam(TestServer& server, const std::string& m, uint32_t money, int64_t& moneyDelta) {
  const int sub = BgU8(m, 1);
  switch (sub) {
    case 1:
    case 5: {
      const int32_t stake = BgI32(m, 2);
      BgLine(server, "team dice stake " + std::to_string(stake));
      if (stake < 1 || static_cast<uint32_t>(stake) > money) {
        BgLine(server, "team dice stake refused");
        return true;
      }
      TeamStake = stake;
      if (sub == 5) {
        server.Send(171, B(10) + B(1) + Le(static_cast<uint32_t>(stake), 4));
        return true;
      }
      server.Send(171, B(4) + Le(static_cast<uint32_t>(stake), 4));
      for (int32_t id : {DemoWalkerA, DemoWalkerB}) server.Send(171, B(1) + Le(static_cast<uint32_t>(id), 4));
      return true;
    }
    case 2:
      server.Send(171, B(1) + Le(static_cast<uint32_t>(DemoOwnId), 4));
      return true;
    case 3: {
      BgLine(server, "team dice throw");
      TeamThrow(server, DemoOwnId);
      return true;
    }
    case 4: {
      // The walkers throw in turn; the own throw decides by the round.
      TeamThrow(server, DemoWalkerA);
      TeamThrow(server, DemoWalkerB);
      const bool win = ++TeamRound % 2 == 1;
      const int64_t change = win ? 2 * static_cast<int64_t>(TeamStake) : -static_cast<int64_t>(TeamStake);
      moneyDelta += change;
      const auto after = static_cast<uint32_t>(std::max<int64_t>(0, static_cast<int64_t>(money) + change));
      server.Send(171, B(5) + Le(after, 4));
      server.Send(171, B(9));
      BgLine(server, std::string("team dice ") + (win ? "won" : "lost") + " money " + std::to_string(after));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

std::string DemoBoardHallTables(int kind) {
  if (kind != 1 && kind != 4) return std::string();
  const std::string message = kind == 1 ? "围棋会友" : "五子连珠";
  // Table 1, public, time (Go minutes, five seconds a move), game coins, the
  // stake, the message and the two seats.
  return B(1) + B(2) + B(kind == 1 ? 10 : 30) + B(1) + Le(500, 4) + B(static_cast<int>(message.size())) +
         message + Le(static_cast<uint32_t>(DemoWalkerB), 4) + Le(0, 4);
}

bool DemoHouseDiceOpen() { return HouseOpen; }

void DemoOpenBoardGame(TestServer& server, int kind) {
  if (kind != 1 && kind != 4) return;
  Game.Kind = kind;
  StartGame(server);
}

bool DemoAnswerBoardsAndDice(TestServer& server, const std::string& m, uint32_t money, int64_t& moneyDelta) {
  if (m.size() < 2) return false;
  const int type = static_cast<uint8_t>(m[0]);
  if (type == 107) {
    const std::string answer = DemoEventAnswer(m);
    if (answer.size() >= 4 && BgI32(answer, 0) == databuilder::kDemoTeamDiceEvent) OpenTeamTable(server);
    return false;
  }
  if (type == 152 && Game.Kind == 1 && AnswerGo(server, m)) return true;
  if (type == 152 && Game.Kind == 4 && AnswerFive(server, m)) return true;
  if (type == 125) {
    const int kind = BgU8(m, 1);
    HouseOpen = kind == 1;
    if (kind == 1) {
      server.Send(154, B(1));
      BgLine(server, "house dice open");
    } else if (kind == 2) {
      OpenTeamTable(server);
    } else {
      BgLine(server, "dice leave");
    }
    return true;
  }
  if (type == 126) {
    HouseBets(server, m, money, moneyDelta);
    return true;
  }
  if (type == 135) return AnswerTeam(server, m, money, moneyDelta);
  return false;
}

DemoAnswerSet DemoBoardGamesRows() {
  DemoAnswerSet set{"demo_board_games.cpp", {}};
  const auto boardsAndDice = +[](DemoCall& c) {
    return DemoAnswerBoardsAndDice(c.server, c.Message(), c.Money(), c.state.Shop.MoneyDelta);
  };
  set.AddTypes("boards and dice", {107, 125, 126, 135}, DemoWhen::InGame, boardsAndDice);
  // The go board's and the five-in-a-row board's requests.
  set.Add("boards and dice", 152, 80, 83, DemoWhen::InGame, boardsAndDice);
  set.Add("boards and dice", 152, 110, 113, DemoWhen::InGame, boardsAndDice);
  return set;
}

}  // namespace testserver
