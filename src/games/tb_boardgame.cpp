/*
 * Sets up and draws a 19 x 19 board and routes presses to its widgets, while the deriving game
 * supplies turns, clocks and messages through SetTurn, SetPlaying, SendAction and AnswerBox.
 * ShowBox gives each question a tag, which comes back with the answer. SeatState holds what each
 * seat last asked or declared: OnOpponentRequest uses it to tell an answer from a new question,
 * ShowResultBox to pick the text. MySeat must be set before SetFirst, ResetPanels or PanelOf is
 * used, since it decides which side is the own one.
 */
#include "games/tb_boardgame.h"

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "text/character_form.h"
#include "ui/b_sgame.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

// Gives an empty string for id 0, without a roster or for an id the roster lacks, so callers can
// test for empty.
std::string BoardRosterName(int32_t id) {
  if (PlayerRoster == nullptr || id == 0) return std::string();
  const Tgk_Player* p = PlayerRoster->GetById(id);
  return p != nullptr ? p->GetName() : std::string();
}

// Turns a layout's {x, y, width, height} into edges: {709, 382, 80, 16} becomes 709, 382 to 789,
// 398.
Rect BoardBoxRect(const std::array<int32_t, 4>& b) { return Rect{b[0], b[1], b[0] + b[2], b[1] + b[3]}; }

void BoardFillBox(Tgk_PlainPic& frame, const Rect& r, uint16_t colour) {
  // Clipping to the frame keeps the raw pixel writes below inside the buffer. Pitch counts bytes
  // and a pixel takes two, hence the division by 2.
  const Rect c = r.Intersect(frame.Bounds());
  if (frame.Pixels == nullptr || c.Empty()) return;
  for (int32_t y = c.top; y < c.bottom; ++y)
    for (int32_t x = c.left; x < c.right; ++x) frame.Pixels[static_cast<size_t>(y) * (frame.Pitch / 2) + x] = colour;
}

void BoardDrawItem(Tgk_PlainPic& frame, const TB_BoardGame::PanelItem& item) {
  DrawGameText(frame, item.Area.left, item.Area.top, 0xFFFF, item.Text, false, item.Area.Width(),
               item.Area.Height());
}

// A hint box at the rectangle's top-left, kept inside the screen.
void BoardDrawHint(Tgk_PlainPic& frame, const Rect& area, const std::string& text) {
  if (text.empty()) return;
  // Eight pixels are reckoned for each byte of text, plus a margin of two on both sides: 10 bytes
  // give 84. At area.left 750 that would end at 834, so the box moves left to 716.
  const int32_t w = 8 * static_cast<int32_t>(text.size()) + 4;
  const int32_t left = area.left + w > 800 ? 800 - w : area.left;
  BoardFillBox(frame, Rect{left, area.top, left + w, area.top + 19}, 0xFFE0);
  DrawGameText(frame, left + 2, area.top + 2, 0x0841, text, false, w, 19, 0);
}

}  // namespace

// The pictures must be loaded before the loop, since the stone places depend on the stone's size.
// The places are worked out once here, and ClearBoard leaves them alone, so a new game needs no
// new layout.
TB_BoardGame::TB_BoardGame(const char* className, const char* boardPicture) : TMiniGame(className) {
  BoardMessageBox = std::make_unique<TB_SGameMsgForm>();
  const auto archive = OpenGameArchive("pic\\MirGame4.mrg");
  LoadGameSheet(archive.get(), boardPicture, BoardPic);
  LoadGameSheet(archive.get(), "BWSel", MarkerPic);
  LoadGameSheet(archive.get(), "BWChess", StonePic);
  // The sheet holds the two stones side by side, so one stone is half its width.
  const int32_t stoneW = StonePic.Width / 2, stoneH = StonePic.Height;
  for (int32_t x = 0; x < Size; ++x)
    for (int32_t y = 0; y < Size; ++y) {
      Point& p = At(x, y);
      p.PointRect = PointRect(x, y);
      p.StoneX = CentreOf(p.PointRect.left, p.PointRect.right, stoneW);
      p.StoneY = CentreOf(p.PointRect.top, p.PointRect.bottom, stoneH);
    }
  ClearBoard();
  LastMoveMarker = std::make_unique<TB_SGameImage>("pic\\MirGame4.mrg", "BWSel");
  LastMoveMarker->SetPlace(0, 0, 24, 24);
  // The marker stays hidden until MarkLastMove gives it a point.
  LastMoveMarker->Visible = 0;
  TurnLabel = std::make_unique<TB_SGameLabel>();
  TurnLabel->Text = "该你啦";
  TurnLabel->TextColor = 0x07FF;
  TurnLabel->SetPlace(458, 450, 86, 48);
  TurnLabel->SetBlinking(true);
  TurnLabel->SetShown(false);
}

