/*
 * Plays a four-seat mahjong game with chess pieces: the On... methods take in what happened at the
 * table, and SendTable reports the player's choices. State leads a deal from washing (1) through
 * dealing (2) to play (3), revealed hands (4) and the wait for another deal (5). Seat 1 is the
 * player's own, with four pieces in hand and a fifth just taken. Clicks only send a request; the
 * hand changes when OnPieceGot or OnDiscard is called. The result window is deleted together with
 * the table.
 */
#include "games/wyl_chessmj.h"

#include <algorithm>
#include <bit>

#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "ui/b_sgame.h"
#include "ui/gk_menuhandler.h"
#include "ui/wyl_ani.h"
#include "world/gk_scenectrl.h"

TWyl_ChessMJ* ChessMahjongGame = nullptr;
TWyl_ScoreForm* MahjongScoreWindow = nullptr;

namespace {

constexpr int32_t kMjFaceW = 43, kMjFaceH = 47;
constexpr int32_t kMjSlotW = 45, kMjSlotH = 47;
constexpr int32_t kMjLift = 10;
constexpr uint32_t kMjWallStepMs = 150;
constexpr uint32_t kMjBigDiscardMs = 1000;
constexpr int32_t kMjCyan = 0x07FF, kMjRed = 0xF800, kMjWhite = 0xFFFF;

// The sets tested for a triple, in order, as masks over kinds 1..14.
constexpr uint16_t kMjSets[4] = {(1u << 1) | (1u << 2) | (1u << 3), (1u << 8) | (1u << 9) | (1u << 10),
                                 (1u << 4) | (1u << 5) | (1u << 6), (1u << 11) | (1u << 12) | (1u << 13)};

bool MjPiece(uint8_t p) { return p >= 1 && p <= 14; }

}  // namespace

// ---- the result window ----

TWyl_ScoreForm::TWyl_ScoreForm() {
  Background.reset(LoadGamePicture(kTableGameArchive, "F_back2"));
  Btn_fu.reset(LoadGamePicture(kTableGameArchive, "Btn_fu"));
  Btn_gun.reset(LoadGamePicture(kTableGameArchive, "Btn_gun"));
  Str_draw.reset(LoadGamePicture(kTableGameArchive, TableGamePictureName("Str_draw", true)));
}

TWyl_ScoreForm::~TWyl_ScoreForm() = default;

const char* TWyl_ScoreForm::PatternText(int32_t bit) {
  static const char* const texts[7] = {"将帅同国 2台", "清 一 色 1台", "五卒连锁 5台", "五兵连锁 5台",
                                       "海底捞月 1台", "天    胡 2台", "自    摸 1台"};
  return bit >= 0 && bit < 7 ? texts[bit] : "";
}

// Lists one line per set bit, three in the left column and the rest in the right, so the fourth
// starts again at the top at (160, 89). Kind 3, a drawn deal, has neither lines nor total.
void TWyl_ScoreForm::ShowResult(uint8_t kind, uint8_t tai, uint8_t bits) {
  ShowWithCountdown();
  ResultKind = kind;
  Patterns.clear();
  TotalLine.clear();
  if (kind == 3) return;
  for (int32_t k = 0; k < 7; ++k) {
    if ((bits & (1u << k)) == 0) continue;
    const int32_t n = static_cast<int32_t>(Patterns.size());
    PatternLine line;
    line.Text = PatternText(k);
    line.X = n < 3 ? 10 : 160;
    line.Y = n < 3 ? 89 + 26 * n : 89 + 26 * (n - 3);
    Patterns.push_back(line);
  }
  // Widened before multiplying so that large stakes do not overflow 32 bits. With tai 3, a
  // TaiAmount of 100 and a base of 500 the total is 800.
  const int64_t money = static_cast<int64_t>(tai) * TaiAmount + BaseAmount;
  TotalLine = "总计:" + std::to_string(tai) + "台" + " " + std::to_string(money) + "两";
}

