// Go at a lobby table (activity 36). The client shows the board, the two
// panels and the clocks, lets the own player place a stone on an empty
// point on his turn (not on the ko point the server named), and sends the
// moves, passes, resignation, draw and abort requests, the answers to the
// opponent's requests and the time-out of its own clock. Captures, ko, the
// winner and the chips are the server's.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "games/tb_boardgame.h"

class TB_GoGame : public TB_BoardGame {
 public:
  TB_GoGame();

  // Message 184 (the operations of the table family: Start is also called
  // NewGame, OnMove PlaceStone, OnPass PassTurn, OnTableAction
  // HandleRequest, SetKoPoint MarkPoint). Seats are 0-based here; the
  // stage handler has checked seat bytes and coordinates.
  void Start(uint8_t first, int32_t points0, int32_t points1);
  void OnMove(uint8_t seat, uint8_t colour, int32_t x, int32_t y);
  void SetClock(uint8_t seat, uint16_t used);
  void RemoveStones(const std::string& pairs);
  void OnPass(uint8_t seatPlusOne);
  // answer 0 when the message had no answer byte.
  void OnTableAction(uint8_t actor, uint8_t kind, uint8_t answer);
  void ShowResult();
  void SetKoPoint(int32_t x, int32_t y);

  void SetTurn(uint8_t seat) override;
  // Advances the clock of the seat whose turn it is; the own clock running
  // out sends the time-out once.
  void Tick();
  void DrawClick();
  void PassClick();
  void AbortClick();
  void AnswerBox(int32_t ok, int32_t tag) override;
  // "m:ss" of the milliseconds left.
  static std::string ClockText(int32_t ms);

  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;

  std::array<uint8_t, 2> TurnFlag{};
  std::array<uint32_t, 2> LastTick{};
  std::array<int32_t, 2> ClockLeft{};
  std::array<uint32_t, 2> MovesLeft{};
  std::array<int32_t, 2> Captures{};
  uint8_t AbortRequests = 0;
  uint8_t KoFlag = 0;
  uint8_t KoX = 0, KoY = 0;

 private:
  void CountMove(uint8_t seat);
  void ShowClock(uint8_t seat);
  void ShowCaptures();
  void SendAction(uint8_t kind, uint8_t answer) override;
};
