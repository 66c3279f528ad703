/*
 * Sets up and runs the seats, buttons, countdowns and mouse hints of a four-seat table, and the
 * window that closes a deal. SetSeats turns the seat order so the own player comes first, and the
 * seat look-ups for chips and notices then go by the ids it stored. MakeTableParts builds the
 * leave question, the emotion panel and the turn countdown; the first two are globals, which the
 * destructor frees. TrackMouse keeps the hover flags and rest time that DrawSeatHints reads, while
 * PressTableParts hands a left press to whatever can take it.
 */
#include "games/wyl_table.h"

#include <algorithm>

#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "ui/b_sgame.h"
#include "ui/gk_menuhandler.h"
#include "ui/wyl_ani.h"
#include "windows/gk_noteform.h"

// ---- the result window ----

void TWyl_TableScoreForm::SetupButtons() {
  // The places are worked out from X and Y once, here, so the window's bounds must be set before
  // this call. Running out of time takes the same path as the Over button.
  Button1 = std::make_unique<TB_SGameBtn>(kTableGameArchive, TableGamePictureName("Btn_Again", true));
  Button1->SetPlace(X + 100, Y + 225, 70, 34);
  Button1->OnClick = [this](int32_t, int32_t) { PlayAgain(); };
  Button2 = std::make_unique<TB_SGameBtn>(kTableGameArchive, TableGamePictureName("Btn_Over", true));
  Button2->SetPlace(X + 200, Y + 225, 70, 34);
  Button2->OnClick = [this](int32_t, int32_t) { Quit(); };
  Countdown = std::make_unique<TWyl_Num>(0);
  Countdown->SetBounds(X + 185, Y + 135, 110, 55);
  Countdown->OnZero = [this] { Quit(); };
}

void TWyl_TableScoreForm::ShowWithCountdown() {
  Visible = 1;
  if (Countdown != nullptr) Countdown->Start(15);
}

// Time stands still while the window is hidden.
void TWyl_TableScoreForm::Tick() {
  if (Visible && Countdown != nullptr) Countdown->Tick();
}

void TWyl_TableScoreForm::Render(Tgk_MenuHandler* h) {
  if (!Visible) return;
  TWyl_MsgForm::Render(h);
  // Visible is read again because it may have changed during the base class's render.
  if (Visible && Countdown != nullptr) Countdown->Render();
}

// ---- the table ----

TWyl_TableGame::TWyl_TableGame(const char* className, int32_t argA) : TMiniGame(className, argA) {
  F_back.reset(LoadGamePicture(kTableGameArchive, "F_back"));
  F_Head.reset(LoadGamePicture(kTableGameArchive, "F_Head"));
  for (int32_t s = 1; s <= 4; ++s) {
    SeatInfo& seat = Seats[static_cast<size_t>(s - 1)];
    const int32_t sx = SeatX(s), sy = SeatY(s);
    // Seat 1, with its point at (348, 383), gets the figure rectangle (353, 409)-(413, 469) and
    // the chips rectangle (348, 383)-(388, 408) just above it.
    seat.FigureRect = Rect{sx + 5, sy + 26, sx + 65, sy + 86};
    seat.ChipsRect = Rect{sx, sy, sx + 40, sy + 25};
    Arrows[static_cast<size_t>(s - 1)] = TWyl_Ani::Create(kTableGameArchive, 1, 8, "A_Arr" + std::to_string(s));
  }
  // The rest time counts from the table's creation; left at 0 it would look like a long rest, and
  // hints could show at once.
  MouseRestSince = FrameNow;
}

// The table's leave question and emotion panel go with the game.
TWyl_TableGame::~TWyl_TableGame() {
  // Both pointers are globals, so they must be null after the delete: MakeTableParts builds a new
  // question only when it finds null, and other methods test for null before use.
  delete TableConfirmBox;
  TableConfirmBox = nullptr;
  delete TableEmotionPanel;
  TableEmotionPanel = nullptr;
}

// The four ranges land on 1..4, 10..13, 5..9 and 14..18, so no two bytes share an index; 130, for
// example, gives 7. 0 means no figure.
int32_t TWyl_TableGame::FigureIndex(uint8_t f) {
  if (f >= 1 && f <= 4) return f;
  if (f >= 11 && f <= 14) return f - 1;
  if (f >= 128 && f <= 132) return f - 123;
  if (f >= 138 && f <= 142) return f - 124;
  return 0;
}

std::string TWyl_TableGame::CurrencyName(uint8_t currency) {
  if (currency == 1) return "Quenkar币";
  if (currency == 2) return "娱乐币";
  return std::string();
}

std::string TWyl_TableGame::NoChipsText(const std::string& name, uint8_t reason) {
  if (reason == 1) return name + "筹码不足，无法进行游戏...";
  if (reason == 2) return name + "离开游戏";
  return name;
}

std::string TWyl_TableGame::RosterName(int32_t id) {
  const Tgk_Player* p = PlayerRoster != nullptr && id != 0 ? PlayerRoster->GetById(id) : nullptr;
  return p != nullptr ? p->GetName() : std::string();
}

