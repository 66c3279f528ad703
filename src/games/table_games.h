// The least forms of the table games the lobby starts: Go (activity 36),
// five-in-a-row (39), chess-mahjong (55) and the four-player card game
// (56). The state family hands each operation its payload unchanged; each
// game keeps the last operation and its data until its own rules grow
// here.
#pragma once

#include <cstdint>
#include <string>

#include "games/mini_game.h"

class TableGameOps : public TMiniGame {
 public:
  using TMiniGame::TMiniGame;
  std::string LastOp;
  std::string LastData;
  int32_t Ops = 0;
  // "筹码不足，无法进行游戏..." with the player's name; the game ends.
  std::string ChipsText;
  void OutOfChips(const std::string& data) {
    Keep("OutOfChips", data);
    ChipsText = "筹码不足，无法进行游戏...";
    EndAsked = true;
  }

 protected:
  void Keep(const char* op, const std::string& data) {
    LastOp = op;
    LastData = data;
    ++Ops;
  }
};

// Go and five-in-a-row share their message shapes.
class StoneGame : public TableGameOps {
 public:
  using TableGameOps::TableGameOps;
  uint8_t FirstPlayer = 0;
  int32_t ValueA = 0, ValueB = 0;
  uint8_t LastPlayer = 0, LastRow = 0, LastColumn = 0, LastStone = 0;
  uint16_t ClockSeconds = 0;
  void NewGame(uint8_t first, int32_t a, int32_t b) {
    FirstPlayer = first;
    ValueA = a;
    ValueB = b;
    Keep("NewGame", std::string());
  }
  void PlaceStone(uint8_t player, uint8_t row, uint8_t column, uint8_t stone) {
    LastPlayer = player;
    LastRow = row;
    LastColumn = column;
    LastStone = stone;
    Keep("PlaceStone", std::string());
  }
  void SetClock(uint8_t player, uint16_t seconds) {
    LastPlayer = player;
    ClockSeconds = seconds;
  }
  void HandleRequest(const std::string& data) { Keep("HandleRequest", data); }
  void ShowResult() { Keep("ShowResult", std::string()); }
};

class TB_GoGame : public StoneGame {
 public:
  TB_GoGame() : StoneGame("TB_GoGame") {}
  void RemoveStones(const std::string& data) { Keep("RemoveStones", data); }
  void PassTurn(uint8_t player) {
    LastPlayer = player;
    Keep("PassTurn", std::string());
  }
  void MarkPoint(const std::string& data) { Keep("MarkPoint", data); }
};

class TB_GoBang : public StoneGame {
 public:
  TB_GoBang() : StoneGame("TB_GoBang") {}
  void EndGame(uint8_t player) {
    LastPlayer = player;
    Keep("EndGame", std::string());
  }
};

// Chess-mahjong and the card game: each operation takes the data as sent.
class TWyl_ChessMJ : public TableGameOps {
 public:
  TWyl_ChessMJ() : TableGameOps("TWyl_ChessMJ", 10) {}
  void Apply(const char* op, const std::string& data) { Keep(op, data); }
};

class TWyl_Poker : public TableGameOps {
 public:
  TWyl_Poker() : TableGameOps("TWyl_Poker") {}
  void Apply(const char* op, const std::string& data) { Keep(op, data); }
};
