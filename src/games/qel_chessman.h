// Chinese chess at a lobby table (activity 37). The client keeps the whole
// board and filters the local player's moves by the rules before they go to
// the server, which stays the judge of the game (illegal moves, resignation,
// time-out, draws). The board is always seen from the local player: the own
// pieces start at the bottom (rows 5..9). Cells exchanged with the server
// are in the view of the player holding the first set (ids 1..16); the
// holder of the second set mirrors them (n <-> 91 - n).
//
// The rules (qel_chessman_rules.cpp) work on the cell side bytes and the
// piece records only, so they are tested without pictures; the table
// (qel_chessman.cpp) draws, takes the mouse, keeps the clocks and talks to
// the server.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "games/mini_game.h"
#include "platform/surface.h"
#include "res/gk_memsur.h"

class TB_SGameMsgForm;

class Tqel_ChessMan : public TMiniGame {
 public:
  // Reads the lobby's table values of the scene (table number, seats,
  // minutes) and sets up the board; pictures that are missing stay empty.
  Tqel_ChessMan();
  ~Tqel_ChessMan() override;

  static constexpr int32_t Cells = 90;
  static constexpr int32_t Pieces = 32;
  enum Kind : uint8_t { King = 1, Advisor, Elephant, Chariot, Horse, Cannon, Soldier };

  struct Cell {
    uint8_t Number = 0;
    int32_t X = 0, Y = 0;
    Rect Click;
    // 0 empty, 1 a piece of the first set, 2 of the second set.
    uint8_t Side = 0;
    uint8_t King = 0;
  };
  struct Piece {
    uint8_t Id = 0;
    bool Captured = false;
    bool Picked = false;
    bool Marked = false;
    uint8_t Cell = 0;
    int32_t X = 0, Y = 0;
    Rect HitArea;
  };
  struct Button {
    Rect Area;
    bool Pressed = false;
    bool Hover = false;
  };

  // Cells 1..90 and pieces 1..32 (index 0 unused).
  std::array<Cell, Cells + 1> Board{};
  std::array<Piece, Pieces + 1> PieceList{};

  bool FirstSetHeld = true;
  bool OwnTurn = false;
  uint8_t TableNumber = 0;
  uint8_t Minutes = 0;
  uint32_t OwnClockStart = 0, OpponentClockStart = 0;
  // Each side's period used up, found by formatting its clock.
  bool OwnTimeOut = false, OpponentTimeOut = false;
  uint8_t OwnMoves = 0, OpponentMoves = 0;
  std::string OwnName, OpponentName;
  std::string StaticClockText;
  uint8_t SelectedPiece = 0;
  bool Picked = false;
  uint8_t TakenPiece = 0;
  uint8_t LastOpponentPiece = 1;
  bool CheckShown = false;
  bool DrawOfferPending = false, ContinuePending = false;
  bool GameOver = false;
  int32_t ResultPlayerId = 0;
  uint8_t ResultCode = 0;
  uint32_t ResultTime = 0;
  // Own lines for codes 1..4, then the opponent's.
  std::array<bool, 8> ResultLines{};
  bool LostShown = false;
  bool DrawAgreed = false, DrawRefused = false;
  uint32_t DrawAnswerTime = 0;
  int32_t OwnChips = 0, OpponentChips = 0;
  Button DrawButton{Rect{702, 186, 788, 234}};
  Button ResignButton{Rect{702, 250, 788, 298}};
  bool OwnFigureHover = false, OpponentFigureHover = false;
  bool OwnChipsHover = false, OpponentChipsHover = false;
  int32_t MouseX = 0, MouseY = 0;
  uint32_t BlinkStart = 0;
  bool Blinking = false;
  // The status pictures come with the first new game.
  bool StatusLoaded = false;
  std::unique_ptr<TB_SGameMsgForm> MsgBox;

  static constexpr Rect OwnFigureArea{716, 389, 781, 453}, OpponentFigureArea{716, 49, 781, 113};
  static constexpr Rect OwnChipsArea{709, 361, 784, 381}, OpponentChipsArea{709, 29, 784, 49};
  static constexpr Rect YesArea{480, 300, 528, 320}, NoArea{563, 300, 611, 320};