// Id 0 never matches, so an empty seat is not taken for a player. The result counts from 1;
// callers subtract 1 to index Seats.
int32_t TWyl_TableGame::SeatOf(int32_t id) const {
  for (size_t i = 0; i < Seats.size(); ++i)
    if (Seats[i].Id == id && id != 0) return static_cast<int32_t>(i + 1);
  return -1;
}

bool TWyl_TableGame::SetSeats(const std::array<int32_t, 4>& ids) {
  const int32_t own = OwnRole != nullptr ? OwnRole->Id : 0;
  const auto at = std::find(ids.begin(), ids.end(), own);
  // An own id of 0 is refused separately, since it could otherwise match an empty seat in the
  // list.
  if (own == 0 || at == ids.end()) {
    // Without the own seat no seat order is known: the table stays unset.
    WriteErrorLog("table set-up without the own character " + std::to_string(own));
    return false;
  }
  // With ids {7, 9, 4, 2} and own id 4, first is 2 and the seats become 4, 2, 7, 9: the cyclic
  // order round the table is kept.
  const size_t first = static_cast<size_t>(at - ids.begin());
  for (size_t i = 0; i < 4; ++i) {
    SeatInfo& seat = Seats[i];
    seat.Id = ids[(first + i) % 4];
    // Cleared for all seats before the roster is read, so the early break below leaves no name or
    // figure of an earlier player behind.
    seat.Name.clear();
    seat.Figure = 0;
    seat.FigurePic.reset();
  }
  for (SeatInfo& seat : Seats) {
    const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(seat.Id) : nullptr;
    // The first id missing from the roster ends the filling: later seats keep their id but stay
    // without name and figure. The call still returns true.
    if (p == nullptr) break;
    seat.Figure = FigureIndex(p->Figure);
    seat.Name = p->GetName();
    const std::string picture = FigurePictureName(seat.Id);
    if (!picture.empty()) seat.FigurePic.reset(LoadGamePicture(kTableGameArchive, picture));
  }
  return true;
}

// Goes by the ids SetSeats stored, so it must follow it; an id that is not seated is ignored.
void TWyl_TableGame::SetChips(int32_t id, int32_t chips) {
  const int32_t s = SeatOf(id);
  if (s > 0) Seats[static_cast<size_t>(s - 1)].Chips = std::to_string(chips);
}

void TWyl_TableGame::OnNoChips(int32_t id, uint8_t reason) {
  const int32_t s = SeatOf(id);
  const std::string name = s > 0 ? Seats[static_cast<size_t>(s - 1)].Name : RosterName(id);
  Notice(NoChipsText(name, reason));
}

void TWyl_TableGame::SendTable(uint8_t sub, std::initializer_list<uint8_t> bytes) const {
  if (GameSender == nullptr) return;
  std::string data(1, static_cast<char>(TableToken));
  for (const uint8_t b : bytes) data.push_back(static_cast<char>(b));
  GameSender->SendGameTableCommand(sub, data);
}

void TWyl_TableGame::SendTableLeft() {
  // Built from single characters because the second byte is zero: a plain string literal would end
  // there and lose it.
  if (GameSender != nullptr) GameSender->SendGameTableCommand(22, std::string{'\x05', '\x00'});
}

