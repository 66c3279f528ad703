// Five-in-a-row at a lobby table (activity 39), on the board frame Go
// uses. Each move has its own countdown of the table's seconds; the client
// passes the turn itself when the own stone is placed, finds five in a row
// through the stone just placed (own or the opponent's), makes the five
// stones blink and claims the win. No captures, ko, pass or abort.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "games/tb_boardgame.h"
#include "ui/b_sgame.h"

class TB_GoBang : public TB_BoardGame {
 public:
  TB_GoBang();

  // Message 184 sub-codes 110..114 (Start is also called NewGame, OnMove
  // PlaceStone, OnWin EndGame, OnTableAction HandleRequest). Seats are
  // 0-based; the stage handler has checked seats and coordinates.
  void Start(uint8_t first, int32_t points0, int32_t points1);
  void OnMove(uint8_t seat, uint8_t colour, int32_t x, int32_t y);
  void SetClock(uint8_t seat, uint16_t used);
  void OnWin(uint8_t seatPlusOne);
  void OnTableAction(uint8_t actor, uint8_t kind, uint8_t answer);
  void ShowResult();

  // Five stones of the colour in a line through (x, y): direction 0
  // vertical, 1 rising diagonal, 2 horizontal, 3 falling diagonal, tried in
  // that order and from the leftmost window; the five stones start to
  // blink. Six or more in a row count as five.
  bool FindFive(int32_t x, int32_t y, uint8_t colour, uint8_t& direction);
  void StartBlink(int32_t x, int32_t y);
  void UpdateBlinks();
  void CheckResultDelay();
  void TimeUp(int32_t seat);
  void SetTurn(uint8_t seat) override;
  // Also hides the turn label and stops both clocks when the game ends.
  void SetPlaying(uint8_t flag) override;
  void DrawClick();
  void AnswerBox(int32_t ok, int32_t tag) override;

  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;

  std::array<int32_t, 2> Moves{};
  std::array<TB_Timer, 2> MoveTimer{};
  // One per blinking stone (tag x * 100 + y); a freed one leaves an empty
  // slot for the next blink.
  std::vector<std::unique_ptr<TB_Timer>> BlinkTimers;
  uint8_t ResultPending = 0;
  uint32_t ResultTick = 0;
  uint16_t ResultDelay = 3000;
  uint8_t Winner = 0;

 private:
  void CountMove(uint8_t seat);
  void ShowMoves(uint8_t seat);
  void ShowTimes();
  void SendAction(uint8_t kind, uint8_t answer) override;
  void BlinkDone(int32_t tag);
  std::vector<int32_t> ExpiredBlinks;
};