void TWyl_ScoreForm::PlayAgain() {
  TWyl_ChessMJ* game = ChessMahjongGame;
  Visible = 0;
  if (game == nullptr) return;
  game->SendAgainOrOver(2);
  game->State = 5;
}

void TWyl_ScoreForm::Quit() {
  TWyl_ChessMJ* game = ChessMahjongGame;
  Visible = 0;
  if (Countdown != nullptr) Countdown->Running = 0;
  // The window goes with the game; the end of the activity is the last act.
  if (game != nullptr) game->QuitTable();
}

void TWyl_ScoreForm::DrawFrame() {
  TWyl_MsgForm::DrawFrame();
  if (FramePic == nullptr) return;
  Tgk_PlainPic& f = *FramePic;
  const auto put = [&](const std::unique_ptr<Tgk_Mem8bit>& pic, int32_t x, int32_t y) {
    if (pic != nullptr) f.Draw(X + x, Y + y, *pic, 0xFF);
  };
  if (ResultKind == 1 || ResultKind == 2) put(Btn_fu, 10, 26);
  if (ResultKind == 2) put(Btn_gun, 10, 52);
  if (ResultKind == 3) put(Str_draw, 10, 52);
  if (ResultKind != 1 && ResultKind != 2) return;
  for (const Line& l : Lines) DrawGameText(f, X + l.X, Y + l.Y - 5, kMjWhite, l.Text, true, l.Width, 26, 1);
  for (const PatternLine& p : Patterns) DrawGameText(f, X + p.X, Y + p.Y, kMjCyan, p.Text, false, p.Width, p.LineHeight, 1);
  DrawGameText(f, X + 10, Y + 193, kMjRed, TotalLine, true, 300, 26, 1);
}

// ---- the table ----

TWyl_ChessMJ::TWyl_ChessMJ() : TWyl_TableGame("TWyl_ChessMJ", 10) {
  ChessMahjongGame = this;
  F_back2.reset(LoadGamePicture(kTableGameArchive, "F_back2"));
  F_Chess.reset(LoadGamePicture(kTableGameArchive, "F_Chess"));
  F_ChessB.reset(LoadGamePicture(kTableGameArchive, "F_ChessB"));
  F_master.reset(LoadGamePicture(kTableGameArchive, TableGamePictureName("F_master", true)));
  const char* backs[4] = {"F_ChessC", "F_ChessR", "F_ChessU", "F_ChessL"};
  for (size_t i = 0; i < 4; ++i) Backs[i].reset(LoadGamePicture(kTableGameArchive, backs[i]));
  AddTableButton("Btn_Eat", true, 162, 438, 70, [this] { EatClick(); });
  AddTableButton("Btn_Get", true, 247, 438, 70, [this] { DrawClick(); });
  AddTableButton("Btn_Leave", true, 332, 438, 70, [this] { LeaveClick(); });
  A_wash = TWyl_Ani::Create(kTableGameArchive, 1, 6, "A_wash");
  A_wash->EndMode = 2;
  A_wash->OnDone = [this] { WashDone(); };
  A_fu = TWyl_Ani::Create(kTableGameArchive, 1, 4, "A_fu");
  A_Gun = TWyl_Ani::Create(kTableGameArchive, 1, 4, "A_Gun");
  LayoutPieces();
  MakeTableParts([this] { LeaveConfirmed(); }, [this](int32_t code) { EmotionChosen(code); });
  Countdown->OnZero = [this] { CountdownExpired(); };
  if (MahjongScoreWindow == nullptr) {
    MahjongScoreWindow = new TWyl_ScoreForm();
    MahjongScoreWindow->SetBounds(OriginX + 82, OriginY + 108, 370, 270);
    MahjongScoreWindow->SetupButtons();
  }
  DealerSeat = 0;
  TurnSeat = 0;
  // Uses the animations without a null test, so they have to be made first.
  ResetDeal();
}

