#include "games/qel_chessman.h"

Tqel_ChessMan::Tqel_ChessMan() : TMiniGame("Tqel_ChessMan") {
  // Nine files of ten ranks, 50 pixels apart.
  for (int32_t n = 1; n <= Squares; ++n) {
    Board[static_cast<size_t>(n)].X = 100 + ((n - 1) % 9) * 50;
    Board[static_cast<size_t>(n)].Y = 40 + ((n - 1) / 9) * 50;
  }
}

void Tqel_ChessMan::NewGame(int32_t firstPlayer, int32_t a, int32_t b) {
  FirstPlayerId = firstPlayer;
  ValueA = a;
  ValueB = b;
  GameOver = 0;
}

void Tqel_ChessMan::OutOfChips(const std::string& data) {
  ChipsText = "筹码不足，无法进行游戏...";
  (void)data;
  EndAsked = true;
}

bool Tqel_ChessMan::MovePiece(uint8_t piece, uint8_t from, uint8_t to, uint8_t captured) {
  if (piece < 1 || piece > Pieces || captured > Pieces) return false;
  if (from < 1 || from > Squares || to < 1 || to > Squares) return false;
  from = OwnSquare(from);
  to = OwnSquare(to);
  Square& a = Board[from];
  Square& b = Board[to];
  b.Piece = a.Piece;
  b.Side = a.Side;
  a.Piece = 0;
  a.Side = 0;
  if (LastMovedPiece >= 1 && LastMovedPiece <= Pieces) PieceList[LastMovedPiece].Moved = 0;
  Piece& p = PieceList[piece];
  p.Moved = 1;
  p.Square = to;
  p.X = b.X;
  p.Y = b.Y;
  p.HitBox = {b.X, b.Y, b.X + 43, b.Y + 47};
  LastMovedPiece = piece;
  if (captured != 0) {
    Piece& c = PieceList[captured];
    c.Captured = 1;
    c.HitBox = {};
    c.Moved = 0;
    c.Square = 0;
    c.Kind = 0;
    c.Side = 0;
    c.X = -100;
    c.Y = -100;
  }
  OwnTurn = 1;
  return true;
}

std::string Tqel_ChessMan::FormatClock(int32_t seconds, uint8_t limit) {
  if (seconds < 0) seconds = 0;
  (void)limit;
  return std::to_string(seconds / 60) + "分" + std::to_string(seconds % 60) + "秒";
}