  // ---- rules (local view) ----
  static Kind KindOf(uint8_t id);
  // The start cell of a piece for the side now held.
  uint8_t StartCell(uint8_t id) const;
  // Empties every cell and puts the 32 pieces on their start cells.
  void SetUpBoard();
  bool MoveKing(uint8_t s, uint8_t t);
  bool MoveAdvisor(uint8_t s, uint8_t t);
  bool MoveElephant(uint8_t s, uint8_t t);
  // With attack set: only whether the piece on s could take on t; nothing
  // changes and the facing test is not run.
  bool MoveChariot(uint8_t s, uint8_t t, bool attack);
  bool MoveHorse(uint8_t s, uint8_t t, bool attack);
  bool MoveCannon(uint8_t s, uint8_t t, bool attack);
  bool MoveSoldier(uint8_t s, uint8_t t, bool attack);
  // The rule of the piece's kind; an allowed move has been made on the cell
  // bytes and its taken piece is in TakenPiece.
  bool MovePiece(uint8_t id, uint8_t s, uint8_t t);
  bool KingsFace() const;
  uint8_t FirstKingCell() const;
  uint8_t SecondKingCell() const;
  static uint8_t FlipCell(uint8_t n) { return static_cast<uint8_t>(91 - n); }
  // A cell between the local view and the wire (the conversion is its own
  // inverse).
  uint8_t WireCell(uint8_t n) const { return FirstSetHeld ? n : FlipCell(n); }
  // The first piece of the mover's set that attacks the enemy king: its id,
  // with its cell and the king's (local view); 0 when none.
  uint8_t FindCheck(bool firstSetMover, uint8_t& cell, uint8_t& kingCell);
  // The piece standing on the cell (first in id order), 0 when none.
  uint8_t PieceOnCell(uint8_t cell) const;
  void PlacePiece(uint8_t id, uint8_t cell);
  void TakePiece(uint8_t id);

  // ---- the table ----
  // 184/76: the first-set holder and the chips, a the opponent's, b the own.
  void NewGame(int32_t holder, int32_t a, int32_t b);
  // 184/70 in wire cells; false (nothing changed) for a piece outside
  // 1..32 or a cell outside 1..90.
  bool OpponentMove(uint8_t piece, uint8_t from, uint8_t to, uint8_t taken);
  // 184/75: seconds used and moves of the first-set holder, then the other.
  void SetClocks(uint16_t firstSeconds, uint8_t firstMoves, uint16_t secondSeconds, uint8_t secondMoves);
  // 184/74.
  void SetResult(int32_t playerId, uint8_t code);
  // 184/73.
  void DrawAnswer(uint8_t answer);
  // 184/198 with game byte 2: the notice, then the table is left (the
  // object is freed: nothing may follow the call).
  void PlayerLeft(int32_t playerId, uint8_t reason);
  // The notice of a leave, also when no table runs.
  static std::string LeaveText(const std::string& name, uint8_t reason);
  // Remaining time of a period that began at start (or of the elapsed
  // milliseconds) as "m分s秒"; marks the side's time-out when used up.
  std::string ClockText(uint32_t elapsedMs, bool own);
  // The move count over a clock: "第" n "手".
  static std::string MoveCountText(uint8_t moves);
  std::string RemainingText(uint32_t elapsedMs) const;
  // The result line and the draw answer drawn now (empty when none).
  std::string ResultLine() const;
  std::string DrawAnswerLine();

  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void MouseUp(uint8_t button, int32_t x, int32_t y) override;
  void MouseMove(int32_t x, int32_t y) override;

 private:
  // The tentative move of Algorithms: side (and for the king its flag) go
  // to t; the facing test undoes it unless a king is taken; an accepted
  // move takes the piece on t.
  bool Commit(uint8_t s, uint8_t t, bool king);
  bool OnBoard(uint8_t n) const { return n >= 1 && n <= Cells; }
  uint8_t OwnKingId() const { return FirstSetHeld ? 1 : 17; }
  uint8_t EnemyKingId() const { return FirstSetHeld ? 17 : 1; }
  bool OwnPiece(uint8_t id) const { return FirstSetHeld ? id <= 16 : id >= 17; }
  void ResetGameState();
  void LoadStatusPictures();
  void Leave();
  void SendTimeOutLoss();
  void Send(uint8_t sub, const std::string& data);
  std::string NameOf(int32_t id) const;

  std::array<Tgk_Mem8bit, 14> PiecePics;
  Tgk_Mem8bit BoardPic, MarkerPic, OverlayPic, DrawStrip, ResignStrip;
  Tgk_Mem8bit StatusFrame, OwnFigure, OpponentFigure;
  int32_t DialogPic = -1, YesPic = -1, NoPic = -1;
};
