// The river-crossing puzzle (hosted game 31): eight people, a raft of two
// seats that only the hero, the master and the mistress can row, and three
// rules (the bandit without the hero hurts the others on his bank; the
// master without the mistress beats the male disciples; the mistress
// without the master the female ones). All eight across wins
// (ActivityScore 1), a broken rule or 120 s lose (a breach writes 0). The
// game runs in its draw after a help screen and ends itself with the table
// end messages.
#pragma once

#include <array>
#include <cstdint>

#include "games/mini_game.h"
#include "res/gk_memsur.h"

class Tqel_PassRiver : public TMiniGame {
 public:
  Tqel_PassRiver();

  enum Person { Hero = 0, Bandit, Master, FemaleA, FemaleB, Mistress, MaleA, MaleB };
  struct RiverCharacter {
    Rect HitArea;
    uint8_t OnLeft = 1, OnRight = 0;
    uint8_t Aboard = 0;
    uint8_t RightPicture = 0;
    int32_t X = 0, Y = 0;
    uint8_t Seat = 0;
  };
  static constexpr Rect ButtonArea{436, 435, 478, 477};

  std::array<RiverCharacter, 8> People{};
  int32_t RaftX = 135, RaftY = 85;
  bool Seat1Taken = false, Seat2Taken = false;
  bool Sailing = false;
  bool RaftRight = false;
  // The raft's step timer: idle until a sailing frame marks it; a step once
  // 30 ms have gone by since the mark, and the next frame marks again.
  bool RaftTimerIdle = true;
  uint32_t RaftMark = 0;
  bool NoRower = false;
  bool Broken = false, Failed = false;
  uint8_t Fight = 0;  // the broken rule 1..3
  uint32_t FailureMoment = 0;
  bool SuccessTimerRunning = false;
  uint32_t SuccessMark = 0;
  uint32_t Start = 0;
  bool Started = false;

  static bool Rows(int32_t index) { return index == Hero || index == Master || index == Mistress; }
  static int32_t HomeX(int32_t index, bool right);
  static int32_t HomeY(int32_t index, bool right);
  int32_t SeatX(int32_t seat) const { return RaftX + (seat == 1 ? 25 : 110); }
  int32_t SeatY() const { return RaftY + 55; }
  bool SeatsFull() const { return Seat1Taken && Seat2Taken; }
  bool CanSail() const;
  // The first broken rule (1..3), 0 when none; a breach writes 0 as the
  // result.
  uint8_t CheckRules();
  // All eight on the right bank (the result becomes 1).
  bool AllAcross();
  void Place(RiverCharacter& c, int32_t x, int32_t y);

  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;

 private:
  bool SameBank(int32_t a, int32_t b) const { return People[static_cast<size_t>(a)].OnLeft == People[static_cast<size_t>(b)].OnLeft; }
  void Finish();

  Tgk_PlainPic HelpPic, RiverPic;
  std::array<Tgk_Mem8bit, 8> LeftPics, RightPics;
  std::array<Tgk_Mem8bit, 3> HitPics;
  Tgk_Mem8bit FightPic, RaftPic, ButtonPic;
  int32_t ButtonId = -1;
};
