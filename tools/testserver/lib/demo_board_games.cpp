/*
 * Runs the scripted opponent and the fixed dice behind the demo's board and dice tables. Requests
 * enter DemoAnswerBoardsAndDice, which sorts them by type byte and, for type 152, by the kind of
 * the game now open, and hands them to AnswerGo, AnswerFive, HouseBets or AnswerTeam. Board
 * replies go out as message 184, house dice as 154 and 155, the team table mostly as 171. The game
 * and dice state live with the caller, so a board game must be opened through DemoOpenBoardGame
 * before its moves are taken. Dice results reach the character's money only through moneyDelta.
 */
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
#include "request_layouts.h"
#include "script.h"
#include "test_server.h"
#include "wire_bytes.h"

namespace testserver {

namespace {

int BgU8(const std::string& m, size_t at) { return at < m.size() ? static_cast<uint8_t>(m[at]) : -1; }

// Reads four bytes, lowest first: E8 03 00 00 gives 1000. A short message gives -1, and so does FF
// FF FF FF, so a caller that must tell them apart checks the size itself, as the type 107 branch
// does.
int32_t BgI32(const std::string& m, size_t at) {
  if (m.size() < at + 4) return -1;
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(m[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

// A one-byte or four-byte field of the request by its layout's name; -1
// when the request does not fit its layout.
int BgField(const DecodedRequest& d, const char* name) { return static_cast<int>(DecodedNumber(d, name, -1)); }

void BgLine(TestServer& server, const std::string& text) {
  if (server.OnLine) server.OnLine(text);
}

// 石磊 holds seat 1 and moves first; the player sits at seat 2.
constexpr int kShiSeat = 1, kOwnSeat = 2;
constexpr int kGoResignAfter = 5;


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

// Points is stored row by row, so (x, y) sits at y * 19 + x; (3, 15) is 288. The bounds come
// first, which also turns away the -1 that BgField gives for a request that does not decode.
bool Free(const DemoBoardGame& game, int x, int y) {
  return x >= 0 && x < 19 && y >= 0 && y < 19 && game.Points[y * 19 + x] == 0;
}

bool Holds(const DemoBoardGame& game, int x, int y, uint8_t colour) {
  return x >= 0 && x < 19 && y >= 0 && y < 19 && game.Points[y * 19 + x] == colour;
}

// Five or more stones of the colour in a line through (x, y).
bool FiveThrough(const DemoBoardGame& game, int x, int y, uint8_t colour) {
  constexpr std::array<std::array<int, 2>, 4> kLines{{{0, 1}, {1, -1}, {1, 0}, {1, 1}}};
  for (const auto& d : kLines) {
    // The stone at (x, y) is counted without being looked up. With own stones at x = 7, 8, 10 and
    // 11 and the new one at 9, the run is 1 + 2 + 2 = 5.
    int run = 1;
    for (int sign : {1, -1})
      for (int k = 1; Holds(game, x + sign * k * d[0], y + sign * k * d[1], colour); ++k) ++run;
    if (run >= 5) return true;
  }
  return false;
}

// Scans the kind's list from its start on every call and plays the first free point, so no index
// is kept and points the player took are skipped: with (15, 15) taken in Go, the stone after (3,
// 3) goes to (3, 15). The list is not weighed against the position. When all 14 points are taken,
// nothing is placed or sent.
void ShiMoves(TestServer& server, DemoBoardGame& game) {
  const auto& script = game.Kind == 1 ? kGoScript : kFiveScript;
  for (const auto& p : script) {
    if (!Free(game, p[0], p[1])) continue;
    game.Points[p[1] * 19 + p[0]] = 1;
    ++game.ShiMoves;
    server.Send(184, B(game.Kind == 1 ? 101 : 111) + B(kShiSeat) + B(1) + B(p[0]) + B(p[1]) + Le(2, 2));
    return;
  }
}

// Clears the board and both counters before the opening stone, since ShiMoves picks by free
// points; the first entry of the list is therefore his first move in each game. Kind must be set
// already, as it chooses between codes 100 and 110.
void StartGame(TestServer& server, DemoBoardGame& game) {
  game.Points = {};
  game.OwnMoves = game.ShiMoves = 0;
  server.Send(184, B(game.Kind == 1 ? 100 : 110) + B(1) + Le(1200, 4) + Le(800, 4));
  ShiMoves(server, game);
}

bool AnswerGo(TestServer& server, DemoBoardGame& game, const std::string& m, const DecodedRequest& d) {
  const int sub = BgU8(m, 1);
  switch (sub) {
    case 80: {
      const int x = BgField(d, "v"), y = BgField(d, "u");
      if (!Free(game, x, y)) {
        BgLine(server, "go move refused");
        return true;
      }
      game.Points[y * 19 + x] = 2;
      ++game.OwnMoves;
      BgLine(server, "go move " + std::to_string(x) + " " + std::to_string(y));
      server.Send(184, B(101) + B(kOwnSeat) + B(2) + B(x) + B(y) + Le(3, 2));
      if (game.OwnMoves >= kGoResignAfter) {
        server.Send(184, B(104) + B(kShiSeat) + B(1));
        server.Send(184, B(105));
        BgLine(server, "go resign 石磊");
        return true;
      }
      ShiMoves(server, game);
      return true;
    }
    case 81:
      BgLine(server, "go pass");
      server.Send(184, B(103) + B(kOwnSeat));
      ShiMoves(server, game);
      return true;
    case 82: {
      const int kind = BgField(d, "c"), answer = BgField(d, "d");
      BgLine(server, "go action " + std::to_string(kind) + " " + std::to_string(answer));
      // Kinds 1 and 4 end the game at once: the action is sent back for the player's seat, then
      // 105 follows. Kinds 2 and 3 with answer 0 are requests that seat 1 turns down with a 2.
      // Other combinations are printed and get no reply.
      if (kind == 1 || kind == 4) {
        server.Send(184, B(104) + B(kOwnSeat) + B(kind == 1 ? 1 : 4));
        server.Send(184, B(105));
      } else if ((kind == 2 || kind == 3) && answer == 0) {
        server.Send(184, B(104) + B(kShiSeat) + B(kind) + B(2));
      }
      return true;
    }
    case 83:
      BgLine(server, "go again " + std::to_string(BgField(d, "answer")));
      if (BgField(d, "answer") == 1) StartGame(server, game);
      return true;
    default:
      return false;
  }
}

// Built like AnswerGo with its own codes, but no count of stones ends the game: 石磊 stops answering
// once the player's stone makes five.
bool AnswerFive(TestServer& server, DemoBoardGame& game, const std::string& m, const DecodedRequest& d) {
  const int sub = BgU8(m, 1);
  switch (sub) {
    case 110: {
      const int x = BgField(d, "v"), y = BgField(d, "u");
      if (!Free(game, x, y)) {
        BgLine(server, "five move refused");
        return true;
      }
      game.Points[y * 19 + x] = 2;
      ++game.OwnMoves;
      BgLine(server, "five move " + std::to_string(x) + " " + std::to_string(y));
      server.Send(184, B(111) + B(kOwnSeat) + B(2) + B(x) + B(y) + Le(2, 2));
      // The stone that makes five ends the game: 石磊 waits for the claim
      // (113) instead of moving on.
      if (!FiveThrough(game, x, y, 2)) ShiMoves(server, game);
      return true;
    }
    case 111: {
      const int kind = BgField(d, "c"), answer = BgField(d, "d");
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
      BgLine(server, "five again " + std::to_string(BgField(d, "answer")));
      if (BgField(d, "answer") == 1) StartGame(server, game);
      return true;
    case 113:
      // The stone itself came with its move; the claim is the server's to judge.
      BgLine(server, "five in a row " + std::to_string(BgField(d, "w")) + " " + std::to_string(BgField(d, "v")) +
                         " direction " + std::to_string(BgField(d, "u")));
      server.Send(184, B(112) + B(kOwnSeat));
      return true;
    default:
      return false;
  }
}

// ---- dice ----

// The demo's dice are fixed: a cycle of throws, so that two runs agree.
constexpr std::array<std::array<int, 3>, 6> kThrows{{{2, 3, 5}, {6, 6, 1}, {4, 4, 4}, {1, 2, 2}, {5, 6, 3}, {3, 1, 6}}};

// Places 0..15 the totals 3..18, 16..21 a triple of 1..6, 22 small (4..10),
// 23 odd, 24 big (11..17), 25 even; no triple wins small, big, odd or even.
bool PlaceWins(int area, const std::array<int, 3>& d) {
  // Places 0 and 15 are the totals 3 and 18, which only triples reach. For 4 4 4 the total is 12:
  // place 9 wins, place 19 wins because 19 - 15 = 4, and places 22 to 25 lose.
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

// Indexed by place, so its order must follow PlaceWins. The figure is the profit per coin staked;
// the stake comes back on top, hence the + 1 where it is used.
constexpr int kOdds[26] = {200, 60, 30, 20, 12, 8, 7, 7, 7, 7, 8, 12, 20, 30, 60, 200, 200, 200, 200, 200, 200, 200, 1, 1, 1, 1};

// Reads the bets as three-byte records from byte 1: place, then the amount with its low byte
// first; a leftover of one or two bytes is ignored. All records are summed before anything is
// decided, so one bad bet refuses the whole set. Example with the throw 2 3 5 and 100 on place 7:
// the total 10 wins at 7 to 1, won is 800, and moneyDelta rises by 700.
void HouseBets(TestServer& server, DemoDiceState& dice, const std::string& m, uint32_t money, int64_t& moneyDelta) {
  std::string line = "dice bets";
  int64_t total = 0, won = 0;
  std::string refusal;
  // Taken before the bets are checked, so a refused set also uses up a throw. The counter is
  // shared with the team table.
  const std::array<int, 3> d = kThrows[static_cast<size_t>(dice.NextThrow++ % 6)];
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
  // The sum cannot fall below 0 here: total is at most money once the refusal above has been
  // passed.
  const auto after = static_cast<uint32_t>(static_cast<int64_t>(money) + won - total);
  BgLine(server, "dice throw " + std::to_string(d[0]) + " " + std::to_string(d[1]) + " " + std::to_string(d[2]) +
                     " money " + std::to_string(after));
  server.Send(155, B(d[0]) + B(d[1]) + B(d[2]) + Le(after, 4));
}

void OpenTeamTable(TestServer& server, DemoDiceState& dice) {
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
  // A throw before a new stake then moves no money. TeamRound is not reset, so the alternation of
  // wins runs on from one table to the next.
  dice.TeamStake = 0;
  BgLine(server, "team dice open");
}

// Takes one entry of the shared cycle but sends just its first two dice; the third is unused here.
void TeamThrow(TestServer& server, DemoDiceState& dice, int32_t id) {
  const std::array<int, 3> d = kThrows[static_cast<size_t>(dice.NextThrow++ % 6)];
  server.Send(171, B(3) + Le(static_cast<uint32_t>(id), 4) + B(d[0]) + B(d[1]));
}

bool AnswerTeam(TestServer& server, DemoDiceState& dice, const std::string& m, const DecodedRequest& d, uint32_t money,
                int64_t& moneyDelta) {
  const int sub = BgU8(m, 1);
  switch (sub) {
    case 1:
    case 5: {
      const int32_t stake = BgField(d, "value");
      BgLine(server, "team dice stake " + std::to_string(stake));
      // A request that does not decode gives -1 and is refused here too; the cast is then only
      // made on positive values.
      if (stake < 1 || static_cast<uint32_t>(stake) > money) {
        BgLine(server, "team dice stake refused");
        return true;
      }
      dice.TeamStake = stake;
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
      TeamThrow(server, dice, DemoOwnId);
      return true;
    }
    case 4: {
      // The walkers throw in turn; the own throw decides by the round.
      TeamThrow(server, dice, DemoWalkerA);
      TeamThrow(server, dice, DemoWalkerB);
      // The round decides, not the dice just sent: odd rounds win, even ones lose. A win pays
      // twice the stake, a loss costs it once. With 1000 and a stake of 100, round 1 shows 1200
      // and, from there, round 2 shows 1100.
      const bool win = ++dice.TeamRound % 2 == 1;
      const int64_t change = win ? 2 * static_cast<int64_t>(dice.TeamStake) : -static_cast<int64_t>(dice.TeamStake);
      moneyDelta += change;
      // The stake was checked against the money when it was set; the floor at 0 keeps the unsigned
      // cast from wrapping if the money has shrunk since.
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

void DemoOpenBoardGame(TestServer& server, DemoBoardGame& game, int kind) {
  if (kind != 1 && kind != 4) return;
  // Set first: StartGame and ShiMoves choose codes and script by it, and the dispatcher takes 152
  // requests for this game only while it holds.
  game.Kind = kind;
  StartGame(server, game);
}

void DemoOpenBoardGame(TestServer& server, int kind) { DemoOpenBoardGame(server, DemoStateOf(server).BoardGame, kind); }

bool DemoAnswerBoardsAndDice(TestServer& server, const std::string& m, uint32_t money, int64_t& moneyDelta) {
  DemoState& state = DemoStateOf(server);
  return DemoAnswerBoardsAndDice(server, state.BoardGame, state.Dice, m, DecodeRequest(m), money, moneyDelta);
}

bool DemoAnswerBoardsAndDice(TestServer& server, DemoBoardGame& game, DemoDiceState& dice, const std::string& m,
                             const DecodedRequest& d, uint32_t money, int64_t& moneyDelta) {
  if (m.size() < 2) return false;
  const int type = static_cast<uint8_t>(m[0]);
  // Opening the table is only a side effect of the keeper's event here: false is returned, so the
  // request is not claimed and can still be answered elsewhere.
  if (type == 107) {
    const std::string answer = DemoEventAnswer(m);
    if (answer.size() >= 4 && BgI32(answer, 0) == databuilder::kDemoTeamDiceEvent) OpenTeamTable(server, dice);
    return false;
  }
  if (type == 152 && game.Kind == 1 && AnswerGo(server, game, m, d)) return true;
  if (type == 152 && game.Kind == 4 && AnswerFive(server, game, m, d)) return true;
  if (type == 125) {
    const int kind = BgField(d, "kind");
    dice.HouseOpen = kind == 1;
    if (kind == 1) {
      server.Send(154, B(1));
      BgLine(server, "house dice open");
    } else if (kind == 2) {
      OpenTeamTable(server, dice);
    } else {
      BgLine(server, "dice leave");
    }
    return true;
  }
  if (type == 126) {
    HouseBets(server, dice, m, money, moneyDelta);
    return true;
  }
  if (type == 135) return AnswerTeam(server, dice, m, d, money, moneyDelta);
  return false;
}

// Each row leads to the same dispatcher, which sorts the messages itself; dice gains and losses
// land in the shop's MoneyDelta. The two 152 ranges cover the cases of AnswerGo and AnswerFive, so
// a new sub-code there needs its row widened too.
DemoAnswerSet DemoBoardGamesRows() {
  DemoAnswerSet set{"demo_board_games.cpp", {}};
  const auto boardsAndDice = +[](DemoCall& c) {
    return DemoAnswerBoardsAndDice(c.server, c.state.BoardGame, c.state.Dice, c.Message(), c.Decoded(), c.Money(),
                                   c.state.Shop.MoneyDelta);
  };
  set.AddTypes("boards and dice", {107, 125, 126, 135}, DemoWhen::InGame, boardsAndDice);
  // The go board's and the five-in-a-row board's requests.
  set.Add("boards and dice", 152, 80, 83, DemoWhen::InGame, boardsAndDice);
  set.Add("boards and dice", 152, 110, 113, DemoWhen::InGame, boardsAndDice);
  return set;
}

}  // namespace testserver
