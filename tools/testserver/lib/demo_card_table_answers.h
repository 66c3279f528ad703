// The demo server's chess-mahjong (象棋麻将) and card-game (步步高升) tables.
//
// In the game hall's rooms of these kinds 柳青 hosts table 1 with 石磊 and
// 白鹤; sitting down (152/26) seats the player (184/36, 37, 39) and sets the
// table up (184/186 or 199), with the chips and a new deal.
//
// Chess mahjong: when the client's wall is dealt (152/183) the player gets
// 4 5 6 9 as dealer and the turn; 摸 (184 code 2) draws a 14; the discard
// (185) is shown, then 柳青 draws and throws the piece that completes the
// player's hand when there is one; the claim (184 codes 4, 5) reveals the
// hands and settles (184/196, 192, 189); a discard not claimed gives the
// turn back. Again (186 code 2) deals anew.
//
// The card game: after the shuffle (189 code 1) the player is dealt the
// club three and twelve more (202); after the deal (189 code 2) play begins
// with the player's turn. Each own play is shown (205) and the three seats
// pass; after the player's third play 柳青 lays four of a kind and her last
// card, and wins the deal (204). Again (191 code 2) deals anew.
//
// Every request prints a line ("chess mahjong discard 14", "chess mahjong
// win claim 4", "card play 2 3 16", "card pass", ...); every leave of the
// table prints "table left".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testserver {

class TestServer;

inline constexpr uint8_t kDemoCardTableToken = 1;
// The player's chess-mahjong deal and the piece 摸 brings.
inline constexpr uint8_t kDemoMahjongPieces[4] = {9, 6, 5, 4};
inline constexpr uint8_t kDemoMahjongDrawn = 14;
// The player's thirteen cards (the club three first), after the cut card.
inline constexpr uint8_t kDemoCutCard = 7;
inline constexpr uint8_t kDemoCardHand[13] = {3, 16, 4, 17, 5, 6, 20, 34, 9, 10, 11, 25, 1};

// The table the player sits at.
struct DemoCardTableState {
  // 5 chess mahjong or 6 the card game while the player sits at it.
  int Kind = 0;
  std::vector<uint8_t> Hand;
  uint8_t Drawn = 0;
  uint8_t LastOther = 0;
  int PendingAcks = 0;
  int Plays = 0;
};

// True when the message belonged to these tables and was answered (the
// first form at the table of DemoStateOf(server)).
bool DemoAnswerCardTables(TestServer& server, const std::string& message, int32_t ownId);
bool DemoAnswerCardTables(TestServer& server, DemoCardTableState& table, const std::string& message, int32_t ownId);

}  // namespace testserver
