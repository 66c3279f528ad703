// Chinese chess at a lobby table (activity 37): the board of 90 squares,
// the 32 pieces, the turn, the two clocks and the end of a game. The
// state family's chess messages change these fields directly; the board's
// drawing and the player's moves grow here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "games/mini_game.h"

class Tqel_ChessMan : public TMiniGame {
 public:
  Tqel_ChessMan();
  static constexpr int32_t Squares = 90;
  static constexpr int32_t Pieces = 32;
  struct Square {
    int32_t X = 0, Y = 0;
    uint8_t Piece = 0;
    uint8_t Side = 0;
  };
  struct Hit {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  };
  struct Piece {
    uint8_t Captured = 0;
    // The two bytes kept before the moved mark (its kind and side).
    uint8_t Kind = 0, Side = 0;
    uint8_t Moved = 0;
    uint8_t Square = 0;
    int32_t X = 0, Y = 0;
    Hit HitBox;
  };
  // Squares 1..90 and pieces 1..32 (index 0 unused).
  std::array<Square, Squares + 1> Board{};
  std::array<Piece, Pieces + 1> PieceList{};
  uint8_t LastMovedPiece = 0;
  uint8_t OwnIsFirst = 1;
  uint8_t OwnTurn = 0;
  uint8_t CheckShown = 0, DrawRequested = 0, NextGamePrompt = 0, LostShown = 0;
  uint8_t SideMark1 = 0, SideMark2 = 0;
  uint32_t SideMarkTick = 0;
  uint8_t GameOver = 0;
  uint32_t GameOverTick = 0;
  int32_t WinnerId = 0;
  uint8_t ResultKind = 0;
  // Own result kinds 1..4, then the opponent's.
  std::array<uint8_t, 8> ResultFlags{};
  uint32_t ClockAStart = 0, ClockBStart = 0;
  uint8_t ClockAByte = 0, ClockBByte = 0;
  uint8_t TimeLimit = 0;
  std::string ClockText;
  // A new game: who moves first and the two values in the own order.
  int32_t FirstPlayerId = 0, ValueA = 0, ValueB = 0;
  void NewGame(int32_t firstPlayer, int32_t a, int32_t b);
  // "筹码不足，无法进行游戏..." with the player's name; the game ends.
  std::string ChipsText;
  void OutOfChips(const std::string& data);
  // A square number of a message on the own board: the other side's view
  // mirrors it (n becomes 91 - n).
  uint8_t OwnSquare(uint8_t n) const { return OwnIsFirst != 0 ? n : static_cast<uint8_t>(91 - n); }
  // Moves the piece between squares as the server said; false (nothing
  // changed) for a square or piece outside the board.
  bool MovePiece(uint8_t piece, uint8_t from, uint8_t to, uint8_t captured);
  // Minutes and seconds of a clock with "分" and "秒".
  static std::string FormatClock(int32_t seconds, uint8_t limit);
};
