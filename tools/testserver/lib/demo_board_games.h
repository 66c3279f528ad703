// The demo server's Go and five-in-a-row tables, and its dice.
//
// In the game hall's Go (围棋) and five-in-a-row (五子棋) rooms 石磊 hosts
// table 1; sitting down at it starts the game, 石磊 moving first. Each own
// stone (152/80, 152/110) is echoed with its clock and answered by 石磊's
// next scripted stone; after the player's fifth Go stone 石磊 resigns
// (184/104 kind 1, then the result 184/105). Draw and abort requests are
// refused, the own resignation and time-out end the game, play again opens
// a new one. At five in a row the player's claim (152/113) is answered with
// the win (184/112). Every request prints a line ("go move X Y", "five move
// X Y", "go resign 石磊", ...).
//
// The dice keeper's house table: 7D 01 opens it (154/1); the bets (7E) are
// checked against the money and the limit of 10,000 a bet, printed ("dice
// bets A:N ... total T"), thrown with the demo's fixed dice and answered
// with the money after the throw (155; "dice throw a b c money M"); 7D 00
// leaves ("dice leave"). The team table: the keeper's event (or 7D 02)
// forms the group of 柳青 and 石磊 and opens it (154/3); the leader's stake
// (87 01) is checked and set (171/4), both walkers confirm (171/1); the
// throws (87 03, 87 04) bring the walkers' throws, the money and the result
// (171/3, 5, 9).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "request_layouts.h"

namespace testserver {

class TestServer;

// The game at 石磊's table: its kind (1 Go, 4 five in a row, 0 none), the
// stones (0 free, 1 石磊's, 2 the player's) and the moves so far.
struct DemoBoardGame {
  int Kind = 0;
  std::array<uint8_t, 19 * 19> Points{};
  int OwnMoves = 0, ShiMoves = 0;
  uint8_t Table = 1;
};

// The dice tables: the next throw of the fixed cycle, the team table's
// rounds and stake, and whether the house table is open.
struct DemoDiceState {
  int NextThrow = 0;
  int TeamRound = 0;
  int32_t TeamStake = 0;
  // True while the house table is open (from 7D 01 to 7D 00). The client
  // takes the bets from its own copy of the money as they are placed and
  // works out the win from it, so the role's timed money update stays away
  // from the table (it would hand the placed bets back to that copy).
  bool HouseOpen = false;
};

// The room's table of 石磊 for the game kinds 1 and 4 (empty for others).
std::string DemoBoardHallTables(int kind);
// Starts the game of the kind at 石磊's table (the second form with the
// game of DemoStateOf(server)).
void DemoOpenBoardGame(TestServer& server, DemoBoardGame& game, int kind);
void DemoOpenBoardGame(TestServer& server, int kind);
// True when the message was a Go, five-in-a-row or dice request and was
// answered. money is the character's money now; the dice move moneyDelta.
bool DemoAnswerBoardsAndDice(TestServer& server, DemoBoardGame& game, DemoDiceState& dice, const std::string& message,
                             const DecodedRequest& decoded, uint32_t money, int64_t& moneyDelta);
bool DemoAnswerBoardsAndDice(TestServer& server, const std::string& message, uint32_t money, int64_t& moneyDelta);

}  // namespace testserver