TWyl_ChessMJ::~TWyl_ChessMJ() {
  delete MahjongScoreWindow;
  MahjongScoreWindow = nullptr;
  if (ChessMahjongGame == this) ChessMahjongGame = nullptr;
}

void TWyl_ChessMJ::SendAgainOrOver(uint8_t code) { SendTable(186, {code}); }

void TWyl_ChessMJ::QuitTable() {
  if (EndAsked) return;
  SendTable(186, {1});
  SendTableLeft();
  End();
}

// Seat 1's pieces run to the right, seat 2's up, seat 3's to the left and seat 4's down. The fifth
// slot stands 18 pixels apart: for seat 1 the fourth ends at 80 + 135 + 45 = 260 and the fifth
// starts at 278. This also empties every hand.
void TWyl_ChessMJ::LayoutPieces() {
  for (int32_t s = 1; s <= 4; ++s) {
    HandSeat& h = Hands[static_cast<size_t>(s - 1)];
    h.Pieces.fill(0);
    const int32_t sx = SeatX(s), sy = SeatY(s);
    const auto at = [](int32_t x, int32_t y) { return Rect{x, y, x + kMjSlotW, y + kMjSlotH}; };
    for (int32_t j = 0; j < 4; ++j) {
      Rect r{};
      if (s == 1) r = at(sx + 80 + 45 * j, sy + 3);
      if (s == 2) r = at(sx, sy - 56 - 47 * j);
      if (s == 3) r = at(sx - 71 - 45 * j, sy + 27);
      if (s == 4) r = at(sx + 28, sy + 108 + 47 * j);
      h.Slots[static_cast<size_t>(j)] = r;
    }
    if (s == 1) h.Slots[4] = at(sx + 278, sy + 3);
    if (s == 2) h.Slots[4] = at(sx, sy - 262);
    if (s == 3) h.Slots[4] = at(sx - 269, sy + 27);
    if (s == 4) h.Slots[4] = at(sx + 28, sy + 314);
  }
}

void TWyl_ChessMJ::ResetDeal() {
  // Belongs with the LayoutPieces call below, which puts a raised slot back; doing only one of the
  // two would leave a slot shifted by kMjLift.
  Lifted = 0;
  LiftedSlot = 0;
  Selected = 0;
  MyTurn = 0;
  BigDiscardShown = 0;
  State = 0;
  WinClaimed = 0;
  A_fu->Active = 0;
  A_Gun->Active = 0;
  DiscardPile.clear();
  Wall = 16;
  StopArrow();
  TurnSeat = 0;
  LastDiscard = 0;
  LayoutPieces();
  for (SeatInfo& seat : Seats) seat.FigureHover = seat.ChipsHover = false;
  if (TableConfirmBox != nullptr) TableConfirmBox->Visible = 0;
}

bool TWyl_ChessMJ::OnTableSetup(const std::array<int32_t, 4>& ids, int32_t turnSeconds, uint8_t currency,
                                int32_t base, int32_t tai, uint8_t token) {
  if (!SetSeats(ids)) return false;
  TurnSeconds = turnSeconds;
  Currency = currency;
  BaseAmount = base;
  TaiAmount = tai;
  TableToken = token;
  if (MahjongScoreWindow != nullptr) {
    MahjongScoreWindow->BaseAmount = base;
    MahjongScoreWindow->TaiAmount = tai;
  }
  return true;
}

void TWyl_ChessMJ::OnNewDeal() {
  ResetDeal();
  State = 1;
  if (!A_wash->Active) A_wash->Start(OriginX + 82, OriginY + 108, 0, 150);
}

void TWyl_ChessMJ::WashDone() {
  State = 2;
  // The wall starts full, and UpdateState takes pieces off until the 16 of the four hands are
  // gone.
  Wall = 32;
  StepTick = FrameNow;
}

void TWyl_ChessMJ::OnDealer(int32_t id) { DealerSeat = std::max(SeatOf(id), 0); }