// The box and the buttons forget themselves in the window manager's hover
// slots as they are freed.
TB_BoardGame::~TB_BoardGame() = default;

Rect TB_BoardGame::PointRect(int32_t x, int32_t y) {
  return Rect{285 + 21 * x, 45 + 21 * y, 306 + 21 * x, 66 + 21 * y};
}

int32_t TB_BoardGame::HalfToEven(int32_t n) {
  // Plain division rounds towards zero, so negative numbers take a separate path to get the floor:
  // -3 gives -2. Odd n then picks the even neighbour: 5 gives 2, 7 gives 4 and -5 gives -2.
  const int32_t floor = n >= 0 ? n / 2 : -((-n + 1) / 2);
  if ((n & 1) == 0) return floor;
  // A half: the even one of floor and floor + 1.
  return (floor & 1) == 0 ? floor : floor + 1;
}

// Neighbouring rectangles share an edge but no pixel, so at most one point can match. x and y keep
// their old values when the answer is false.
bool TB_BoardGame::PointAt(int32_t px, int32_t py, bool emptyOnly, int32_t& x, int32_t& y) const {
  for (int32_t i = 0; i < Size; ++i)
    for (int32_t j = 0; j < Size; ++j) {
      const Point& p = At(i, j);
      if (emptyOnly && p.Stone != 0) continue;
      if (p.PointRect.Contains(px, py)) {
        x = i;
        y = j;
        return true;
      }
    }
  return false;
}

void TB_BoardGame::ClearBoard() {
  for (auto& column : Board)
    for (Point& p : column) {
      p.Stone = 0;
      p.Visible = 1;
    }
}

uint8_t TB_BoardGame::Token() const { return GameScene != nullptr ? GameScene->TableNumber : 0; }

int32_t TB_BoardGame::TableTime() const { return GameScene != nullptr ? GameScene->TableTimeSetting : 0; }

std::string TB_BoardGame::CurrencyName() {
  return GameScene != nullptr && GameScene->TableChipsKind == 2 ? "娱乐币" : "Quenkar币";
}

// Answers 0, which callers take as nobody, when there is no scene or the seat is out of range.
int32_t TB_BoardGame::SeatId(uint8_t seat) const {
  if (GameScene == nullptr || seat >= GameScene->TableSeatIds.size()) return 0;
  return GameScene->TableSeatIds[seat];
}

// The callback holds this object; the box is a member, so it goes when the game does. Without
// answer the box only informs and its buttons reach no AnswerBox.
void TB_BoardGame::ShowBox(const std::string& text, uint8_t buttons, int32_t tag, bool answer) {
  if (answer)
    BoardMessageBox->Show(text, buttons, tag, [this](int32_t ok, int32_t t) { AnswerBox(ok, t); });
  else
    BoardMessageBox->Show(text, buttons, tag, nullptr);
}

bool TB_BoardGame::BoxShown() const { return BoardMessageBox->Visible != 0; }

void TB_BoardGame::SetSeatText(PanelItem Panel::*item, uint8_t seat, const std::string& text) {
  (PanelOf(seat).*item).Text = text;
}

