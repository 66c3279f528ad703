// The demo server's side of 柳青's chess table. Sitting down at it opens a
// game in which 柳青 holds the first set: the new game (184/76), her opening
// move, the cannon to the centre file (184/70, printing "chess opening
// 炮二平五"), and the clocks (184/75). Each move of the player (152/60) is
// printed ("chess move P S T X") and answered with 柳青's next scripted
// move that the board still allows, and fresh clocks; a draw offer (61) is
// refused (184/73 2); a resignation (63) ends the game (184/74, the player
// named, code 3) and asks whether to play on (184/77); yes (65 1) opens a
// new game, no leaves. Every chess request is printed ("chess ..."), and the
// table end of a game (152/190) as "table end T".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace testserver {

class TestServer;

// The table as the server sees it: the piece on each wire cell, the moves
// made and the script's position.
struct DemoChessTable {
  std::array<uint8_t, 91> Cells{};
  size_t Next = 0;
  int OwnMoves = 0, LiuMoves = 0;
  void Reset();
  void Move(uint8_t from, uint8_t to);
};

// 柳青's opening: the piece, its cell and the cell it goes to (wire cells:
// the view of the first set's holder, nine files to a rank).
inline constexpr uint8_t kDemoChessOpeningPiece = 11;
inline constexpr uint8_t kDemoChessOpeningFrom = 71;
inline constexpr uint8_t kDemoChessOpeningTo = 68;

// Opens a game at 柳青's table: new game, opening move, clocks. The forms
// without a table play that of DemoStateOf(server).
void DemoOpenChessGame(TestServer& server, DemoChessTable& table);
void DemoOpenChessGame(TestServer& server);
// True when the message was a chess request or a table end and was answered.
bool DemoAnswerChess(TestServer& server, DemoChessTable& table, const std::string& message);
bool DemoAnswerChess(TestServer& server, const std::string& message);

}  // namespace testserver