// Jumps straight to play whatever the animation has reached, so a hand that comes early stops the
// washing and sets the wall to the 16 pieces left over.
void TWyl_ChessMJ::OnHand(const std::vector<uint8_t>& pieces) {
  State = 3;
  A_wash->Active = 0;
  Wall = 16;
  for (size_t i = 0; i < pieces.size() && i < 5; ++i) Hands[0].Pieces[i] = pieces[i];
  SortHand(1);
}

// Orders only the first four places; the fifth stays out because the piece just taken is shown
// apart and picked as slot 5.
void TWyl_ChessMJ::SortHand(int32_t seat) {
  if (seat < 1 || seat > 4) return;
  auto& p = Hands[static_cast<size_t>(seat - 1)].Pieces;
  for (size_t i = 0; i < 4; ++i)
    for (size_t j = i + 1; j < 4; ++j)
      if (p[j] < p[i]) std::swap(p[i], p[j]);
}

void TWyl_ChessMJ::OnTurn(int32_t id) {
  StopArrow();
  const int32_t seat = SeatOf(id);
  TurnSeat = static_cast<uint8_t>(std::max(seat, 0));
  StartArrow(seat);
  MyTurn = 0;
  if (seat == 1) {
    MyTurn = 1;
    if (!Countdown->Running) Countdown->Start(TurnSeconds);
  }
}

void TWyl_ChessMJ::EatClick() {
  // A fifth piece means this turn's choice has been made, so both buttons work only while it is
  // missing.
  if (!MyTurn || DrawnPiece() != 0) return;
  SendTable(184, {1});
  Countdown->Running = 0;
}

void TWyl_ChessMJ::DrawClick() {
  if (!MyTurn || DrawnPiece() != 0) return;
  SendTable(184, {2});
  Countdown->Running = 0;
}

// The other seats' pieces are not known during play, so the 1 in their fifth place only makes
// DrawHands show one more back. The answer is false when the action ends the deal or the game.
bool TWyl_ChessMJ::OnAction(int32_t id, uint8_t action) {
  const int32_t seat = SeatOf(id);
  switch (action) {
    case 1:
      LastDiscard = 0;
      if (!DiscardPile.empty()) DiscardPile.pop_back();
      if (seat >= 2) Hands[static_cast<size_t>(seat - 1)].Pieces[4] = 1;
      return true;
    case 2:
      if (Wall > 0) --Wall;
      if (seat == 1) DrewFromWall = 1;
      if (seat >= 2) Hands[static_cast<size_t>(seat - 1)].Pieces[4] = 1;
      return true;
    case 3:
      if (MahjongScoreWindow != nullptr) MahjongScoreWindow->ShowResult(3, 0, 0);
      return false;
    case 4:
      // The table is left before the game goes; nothing follows.
      if (!EndAsked) {
        SendTableLeft();
        End();
      }
      return false;
    default:
      return true;
  }
}

// A winning hand is claimed at once without asking the player, and WinClaimed holds back a second
// claim until ResetDeal. Any other hand gets a countdown for choosing the discard.
void TWyl_ChessMJ::OnPieceGot(uint8_t piece) {
  DrawnPiece() = piece;
  if (WinClaimed) return;
  if (!IsWinningHand(piece)) {
    if (!Countdown->Running) Countdown->Start(TurnSeconds);
    return;
  }
  SendTable(184, {static_cast<uint8_t>(DrewFromWall ? 5 : 4)});
  WinClaimed = 1;
}

// Only reports the discard; OnDiscard changes the hand and needs Selected to know which place to
// refill. MyTurn drops here so that a second click sends nothing.
void TWyl_ChessMJ::SelectPiece(int32_t slot) {
  if (!MyTurn || slot < 1 || slot > 5) return;
  Selected = static_cast<uint8_t>(slot);
  if (DrawnPiece() == 0) return;
  SendTable(185, {Hands[0].Pieces[static_cast<size_t>(slot - 1)]});
  MyTurn = 0;
  Countdown->Running = 0;
}