// The layouts go by own and opponent, but the points come by seat number. With MySeat 1, points0
// 100 and points1 250, the own panel gets 250 and the opponent's 100.
void TB_BoardGame::ResetPanels(const PanelLayout& own, const PanelLayout& opponent, int32_t points0,
                               int32_t points1) {
  for (size_t i = 0; i < 2; ++i) {
    const PanelLayout& l = i == 0 ? own : opponent;
    Panel& p = Panels[i];
    p.Name.Area = BoardBoxRect(l.Name);
    p.Points.Area = BoardBoxRect(l.Points);
    p.Label.Area = BoardBoxRect(l.Label);
    p.Label.Text = "目前积分";
    p.Moves.Area = BoardBoxRect(l.Moves);
    p.Clock.Area = BoardBoxRect(l.Clock);
    p.Captures.Area = BoardBoxRect(l.Captures);
    p.Portrait = BoardBoxRect(l.Portrait);
    // The flags were measured against the old rectangles, so they are dropped until the next
    // DrawBoard sets them again.
    p.PortraitHint = p.PointsHint = false;
  }
  Panels[0].PointsValue = MySeat == 0 ? points0 : points1;
  Panels[1].PointsValue = MySeat == 0 ? points1 : points0;
  for (Panel& p : Panels) p.Points.Text = std::to_string(p.PointsValue);
}

void TB_BoardGame::LoadPlayers() {
  const auto archive = OpenGameArchive("pic\\WylGame.mrg");
  LoadGameSheet(archive.get(), "F_status", StatusFrame);
  const int32_t own = OwnId();
  Panels[0].Name.Text = BoardRosterName(own);
  Panels[0].Figure = std::make_unique<Tgk_Mem8bit>();
  LoadFigurePicture(archive.get(), own, *Panels[0].Figure);
  // The opponent's panel is emptied first, so it stays blank when no other seated player is found
  // in the roster.
  Panels[1].Name.Text.clear();
  Panels[1].Figure.reset();
  for (uint8_t s = 0; s < 2; ++s) {
    const int32_t id = SeatId(s);
    // Passes over the empty seat, the own seat and a player the roster does not know.
    if (id == 0 || id == own || PlayerRoster == nullptr || PlayerRoster->GetById(id) == nullptr) continue;
    Panels[1].Name.Text = BoardRosterName(id);
    Panels[1].Figure = std::make_unique<Tgk_Mem8bit>();
    LoadFigurePicture(archive.get(), id, *Panels[1].Figure);
  }
}

std::string TB_BoardGame::GoneText(int32_t id, uint8_t reason) const {
  // The names stored in the panels come first, so the notice still has a name when the roster no
  // longer lists the player. An id other than the own one is taken as the opponent's. A reason
  // other than 1 or 2 leaves the bare name.
  std::string name = id != 0 && id == OwnId() ? Panels[0].Name.Text : Panels[1].Name.Text;
  if (name.empty()) name = BoardRosterName(id);
  if (reason == 1) return name + "筹码不足，无法进行游戏...";
  if (reason == 2) return name + "离开游戏";
  return name;
}

std::string TB_BoardGame::GoneTextWithoutGame(int32_t id, uint8_t reason) {
  const std::string name = BoardRosterName(id);
  if (reason == 1) return name + "筹码不足，无法进行游戏...";
  if (reason == 2) return name + "离开游戏";
  return name;
}

void TB_BoardGame::OnPlayerGone(int32_t id, uint8_t reason) {
  // The text is built from the panels, so it must be shown before Leave, after which the object
  // may be gone.
  if (MessageLog != nullptr) MessageLog->ShowNotice(GoneText(id, reason), 0);
  Leave();
}

void TB_BoardGame::Leave() {
  // Once the end has been asked for, a second call does not send the end messages again.
  if (EndAsked) return;
  GameEndMsg();
  End();
}

// Ends the activity without GameEndMsg, unlike Leave.
void TB_BoardGame::EndOnly() {
  if (EndAsked) return;
  End();
}

