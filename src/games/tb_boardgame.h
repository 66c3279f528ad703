// The frame Go and five-in-a-row share at a lobby table: the 19 x 19 board
// with each point's click rectangle and stone place, the two player panels
// with their hints, the board games' message box, the last-move marker, the
// blinking turn label and the buttons. Each game keeps its own rules, clocks
// and messages; the frame draws and routes what they have in common.
//
// The server owns the game (captures, ko, time, the winner); the frame only
// refuses presses on occupied points and shows what the server says.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/mini_game.h"
#include "platform/surface.h"
#include "res/gk_memsur.h"

class TB_SGameBtn;
class TB_SGameImage;
class TB_SGameLabel;
class TB_SGameMsgForm;

class TB_BoardGame : public TMiniGame {
 public:
  static constexpr int32_t Size = 19;

  struct Point {
    // 0 empty, 1 the colour that moves first, 2 the other.
    uint8_t Stone = 0;
    // Five-in-a-row's blinking hides a stone for a while.
    uint8_t Visible = 1;
    Rect PointRect;
    // The top-left corner of the point's stone.
    int32_t StoneX = 0, StoneY = 0;
  };

  // One text of a panel at its rectangle.
  struct PanelItem {
    Rect Area;
    std::string Text;
  };
  // A player panel: 0 the own (bottom), 1 the opponent's (top).
  struct Panel {
    PanelItem Name, Points, Label, Moves, Clock, Captures;
    Rect Portrait;
    int32_t PointsValue = 0;
    // The portrait (none for a figure code without one).
    std::unique_ptr<Tgk_Mem8bit> Figure;
    // Set by the last frame: the mouse lies on the portrait or the points.
    bool PortraitHint = false, PointsHint = false;
  };
  // Where a game puts its panel items: {x, y, width, height}.
  struct PanelLayout {
    std::array<int32_t, 4> Name, Points, Label, Moves, Clock, Captures, Portrait;
  };

  TB_BoardGame(const char* className, const char* boardPicture);
  ~TB_BoardGame() override;

  // The point rectangle of (x, y): (285 + 21x, 45 + 21y) to (306 + 21x,
  // 66 + 21y), right and bottom outside.
  static Rect PointRect(int32_t x, int32_t y);
  // n / 2 to the nearest integer, a half to the even one.
  static int32_t HalfToEven(int32_t n);
  // Where a picture of the size is drawn centred in the rectangle.
  static int32_t CentreOf(int32_t low, int32_t high, int32_t size) { return HalfToEven(low + high - size); }
  // The first point (x outer, y inner) whose rectangle holds the position;
  // with emptyOnly occupied points are skipped. False when none.
  bool PointAt(int32_t px, int32_t py, bool emptyOnly, int32_t& x, int32_t& y) const;
  Point& At(int32_t x, int32_t y) { return Board[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
  const Point& At(int32_t x, int32_t y) const { return Board[static_cast<size_t>(x)][static_cast<size_t>(y)]; }
  static bool OnBoard(int32_t x, int32_t y) { return x >= 0 && x < Size && y >= 0 && y < Size; }
  // Empties every point and makes it visible.
  void ClearBoard();

  // The table the lobby seated the player at: the scene's TableNumber,
  // TableSeatIds, TableTimeSetting and TableChipsKind (the board games call
  // them TableToken, TableSeats, TableTime and TableCurrency).
  uint8_t Token() const;
  int32_t TableTime() const;
  // "Quenkar币" (1, also for 0) or "娱乐币" (2).
  static std::string CurrencyName();
  int32_t SeatId(uint8_t seat) const;

  // Shows a question or notice in the message box (0 no buttons, 1 yes and
  // no, 2 OK); with answer the box calls AnswerBox(ok, tag).
  void ShowBox(const std::string& text, uint8_t buttons, int32_t tag, bool answer);
  bool BoxShown() const;
  virtual void AnswerBox(int32_t ok, int32_t tag) = 0;

  // The panels get the layout, "目前积分" and the points of their seats;
  // the names and portraits of both players.
  void ResetPanels(const PanelLayout& own, const PanelLayout& opponent, int32_t points0, int32_t points1);
  void LoadPlayers();
  // The leave notice of message 198 (name, then the reason's text).
  std::string GoneText(int32_t id, uint8_t reason) const;
  static std::string GoneTextWithoutGame(int32_t id, uint8_t reason);
  // The notice, then the table's end messages and the end of the activity
  // (the object may be freed: nothing may follow the call).
  void OnPlayerGone(int32_t id, uint8_t reason);
  // GameEndMsg, then the activity ends (nothing may follow the call).
  void Leave();
  void EndOnly();

  // Whether a game is on at the table.
  virtual void SetPlaying(uint8_t flag) { Playing = flag; }
  virtual void SetTurn(uint8_t seat) = 0;
  // The own resign button: asks first (while a game is on).
  void ResignClick();

  // A press on a button or the message box goes to it; true when taken.
  bool PressWidgets(int32_t x, int32_t y);
  // The drawing both games share, in order: board, stones, the hover
  // marker, last-move marker and turn label, the panels, the hints, the
  // buttons and the message box, then the hint flags for the next frame.
  void DrawBoard(Tgk_PlainPic& frame);

  std::array<std::array<Point, Size>, Size> Board{};
  uint8_t MySeat = 0;
  uint8_t MyColour = 1;
  uint8_t Playing = 0;
  std::array<uint8_t, 2> SeatState{};
  uint8_t DrawRequests = 0;
  std::array<Panel, 2> Panels{};
  // BoardMessageBox of the frame: owned here, freed with the game.
  std::unique_ptr<TB_SGameMsgForm> BoardMessageBox;
  std::unique_ptr<TB_SGameImage> LastMoveMarker;
  std::unique_ptr<TB_SGameLabel> TurnLabel;
  std::vector<std::unique_ptr<TB_SGameBtn>> Buttons;
  Tgk_Mem8bit BoardPic, MarkerPic, StonePic, StatusFrame;

 protected:
  // Moves the last-move marker onto the point and shows it.
  void MarkLastMove(int32_t x, int32_t y);
  // A button of the game: pictures (the second when simplified Chinese),
  // place, delayed click.
  TB_SGameBtn& AddButton(const char* picture, const char* simplified, int32_t x, int32_t y);
  void SetSeatText(PanelItem Panel::*item, uint8_t seat, const std::string& text);
  // The panel of a seat (own or opponent).
  Panel& PanelOf(uint8_t seat) { return Panels[seat == MySeat ? 0 : 1]; }
  static int32_t OwnId();
  // The game's request to the table (kind, the answer to the opponent's).
  virtual void SendAction(uint8_t kind, uint8_t answer) = 0;
  // At the start: the colours by who moves first (1 seat 0, 2 seat 1) and
  // that seat's turn.
  void SetFirst(uint8_t first);
  // The answers both games give alike: tag 1 resigns, tag 2 asks for a
  // draw. False for another tag.
  bool AnswerResignOrDraw(int32_t tag);
  // The opponent asks for what waits for the own answer (a draw; in Go an
  // abort too), as seat state `state`: the answer to the own same request,
  // or the question with the box tag.
  void OnOpponentRequest(uint8_t actor, uint8_t state, uint8_t answer, const char* question, int32_t tag);
  // The result question at the game's end: the text of the own seat's
  // state, replaced by the opponent's where it has one (by state code).
  using ResultTexts = std::array<const char*, 8>;
  void ShowResultBox(const ResultTexts& own, const ResultTexts& opponent, int32_t tag);
};
