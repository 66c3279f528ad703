// The falling-ball game (hosted game 20): the player (board 0, left) and
// the computer (board 1, right) play side by side on two boards of 15 rows
// by 8 columns. Coloured balls fall one at a time; the player steers with
// the left and right arrows and speeds the ball up with the down arrow. A
// landed ball joining four or more of its colour bursts them (with
// points); six or more push stones into the other board from below. A
// board whose top row fills loses; after two minutes both boards rise by a
// row of stones every minute. Screen coordinates throughout.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "games/mini_game.h"
#include "res/gk_memsur.h"

struct Tvy_Ball {
  uint8_t Colour = 1;
  uint8_t State = 2;  // 1 settled, 2 loose, 3 grouped (blinks)
  int32_t X = 0, Y = 0;
  bool Occupied = false, Visible = false, Unvisited = true;
  uint32_t AnimStamp = 0;
  uint8_t Frame = 1;
  bool Shown() const { return Occupied && Visible; }
  // Takes what a cell shows from another (colour, flags and state).
  void TakeFrom(const Tvy_Ball& other) {
    Colour = other.Colour;
    Occupied = other.Occupied;
    Visible = other.Visible;
    State = other.State;
  }
};

struct Tvy_BallBoom {
  uint8_t Kind = 1;
  int32_t X = 0, Y = 0;
  bool Occupied = false, Visible = false;
  uint32_t Stamp = 0;
  uint8_t Frame = 1;
};

class Tvy_MagicBall : public TMiniGame {
 public:
  static constexpr int32_t Rows = 15, Columns = 8;
  static constexpr uint8_t StoneColour = 10;
  static constexpr int32_t MaxDrop = 350;
  static constexpr size_t QueueSize = Rows * Columns;

  struct Board {
    std::array<std::array<Tvy_Ball, Columns>, Rows> Cells{};
    Tvy_Ball Falling, Next;
    uint8_t Column = 3;
    int32_t DropOffset = 0;
    uint16_t FallInterval = 150;
    uint8_t FallStep = 1;
    uint32_t LastFall = 0;
    uint8_t State = 1;  // 1 ball falling, 2 waiting after a burst, 3 deal
    uint32_t StateSince = 0;
    int32_t Score = 0;
    std::array<std::array<uint8_t, 2>, QueueSize> Queue{};
    size_t Head = 0, Tail = 0, Pending = 0;
    int32_t GroupSize = 0;
    std::array<uint8_t, Columns> ColumnFlags{};
    int32_t BurstCount = 0;
    std::array<Tvy_BallBoom, 20> Bursts{};
    int32_t Offset = 70;
  };

  // side: the player's board (always 0).
  explicit Tvy_MagicBall(int32_t side);
  // Brings the map's music back.
  ~Tvy_MagicBall() override;

  int32_t Side = 0;
  std::array<Board, 2> Boards;
  uint8_t Phase = 4;      // 4 playing, 5 over
  uint8_t Outcome = 255;  // 0 the player topped out, 1 the computer, 2 both
  uint32_t Start = 0;
  int32_t Elapsed = 0;
  // Set by the host: the computer plays.
  bool Running = false;
  uint16_t MoveInterval = 500, DropInterval = 100;
  int32_t TargetColumn = 0;
  uint32_t LastMove = 0, LastDrop = 0;
  uint32_t RiseInterval = 60000, RiseThreshold = 120;
  uint32_t LastRise = 0;
  uint8_t BurstThreshold = 3, StoneThreshold = 5;
  uint16_t BurstWait = 300;
  std::string MusicName = "Fight";
  std::string PendingSound;
  uint8_t RepeatCount = 0;
  bool EndSound = true;
  uint16_t EndCounter = 0;
  Tgk_PlainPic Background;  // "MB000"
  // Ball pictures by colour (1..7, 10 the stone) and burst pictures by kind.
  std::array<Tgk_Mem8bit, 11> BallPictures;
  std::array<Tgk_Mem8bit, 5> BurstPictures;

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void KeyDown(uint16_t key, uint8_t shift) override;
  // -1 while the game goes on; 0 the player won (also on a tie of both
  // boards topped out), 1 the player lost.
  int32_t GetResult() const;

  void Reset();
  // The ball landed at (row, column) of board b joins its group; answers
  // whether the group burst.
  bool Resolve(size_t b, int32_t row, int32_t column);
  // Moves every column of the board up by one row (row 0's ball is lost)
  // and puts a stone in row 14.
  static void RiseColumn(Board& board, int32_t column);
  void CellPositions();

 private:
  void Landing(size_t b);
  void Recheck(size_t b);
  void Deal(size_t b);
  void ComputerMove();
  // Whether the falling ball of the board may move into the column.
  static bool Blocked(const Board& board, int32_t column);
  void DrawBall(Tgk_PlainPic& frame, Tvy_Ball& ball);
};