// The marker is larger than a 21-pixel cell, so it overlaps the neighbours. At x = 0 a width of 24
// gives (285 + 306 - 24) / 2 = 283.5, rounded to the even 284.
void TB_BoardGame::MarkLastMove(int32_t x, int32_t y) {
  const Rect r = PointRect(x, y);
  LastMoveMarker->X = static_cast<uint16_t>(CentreOf(r.left, r.right, LastMoveMarker->Width));
  LastMoveMarker->Y = static_cast<uint16_t>(CentreOf(r.top, r.bottom, LastMoveMarker->Height));
  LastMoveMarker->Visible = 1;
}

TB_SGameBtn& TB_BoardGame::AddButton(const char* picture, const char* simplified, int32_t x, int32_t y) {
  auto b = std::make_unique<TB_SGameBtn>("pic\\MirGame4.mrg", IsSimplifiedChinese(0) ? simplified : picture);
  b->Kind = 1;
  b->SetPlace(x, y, 86, 48);
  Buttons.push_back(std::move(b));
  // The reference is for setting OnClick. It stays valid when more buttons are added, because the
  // vector moves only the owning pointers.
  return *Buttons.back();
}

// The target is the object the menu handler has under the mouse, not a test of x and y, so without
// a handler nothing is taken. False lets the game treat the press as one on the board.
bool TB_BoardGame::PressWidgets(int32_t x, int32_t y) {
  if (GameMenuHandler == nullptr) return false;
  HoverObject* h = GameMenuHandler->Hover();
  if (h == nullptr) return false;
  for (const auto& b : Buttons)
    if (h == b.get()) {
      b->Press(x, y);
      return true;
    }
  if (!BoxShown()) return false;
  if (h == BoardMessageBox->YesButton.get()) {
    BoardMessageBox->YesButton->Press(x, y);
    return true;
  }
  if (h == BoardMessageBox->NoButton.get()) {
    BoardMessageBox->NoButton->Press(x, y);
    return true;
  }
  // A press on the box outside its two buttons closes it by Dismiss.
  if (h == BoardMessageBox.get()) {
    BoardMessageBox->Dismiss();
    return true;
  }
  return false;
}

void TB_BoardGame::DrawBoard(Tgk_PlainPic& frame) {
  if (frame.Pixels == nullptr) return;
  frame.DrawRect(263, 0, BoardPic, Rect{0, 0, 537, 487}, 1);
  const int32_t stoneW = StonePic.Width / 2;
  for (int32_t x = 0; x < Size; ++x)
    for (int32_t y = 0; y < Size; ++y) {
      const Point& p = At(x, y);
      // Without a loaded stone picture stoneW is 0 and nothing is drawn. Otherwise the stone's
      // number selects its half of the sheet: with stoneW 20, stone 2 is cut from 20 to 40.
      if ((p.Stone != 1 && p.Stone != 2) || !p.Visible || stoneW == 0) continue;
      frame.DrawRect(p.StoneX, p.StoneY, StonePic, Rect{(p.Stone - 1) * stoneW, 0, p.Stone * stoneW, StonePic.Height},
                     1);
    }
  // Without a handler the position is -1, -1, which lies outside the board's rectangles.
  const int32_t mx = GameMenuHandler != nullptr ? GameMenuHandler->MouseX : -1;
  const int32_t my = GameMenuHandler != nullptr ? GameMenuHandler->MouseY : -1;
  int32_t hx = 0, hy = 0;
  if (PointAt(mx, my, false, hx, hy)) {
    const Rect& r = At(hx, hy).PointRect;
    frame.Draw(CentreOf(r.left, r.right, MarkerPic.Width), CentreOf(r.top, r.bottom, MarkerPic.Height), MarkerPic, 1);
  }
  LastMoveMarker->Draw();
  TurnLabel->Draw();
  for (Panel& p : Panels) {
    // The frame picture goes under the portrait and the texts, so it has to come first.
    frame.Draw(p.Name.Area.left, p.Name.Area.top, StatusFrame, 1);
    if (p.Figure != nullptr) frame.Draw(p.Portrait.left, p.Portrait.top, *p.Figure, 1);
    for (const PanelItem* item : {&p.Name, &p.Points, &p.Label, &p.Moves, &p.Clock, &p.Captures})
      BoardDrawItem(frame, *item);
  }
  // The hints wait until the mouse has rested for more than 400 ticks, and use the flags of the
  // previous pass. They have their own loop so that neither panel is drawn over the other's hint.
  if (GameMenuHandler != nullptr && FrameNow - GameMenuHandler->RestStart > 400)
    for (const Panel& p : Panels) {
      if (p.PortraitHint) BoardDrawHint(frame, p.Portrait, p.Name.Text);
      if (p.PointsHint) BoardDrawHint(frame, p.Points.Area, CurrencyName() + ":" + p.Points.Text);
    }
  // A button's delayed click may end the game; the host keeps the object
  // alive until this pass has returned.
  for (const auto& b : Buttons)
    if (GameMenuHandler != nullptr)
      b->Render(*GameMenuHandler);
    else
      b->Draw();
  // Drawn after everything else so that it covers the board and the buttons.
  if (BoxShown()) {
    if (GameMenuHandler != nullptr)
      BoardMessageBox->Render(*GameMenuHandler);
    else
      BoardMessageBox->Draw();
  }
  for (Panel& p : Panels) {
    p.PortraitHint = p.Portrait.Contains(mx, my);
    p.PointsHint = p.Points.Area.Contains(mx, my);
  }
}

