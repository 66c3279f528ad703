// The least forms of the table games the lobby starts: chess-mahjong (55)
// and the four-player card game (56) (Go and five-in-a-row are
// games/tb_gogame.h and games/tb_gobang.h). The state family hands each operation its payload unchanged; each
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