// When time runs out, the turn is played by drawing, or by discarding the piece just taken.
void TWyl_ChessMJ::CountdownExpired() {
  if (!MyTurn) return;
  if (DrawnPiece() != 0)
    SelectPiece(5);
  else
    DrawClick();
}

bool TWyl_ChessMJ::OnDiscard(int32_t id, uint8_t piece) {
  LastDiscard = piece;
  const int32_t seat = SeatOf(id);
  if (seat < 0) return false;
  LastDiscarder = seat;
  if (seat == 1) {
    // The fifth piece fills the place given up. Holding 2, 4, 6, 9 with 5 drawn and slot 2 chosen,
    // 4 leaves and the hand becomes 2, 5, 6, 9. With slot 5 chosen only the drawn piece goes.
    if (Selected >= 1 && Selected <= 4) Hands[0].Pieces[Selected - 1u] = DrawnPiece();
    DrawnPiece() = 0;
    SortHand(1);
    Countdown->Running = 0;
  }
  Selected = 0;
  BigDiscardShown = 1;
  if (DiscardPile.size() >= static_cast<size_t>(PileSize)) return false;
  DiscardPile.push_back(piece);
  DiscardTick = FrameNow;
  if (seat >= 2) {
    Hands[static_cast<size_t>(seat - 1)].Pieces[4] = 0;
    if (!WinClaimed && IsWinningHand(piece)) {
      SendTable(184, {4});
      WinClaimed = 1;
      return false;
    }
  }
  // Code 6 follows the player's own discard too, not just those of others left unclaimed.
  SendTable(184, {6});
  return true;
}

bool TWyl_ChessMJ::IsWinningHand(uint8_t p) const {
  return IsWinningHand({Hands[0].Pieces[0], Hands[0].Pieces[1], Hands[0].Pieces[2], Hands[0].Pieces[3]}, p);
}

// Wants a triple and a pair among the five pieces. A triple is a complete set from kMjSets or
// three equal soldiers (kind 7 or 14); a pair is two equal pieces or the kings 1 and 8 together.
// Five equal soldiers win outright, and four lose.
bool TWyl_ChessMJ::IsWinningHand(const std::array<uint8_t, 4>& hand, uint8_t p) {
  const std::array<uint8_t, 5> five{hand[0], hand[1], hand[2], hand[3], p};
  uint16_t mask = 0;
  for (const uint8_t k : five)
    if (MjPiece(k)) mask = static_cast<uint16_t>(mask | (1u << k));
  int32_t triple = 0;
  uint16_t tripleSet = 0;
  // Five pieces can complete at most one set, so the search stops there. Two of three leave triple
  // at 1, which is not enough to win.
  for (const uint16_t set : kMjSets) {
    const uint16_t common = static_cast<uint16_t>(set & mask);
    if (common == set) {
      triple = 2;
      tripleSet = set;
      break;
    }
    if (std::popcount(common) == 2) {
      triple = 1;
      tripleSet = set;
    }
  }
  bool soldierPair = false;
  for (const uint8_t soldier : {uint8_t{7}, uint8_t{14}}) {
    const auto n = std::count(five.begin(), five.end(), soldier);
    if (n == 2) {
      if (triple == 2) return true;
      // Remembered because the triple may still come from kind 14, as in 7, 7, 14, 14, 14.
      soldierPair = true;
    } else if (n == 3) {
      triple = 2;
    } else if (n == 4) {
      return false;
    } else if (n == 5) {
      return true;
    }
  }
  if (soldierPair && triple == 2) return true;
  if (triple != 2) return false;
  const bool kings = std::count(five.begin(), five.end(), 1) > 0 && std::count(five.begin(), five.end(), 8) > 0;
  // The kings count as the pair only if the triple uses neither: 4, 5, 6, 1, 8 wins, while 1, 2,
  // 3, 8, 9 does not.
  if (kings) return !(tripleSet != 0 && (tripleSet & ((1u << 1) | (1u << 8))) != 0);
  const int32_t kinds = std::popcount(mask);
  // A set plus a pair shows four kinds. In 4, 5, 6, 9, 9 the doubled 9 lies outside the set and
  // wins; in 4, 5, 6, 6, 9 the doubled 6 belongs to it and fails.
  if (kinds == 4) {
    uint8_t doubled = 0;
    for (size_t i = 0; i < 4 && doubled == 0; ++i)
      if (p == hand[i]) doubled = p;
    for (size_t i = 0; i < 4 && doubled == 0; ++i)
      for (size_t j = i + 1; j < 4 && doubled == 0; ++j)
        if (hand[i] == hand[j]) doubled = hand[i];
    if (!MjPiece(doubled) || tripleSet == 0) return false;
    return (tripleSet & (1u << doubled)) == 0;
  }
  // Two kinds remain when three soldiers meet a plain pair, such as 7, 7, 7, 9, 9.
  return kinds == 2;
}