int32_t TB_BoardGame::OwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

// Whoever moves first gets colour 1. With first 2 and MySeat 0, the own colour is 2 and the turn
// goes to seat 1. Other values change neither colour nor turn.
void TB_BoardGame::SetFirst(uint8_t first) {
  if (first == 1) {
    MyColour = MySeat == 0 ? 1 : 2;
    SetTurn(0);
  } else if (first == 2) {
    MyColour = MySeat == 0 ? 2 : 1;
    SetTurn(1);
  }
}

void TB_BoardGame::ResignClick() {
  if (!Playing) return;
  // Forgets an earlier request, so a later message from the opponent is not mistaken for its
  // answer.
  SeatState = {0, 0};
  ShowBox("确定要认输？", 1, 1, true);
}

// Meant for a yes, as it acts at once. Resigning stops the game before the request goes out;
// asking for a draw leaves it running until the opponent's answer reaches OnOpponentRequest.
// DrawRequests grows here, so a question answered with no does not count.
bool TB_BoardGame::AnswerResignOrDraw(int32_t tag) {
  if (tag == 1) {
    SeatState[MySeat] = 1;
    SetPlaying(0);
    SendAction(1, 0);
    return true;
  }
  if (tag == 2) {
    SeatState[MySeat] = 2;
    ++DrawRequests;
    SendAction(2, 0);
    return true;
  }
  return false;
}

void TB_BoardGame::OnOpponentRequest(uint8_t actor, uint8_t state, uint8_t answer, const char* question, int32_t tag) {
  // A message naming the own seat as actor needs no reaction here.
  if (actor == MySeat) return;
  // The own seat already holds this state, so the message answers the own request. After asking
  // for a draw (state 2), answer 1 stops the game and answer 2 only shows the refusal.
  if (SeatState[MySeat] == state) {
    if (answer == 1) SetPlaying(0);
    if (answer == 2) ShowBox("对方不答应，游戏继续。", 2, 0, false);
    return;
  }
  // A new question: only the asking seat keeps a state, and the tag leads the reply to the right
  // branch of AnswerBox.
  SeatState = {0, 0};
  SeatState[actor] = state;
  ShowBox(question, 1, tag, true);
}

void TB_BoardGame::ShowResultBox(const ResultTexts& own, const ResultTexts& opponent, int32_t tag) {
  SetPlaying(0);
  // Null stands for no text, both for a state without an entry and for one past the array's end.
  // If neither seat has a text, the game stops without a box.
  const auto textOf = [](const ResultTexts& texts, uint8_t state) { return state < texts.size() ? texts[state] : nullptr; };
  const char* text = textOf(own, SeatState[MySeat]);
  if (const char* other = textOf(opponent, SeatState[MySeat ^ 1])) text = other;
  if (text != nullptr) ShowBox(text, 1, tag, true);
}
