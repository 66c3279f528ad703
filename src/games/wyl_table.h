// What chess mahjong and the card game share at a four-seat table: the seats
// (own player at the bottom), their figures, names, chips and hints, the
// table token of the requests, the turn countdown and arrows, the leave
// question and the emotion panel. Both draw at the fixed origin (265, 0) and
// take screen coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "games/mini_game.h"
#include "games/wyl_kit.h"

class TB_SGameBtn;
class TWyl_Ani;
class Tgk_Mem8bit;
class Tgk_PlainPic;

// The result window of a deal at the table: Again and Over at the bottom
// and a 15 s countdown that quits; each game fills in its own lines.
class TWyl_TableScoreForm : public TWyl_MsgForm {
 public:
  std::unique_ptr<TWyl_Num> Countdown;
  // The two buttons and the countdown, placed from the window's bounds.
  void SetupButtons();
  // Shows the window and starts its countdown.
  void ShowWithCountdown();
  virtual void PlayAgain() = 0;
  virtual void Quit() = 0;
  void Tick();
  void Render(Tgk_MenuHandler* h) override;
};

class TWyl_TableGame : public TMiniGame {
 public:
  static constexpr int32_t OriginX = 265, OriginY = 0;
  // Seat points relative to the origin, own seat first.
  static constexpr std::array<std::array<int32_t, 2>, 4> SeatPoints{{{83, 383}, {453, 320}, {381, 11}, {9, 39}}};
  // Where a seat's turn arrow and its winner mark start, from its seat point.
  static constexpr std::array<std::array<int32_t, 2>, 4> ArrowOffsets{{{15, -40}, {-40, 40}, {15, 90}, {71, 40}}};
  static constexpr std::array<std::array<int32_t, 2>, 4> MarkOffsets{{{155, -10}, {-10, -155}, {-155, 10}, {10, 155}}};

  struct SeatInfo {
    int32_t Id = 0;
    std::string Chips;
    int32_t Figure = 0;
    std::string Name;
    // Screen rectangles.
    Rect FigureRect{}, ChipsRect{};
    bool FigureHover = false, ChipsHover = false;
    std::unique_ptr<Tgk_Mem8bit> FigurePic;
  };

  TWyl_TableGame(const char* className, int32_t argA);
  ~TWyl_TableGame() override;

  // 1..19 of the figure byte's four ranges (0 for another value).
  static int32_t FigureIndex(uint8_t figureByte);
  // "Quenkar币" (1), "娱乐币" (2), empty otherwise.
  static std::string CurrencyName(uint8_t currency);
  // The leave notice of message 198: the name, then the reason's text.
  static std::string NoChipsText(const std::string& name, uint8_t reason);
  static std::string RosterName(int32_t id);

  // Seat 1..4 of a player at the table, -1 for one who is not.
  int32_t SeatOf(int32_t id) const;
  // The four ids turned so the own player is seat 1; figures and names up
  // to the first player missing from the roster. False (nothing set) when
  // the own id is not among them.
  bool SetSeats(const std::array<int32_t, 4>& ids);
  // The seat's chips text.
  void SetChips(int32_t id, int32_t chips);
  // 198: the name from the seat, else the roster; then the notice.
  void OnNoChips(int32_t id, uint8_t reason);

  // Seat point on the screen.
  static int32_t SeatX(int32_t seat) { return OriginX + SeatPoints[static_cast<size_t>(seat - 1)][0]; }
  static int32_t SeatY(int32_t seat) { return OriginY + SeatPoints[static_cast<size_t>(seat - 1)][1]; }

  std::array<SeatInfo, 4> Seats;
  int32_t TurnSeconds = 0;
  uint8_t Currency = 0;
  uint8_t TableToken = 0;
  uint8_t State = 0;
  uint8_t MyTurn = 0;
  uint8_t TurnSeat = 0;
  std::unique_ptr<TWyl_Num> Countdown;
  std::array<std::unique_ptr<TWyl_Ani>, 4> Arrows;
  std::vector<std::unique_ptr<TB_SGameBtn>> Buttons;
  std::unique_ptr<Tgk_Mem8bit> F_back, F_Head;
  // The mouse's last position and since when it rests there.
  int32_t MouseAtX = -1, MouseAtY = -1;
  uint32_t MouseRestSince = 0;

 protected:
  // The game's result window (null while none).
  virtual TWyl_TableScoreForm* ScoreWindow() const = 0;
  // A press goes to the table's buttons, the emotion panel, the leave
  // question and the result window. False when the game takes no press now
  // (not the left button, or its end is asked).
  bool PressTableParts(uint8_t button, int32_t x, int32_t y);
  // The state step for the states with a countdown: state 3 ticks the turn
  // countdown, state 4 the result window's.
  void TickCountdowns();
  // 152, the sub-code, the table token, then the bytes.
  void SendTable(uint8_t sub, std::initializer_list<uint8_t> bytes) const;
  // 152 22 5 0: the table is left.
  static void SendTableLeft();
  static void Notice(const std::string& text);
  // The leave question (when none exists) with Yes running the given act,
  // the emotion panel at (416, 419) choosing by the given act, and the turn
  // countdown at (267, 243).
  void MakeTableParts(const std::function<void()>& leaveConfirmed, const std::function<void(int32_t)>& chosen);
  TB_SGameBtn& AddTableButton(const char* picture, bool hasTraditional, int32_t x, int32_t y, int32_t w,
                              const std::function<void()>& click);
  void StopArrow();
  void StartArrow(int32_t seat);
  // F_back and the seats' frames and figures.
  void DrawSeats(Tgk_PlainPic& frame) const;
  // After 400 ms of mouse rest: the name and chips hints of hovered seats.
  void DrawSeatHints() const;
  // The hover flags for the next frame, and the rest tracking.
  void TrackMouse();
  void RenderButtons();
  // Shows the leave question with the notice.
  void AskLeave(const std::string& notice);
};