void TWyl_ChessMJ::OnResult(int32_t winner, int32_t discarder, uint8_t bits, uint8_t tai) {
  const int32_t ws = SeatOf(winner), ds = SeatOf(discarder);
  const auto mark = [](TWyl_Ani& a, int32_t seat) {
    const auto& o = MarkOffsets[static_cast<size_t>(seat - 1)];
    a.Start(SeatX(seat) + o[0], SeatY(seat) + o[1], 0, 200);
  };
  if (ws > 0) mark(*A_fu, ws);
  if (ds > 0) mark(*A_Gun, ds);
  if (MahjongScoreWindow != nullptr) {
    TWyl_ScoreForm& w = *MahjongScoreWindow;
    // The names of the last deal are dropped before new ones are added. A discarder with a seat
    // makes this kind 2 with both names; otherwise the winner stands alone as kind 1.
    w.ClearLines();
    w.AddLine(ws > 0 ? Seats[static_cast<size_t>(ws - 1)].Name : RosterName(winner), "", 1);
    if (ds > 0) w.AddLine(Seats[static_cast<size_t>(ds - 1)].Name, "", 1);
    w.ShowResult(ds > 0 ? 2 : 1, tai, bits);
  }
  MyTurn = 0;
  Countdown->Running = 0;
}

bool TWyl_ChessMJ::OnReveal(int32_t id, const std::array<uint8_t, 5>& pieces) {
  const int32_t seat = SeatOf(id);
  if (seat < 0) return false;
  Hands[static_cast<size_t>(seat - 1)].Pieces = pieces;
  State = 4;
  return true;
}

bool TWyl_ChessMJ::OnEmotion(int32_t id, uint8_t code) {
  const int32_t seat = SeatOf(id);
  // EmotionChosen has already shown the player's own emotion, so seat 1 is passed over here.
  if (seat < 2) return false;
  if (TableEmotionPanel != nullptr) TableEmotionPanel->ShowEmotion(seat, code);
  return true;
}

void TWyl_ChessMJ::EmotionChosen(int32_t code) {
  SendTable(187, {static_cast<uint8_t>(code)});
  if (TableEmotionPanel != nullptr) TableEmotionPanel->ShowEmotion(1, code);
}

void TWyl_ChessMJ::LeaveClick() { AskLeave("现在离开会损失一底筹码，选择离开则扣除一底筹码"); }

void TWyl_ChessMJ::LeaveConfirmed() {
  if (EndAsked) return;
  if (TableConfirmBox != nullptr) TableConfirmBox->Visible = 0;
  SendTable(184, {3});
  SendTableLeft();
  End();
}

TWyl_TableScoreForm* TWyl_ChessMJ::ScoreWindow() const { return MahjongScoreWindow; }