void TWyl_TableGame::Notice(const std::string& text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

void TWyl_TableGame::MakeTableParts(const std::function<void()>& leaveConfirmed,
                                    const std::function<void(int32_t)>& chosen) {
  // An existing question is kept along with the Yes act it was built with; the emotion panel below
  // is replaced on each call.
  if (TableConfirmBox == nullptr) {
    auto box = std::make_unique<TWyl_MsgForm>();
    box->SetBounds(OriginX + 174, OriginY + 198, 186, 90);
    box->Background.reset(LoadGamePicture(kTableGameArchive, "F_Confirm"));
    box->Button1 = std::make_unique<TB_SGameBtn>(kTableGameArchive, "Btn_LYes");
    box->Button1->SetPlace(OriginX + 189, OriginY + 230, 70, 34);
    box->Button1->OnClick = [leaveConfirmed](int32_t, int32_t) { leaveConfirmed(); };
    box->Button2 = std::make_unique<TB_SGameBtn>(kTableGameArchive, "Btn_LNO");
    box->Button2->SetPlace(OriginX + 275, OriginY + 230, 70, 34);
    // Looks the box up through the global when clicked, so it holds no pointer of its own.
    box->Button2->OnClick = [](int32_t, int32_t) {
      if (TableConfirmBox != nullptr) TableConfirmBox->Visible = 0;
    };
    TableConfirmBox = box.release();
  }
  delete TableEmotionPanel;
  TableEmotionPanel = new TWyl_Feeling(1);
  TableEmotionPanel->SetPosition(OriginX + 416, OriginY + 419);
  TableEmotionPanel->OnChoose = chosen;
  Countdown = std::make_unique<TWyl_Num>(0);
  Countdown->SetBounds(OriginX + 267, OriginY + 243, 110, 55);
}

TB_SGameBtn& TWyl_TableGame::AddTableButton(const char* picture, bool hasTraditional, int32_t x, int32_t y, int32_t w,
                                            const std::function<void()>& click) {
  auto b = std::make_unique<TB_SGameBtn>(kTableGameArchive, TableGamePictureName(picture, hasTraditional));
  b->SetPlace(OriginX + x, OriginY + y, w, 34);
  b->OnClick = [click](int32_t, int32_t) { click(); };
  Buttons.push_back(std::move(b));
  // The vector owns the button through a pointer, so this reference stays valid when more buttons
  // are added, until the button itself is removed.
  return *Buttons.back();
}

void TWyl_TableGame::StopArrow() {
  if (TurnSeat >= 1 && TurnSeat <= 4) Arrows[TurnSeat - 1u]->Active = 0;
}

// Seat 2 has its point at (718, 320) and the offset (-40, 40), so its arrow starts at (678, 360).
// TurnSeat is not set here.
void TWyl_TableGame::StartArrow(int32_t seat) {
  if (seat < 1 || seat > 4) return;
  const auto& o = ArrowOffsets[static_cast<size_t>(seat - 1)];
  Arrows[static_cast<size_t>(seat - 1)]->Start(SeatX(seat) + o[0], SeatY(seat) + o[1], 0, 100);
}

// Painted back to front: background, then each seat's frame, then the figure over it.
void TWyl_TableGame::DrawSeats(Tgk_PlainPic& frame) const {
  if (frame.Pixels == nullptr) return;
  if (F_back != nullptr) frame.Draw(OriginX, OriginY, *F_back, 0xFF);
  for (int32_t s = 1; s <= 4; ++s) {
    const SeatInfo& seat = Seats[static_cast<size_t>(s - 1)];
    if (F_Head != nullptr) frame.Draw(SeatX(s), SeatY(s), *F_Head, 0xFF);
    if (seat.FigurePic != nullptr) frame.Draw(seat.FigureRect.left, seat.FigureRect.top, *seat.FigurePic, 0xFF);
  }
}

void TWyl_TableGame::DrawSeatHints() const {
  if (FrameNow - MouseRestSince <= 400) return;
  for (const SeatInfo& seat : Seats) {
    if (seat.FigureHover && !seat.Name.empty()) DrawTableHint(seat.FigureRect.left, seat.FigureRect.top, seat.Name);
    if (seat.ChipsHover && (Currency == 1 || Currency == 2))
      DrawTableHint(seat.ChipsRect.left, seat.ChipsRect.top, CurrencyName(Currency) + ":" + seat.Chips);
  }
}

void TWyl_TableGame::TrackMouse() {
  if (GameMenuHandler == nullptr) return;
  const int32_t x = GameMenuHandler->MouseX, y = GameMenuHandler->MouseY;
  if (x != MouseAtX || y != MouseAtY) {
    MouseAtX = x;
    MouseAtY = y;
    MouseRestSince = FrameNow;
  }
  // Recomputed on every call, even when the mouse has not moved.
  for (SeatInfo& seat : Seats) {
    seat.FigureHover = seat.FigureRect.Contains(x, y);
    seat.ChipsHover = seat.ChipsRect.Contains(x, y);
  }
}

// True means the press was accepted, not that it hit something. Buttons are matched by comparing
// addresses with the object under the mouse, while the question and the result window get the
// coordinates and test them themselves.
bool TWyl_TableGame::PressTableParts(uint8_t button, int32_t x, int32_t y) {
  if (button != 0 || EndAsked) return false;
  if (GameMenuHandler == nullptr) return true;
  HoverObject* under = GameMenuHandler->Hover();
  for (auto& b : Buttons)
    if (under == b.get()) b->Press(x, y);
  if (TableEmotionPanel != nullptr)
    for (auto& b : TableEmotionPanel->Buttons)
      if (under == b.get()) b->MouseDown();
  if (TableConfirmBox != nullptr) TableConfirmBox->MouseDown(button, x, y);
  if (TWyl_TableScoreForm* score = ScoreWindow()) score->MouseDown(button, x, y);
  return true;
}

// State 3 uses Countdown without a null test, so MakeTableParts must have run before that state is
// entered.
void TWyl_TableGame::TickCountdowns() {
  if (State == 3) Countdown->Tick();
  if (State == 4)
    if (TWyl_TableScoreForm* score = ScoreWindow()) score->Tick();
}

void TWyl_TableGame::RenderButtons() {
  for (auto& b : Buttons) {
    if (GameMenuHandler != nullptr)
      b->Render(*GameMenuHandler);
    else
      b->Draw();
    // Once the game's end is asked, the remaining buttons are not drawn.
    if (EndAsked) return;
  }
}

void TWyl_TableGame::AskLeave(const std::string& notice) {
  if (TableConfirmBox != nullptr) TableConfirmBox->Show();
  Notice(notice);
}