// Called from both Update and Draw; the wall step waits on FrameNow, so the second call does not
// speed it up. The wall shrinks from 32 to 16, and one step later code 183 is sent and play
// begins.
void TWyl_ChessMJ::UpdateState() {
  if (EndAsked) return;
  switch (State) {
    case 2:
      if (FrameNow - StepTick > kMjWallStepMs) {
        StepTick = FrameNow;
        if (Wall <= 16) {
          SendTable(183, {});
          State = 3;
        } else {
          --Wall;
        }
      }
      break;
    default:
      TickCountdowns();
      break;
  }
  if (BigDiscardShown && FrameNow - DiscardTick > kMjBigDiscardMs) BigDiscardShown = 0;
}

void TWyl_ChessMJ::Update(int32_t x, int32_t y) {
  TMiniGame::Update(x, y);
  UpdateState();
}

void TWyl_ChessMJ::MouseDown(uint8_t button, int32_t x, int32_t y) {
  if (!PressTableParts(button, x, y) || !MyTurn) return;
  for (int32_t i = 1; i <= 4; ++i)
    if (Hands[0].Slots[static_cast<size_t>(i - 1)].Contains(x, y)) {
      SelectPiece(i);
      return;
    }
  if (Hands[0].Slots[4].Contains(x, y)) SelectPiece(5);
}

// Raises a piece by moving its rectangle, so drawing and clicks follow along. Only one slot is
// raised at a time: going to a neighbour first lowers the old one, and the next mouse move raises
// the new one.
void TWyl_ChessMJ::MouseMove(int32_t x, int32_t y) {
  TMiniGame::MouseMove(x, y);
  auto& slots = Hands[0].Slots;
  if (!Lifted) {
    for (int32_t i = 1; i <= 5; ++i) {
      Rect& r = slots[static_cast<size_t>(i - 1)];
      if (!r.Contains(x, y)) continue;
      r.top -= kMjLift;
      r.bottom -= kMjLift;
      Lifted = 1;
      LiftedSlot = static_cast<uint8_t>(i);
      return;
    }
    return;
  }
  Rect& r = slots[static_cast<size_t>(LiftedSlot - 1)];
  if (r.Contains(x, y)) return;
  r.top += kMjLift;
  r.bottom += kMjLift;
  Lifted = 0;
}

void TWyl_ChessMJ::DrawPiece(Tgk_PlainPic& frame, uint8_t piece, int32_t x, int32_t y, bool big) const {
  const Tgk_Mem8bit* pic = big ? F_ChessB.get() : F_Chess.get();
  if (pic == nullptr || !MjPiece(piece)) return;
  const int32_t w = big ? 2 * kMjFaceW : kMjFaceW, h = big ? 2 * kMjFaceH : kMjFaceH;
  // The sheet holds seven faces in a row: piece 9 is column 1, row 1, cut from (43, 47) at normal
  // size.
  const int32_t col = (piece - 1) % 7, row = (piece - 1) / 7;
  frame.DrawRect(x, y, *pic, Rect{col * w, row * h, (col + 1) * w, (row + 1) * h}, 0xFF);
}

void TWyl_ChessMJ::DrawBack(Tgk_PlainPic& frame, int32_t seat, int32_t x, int32_t y) const {
  const Tgk_Mem8bit* pic = Backs[static_cast<size_t>(seat - 1)].get();
  if (pic != nullptr) frame.Draw(x, y, *pic, 0xFF);
}

void TWyl_ChessMJ::DrawHands(Tgk_PlainPic& frame) const {
  const HandSeat& own = Hands[0];
  for (size_t j = 0; j < 4; ++j) {
    const Rect& r = own.Slots[j];
    if (own.Pieces[j] != 0)
      DrawPiece(frame, own.Pieces[j], r.left, r.top, false);
    else
      DrawBack(frame, 1, r.left, r.top);
  }
  if (DrawnPiece() != 0) DrawPiece(frame, DrawnPiece(), own.Slots[4].left, own.Slots[4].top, false);
  for (int32_t s = 2; s <= 4; ++s) {
    const HandSeat& h = Hands[static_cast<size_t>(s - 1)];
    const size_t n = h.Pieces[4] != 0 ? 5 : 4;
    for (size_t j = 0; j < n; ++j) {
      if (State == 4)
        DrawPiece(frame, h.Pieces[j], h.Slots[j].left, h.Slots[j].top, false);
      else
        DrawBack(frame, s, h.Slots[j].left, h.Slots[j].top);
    }
  }
}

void TWyl_ChessMJ::DrawWallAndPile(Tgk_PlainPic& frame) const {
  // Pieces stand in stacks of two, the even one 10 pixels higher and drawn over the odd one.
  // Numbers 17 to 32 form the lower row, so piece 18 is at (94, 263), and dealing down to 16
  // empties just that row.
  for (int32_t i = 1; i <= Wall; ++i) {
    const int32_t x = i <= 16 ? 94 + 43 * ((i - 1) / 2) : 94 + 43 * ((i - 17) / 2);
    const int32_t y = i <= 16 ? (i % 2 == 1 ? 162 : 152) : (i % 2 == 1 ? 273 : 263);
    DrawBack(frame, 1, OriginX + x, OriginY + y);
  }
  // The second row of discards overlaps the place of the lower wall row, so the pile waits until
  // the dealing is over.
  if (State == 2) return;
  const int32_t shown = static_cast<int32_t>(DiscardPile.size()) - (BigDiscardShown ? 1 : 0);
  for (int32_t n = 0; n < shown; ++n)
    DrawPiece(frame, DiscardPile[static_cast<size_t>(n)], OriginX + 94 + 43 * (n % 8), OriginY + (n < 8 ? 220 : 286),
              false);
}

void TWyl_ChessMJ::Draw(Tgk_PlainPic& frame) {
  UpdateState();
  if (EndAsked) return;
  DrawSeats(frame);
  if (frame.Pixels != nullptr) {
    if (F_back2 != nullptr) frame.Draw(OriginX + 82, OriginY + 108, *F_back2, 0xFF);
    if (DealerSeat >= 1 && DealerSeat <= 4 && F_master != nullptr)
      frame.Draw(SeatX(DealerSeat) + 42, SeatY(DealerSeat) - 2, *F_master, 0xFF);
    if (State == 2) {
      DrawWallAndPile(frame);
      // Hands fill seat by seat: with 26 pieces left, 6 are dealt, so seat 1 shows four and seat 2
      // shows two.
      const int32_t dealt = 32 - Wall;
      for (int32_t s = 1; s <= 4; ++s) {
        const int32_t n = std::clamp(dealt - 4 * (s - 1), 0, 4);
        for (int32_t j = 0; j < n; ++j) {
          const Rect& r = Hands[static_cast<size_t>(s - 1)].Slots[static_cast<size_t>(j)];
          DrawBack(frame, s, r.left, r.top);
        }
      }
    } else if (State >= 3) {
      DrawHands(frame);
      DrawWallAndPile(frame);
      if (State == 3 && BigDiscardShown && !DiscardPile.empty() && LastDiscarder >= 1 && LastDiscarder <= 4) {
        const auto& p = BigDiscardPoints[static_cast<size_t>(LastDiscarder - 1)];
        DrawPiece(frame, LastDiscard, OriginX + p[0], OriginY + p[1], true);
      }
    }
  }
  DrawSeatHints();
  // Steps from here on can end the game through their callbacks, and the repeated tests of
  // EndAsked stop the frame once that has happened.
  A_wash->Step();
  if (EndAsked) return;
  RenderButtons();
  if (EndAsked) return;
  for (auto& a : Arrows) a->Step();
  Countdown->Render();
  if (MahjongScoreWindow != nullptr) MahjongScoreWindow->Render(GameMenuHandler);
  if (EndAsked) return;
  A_fu->Step();
  A_Gun->Step();
  if (TableEmotionPanel != nullptr) TableEmotionPanel->Render(GameMenuHandler);
  if (TableConfirmBox != nullptr) TableConfirmBox->Render(GameMenuHandler);
  if (EndAsked) return;
  TrackMouse();
}
