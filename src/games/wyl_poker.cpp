/*
 * Runs the local player's side of a four-player card table: it shows the deal, lets the player
 * pick cards and draws all of it. The On... methods take in what the server announces and move
 * State along, UpdateState steps the timed parts, and Draw paints by State. A click only sends a
 * request: cards leave the hand when OnPlay brings the play back, so the hand follows the server.
 * Seat 1, index 0 of Hands, is the own seat. Classify and Beats keep hopeless plays from being
 * sent. The game owns the result window, whose buttons call back into it through CardGame.
 */
#include "games/wyl_poker.h"

#include <algorithm>
#include <cstdio>

#include "chars/gk_role.h"
#include "requests/gk_msgsender.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "text/gk_tpu_chin.h"
#include "ui/b_sgame.h"
#include "ui/gk_menuhandler.h"
#include "ui/wyl_ani.h"

TWyl_Poker* CardGame = nullptr;
TWyl_PScoreForm* CardScoreWindow = nullptr;

namespace {

constexpr int32_t kCardW = 68, kCardH = 90;
constexpr uint32_t kCutCardMs = 3000;
constexpr uint32_t kBigPlayMs = 1000;
constexpr int32_t kCardCyan = 0x07FF, kCardRed = 0xF800, kCardBlack = 0x0841, kCardYellow = 0xFFE0;
// Rows of the face sheet by suit (clubs, diamonds, hearts, spades).
constexpr int32_t kCardSuitRow[4] = {2, 0, 1, 3};

// Cards are numbered 1..52 in four runs of thirteen, and 0 marks an empty place in a hand. Card
// 16, for example, has rank 15 % 13 + 1 = 3 and suit 15 / 13 + 1 = 2, the three of diamonds. Rank
// and Suit have no answer for 0, so test for it before using them.
bool IsCard(uint8_t c) { return c >= 1 && c <= 52; }

// Gives 0 while there is no own role, which is also the value LastPlayer holds before the first
// play of a deal.
int32_t OwnCardId() { return OwnRole != nullptr ? OwnRole->Id : 0; }

// Pads on the left to twelve bytes so that the money figures end in one column; longer text is not
// shortened to twelve.
std::string RightAligned12(const std::string& text) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%12s", text.c_str());
  return buf;
}

}  // namespace

// ---- the result window ----

TWyl_PScoreForm::TWyl_PScoreForm() {
  Background.reset(LoadGamePicture(kTableGameArchive, "F_desk"));
  F_X2.reset(LoadGamePicture(kTableGameArchive, "F_X2"));
}

TWyl_PScoreForm::~TWyl_PScoreForm() = default;

// Counts the halvings until 1 is left: 4 goes to 2 and then 1, giving 2, while 0 and 1 both give
// 0. DrawFrame draws that many marks.
int32_t TWyl_PScoreForm::DoublingCount(uint8_t bits) {
  int32_t n = 0;
  for (uint32_t b = bits; b > 1; b >>= 1) ++n;
  return n;
}

// Lines holds two rows a player, the winner in 0 and 1 and loser i in 2i and 2i + 1, while
// Texts2[i] holds the money of the same player. Everything is blanked first, so a deal with fewer
// losers keeps no rows of the one before.
void TWyl_PScoreForm::ShowResult(const CardDealResult& result) {
  ShowWithCountdown();
  Lines.assign(8, Line{});
  Texts2.assign(4, std::string());
  DoublingCounts.fill(0);
  const std::string winner = TWyl_TableGame::RosterName(result.Winner);
  // With an unknown winner the window still opens and counts down, only without text.
  if (winner.empty()) return;
  Lines[0] = Line{winner, 0, 0, 0, 0, kCardCyan};
  // The glyph set is the traditional one: this GB text shows as 獲勝, while
  // the traditional characters' own GBK codes would find no glyph.
  Lines[1] = Line{"获胜", 0, 0, 0, 0, kCardRed};
  Texts2[0] = RightAligned12("+" + std::to_string(result.Won));
  for (size_t i = 1; i <= 3 && i <= result.Losers.size(); ++i) {
    const CardDealResult::Loser& l = result.Losers[i - 1];
    const std::string name = TWyl_TableGame::RosterName(l.Id);
    // The first loser without a name ends the list, and the remaining rows stay blank.
    if (name.empty()) break;
    Lines[2 * i] = Line{name, 0, 0, 0, 0, kCardCyan};
    Lines[2 * i + 1] = Line{"剩余" + std::to_string(l.CardsLeft) + "张", 0, 0, 0, 0, kCardRed};
    Texts2[i] = RightAligned12("-" + std::to_string(l.Lost));
    DoublingCounts[i - 1] = DoublingCount(l.Doubling);
  }
}

void TWyl_PScoreForm::PlayAgain() {
  Visible = 0;
  if (CardGame != nullptr) CardGame->SendAgainOrOver(2);
}

void TWyl_PScoreForm::Quit() {
  // The pointer is taken before anything is changed, since QuitTable ends the game and no member
  // may be used after it.
  TWyl_Poker* game = CardGame;
  Visible = 0;
  if (Countdown != nullptr) Countdown->Running = 0;
  // The window goes with the game; the end of the activity is the last act.
  if (game != nullptr) game->QuitTable();
}

void TWyl_PScoreForm::DrawFrame() {
  TWyl_MsgForm::DrawFrame();
  if (FramePic == nullptr) return;
  Tgk_PlainPic& f = *FramePic;
  for (size_t n = 0; n < Lines.size() && n < 8; ++n)
    DrawGameText(f, X + 10, Y + 10 + 27 * static_cast<int32_t>(n), Lines[n].Color, Lines[n].Text, true, 160, 48, 1);
  // Rows are 27 apart and a player has two, so these texts step by 54 and start at 37, beside each
  // player's second row. The doubling marks below use the same heights: loser 1 is at 37 + 54 =
  // 91, which is row 3 at 10 + 81.
  for (size_t i = 0; i < Texts2.size() && i < 4; ++i)
    DrawGameText(f, X + 210, Y + 37 + 54 * static_cast<int32_t>(i), kCardRed, Texts2[i], true, 160, 48, 1);
  if (F_X2 == nullptr) return;
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t k = 1; k <= DoublingCounts[static_cast<size_t>(i - 1)]; ++k)
      f.Draw(X + 94 + 26 * k, Y + 37 + 54 * i, *F_X2, 0xFF);
}

// ---- the rules ----

const char* TWyl_Poker::KindName(int32_t kind) {
  static const char* const names[7] = {"随意", "单张", "一对", "顺子", "葫芦", "四条", "同花顺"};
  return kind >= 0 && kind <= 6 ? names[kind] : "";
}

const char* TWyl_Poker::SuitName(int32_t suit) {
  static const char* const names[5] = {"无", "梅花", "方块", "红心", "黑桃"};
  return suit >= 0 && suit <= 4 ? names[suit] : "";
}

// Leaves out untouched whenever it returns false. Only one, two or five cards can form a
// combination, and a flush that is not a straight is refused. The key card decides the comparison
// in Beats.
bool TWyl_Poker::Classify(const std::vector<uint8_t>& cards, Combination& out) {
  for (const uint8_t c : cards)
    if (!IsCard(c)) return false;
  uint8_t key = 0;
  if (cards.size() == 1) {
    out.Kind = 1;
    key = cards[0];
  } else if (cards.size() == 2) {
    if (Rank(cards[0]) != Rank(cards[1])) return false;
    out.Kind = 2;
    // Of a pair the higher suit is the key, so the pair with the spade wins a tie in rank.
    key = Suit(cards[0]) > Suit(cards[1]) ? cards[0] : cards[1];
  } else if (cards.size() == 5) {
    std::vector<uint8_t> s = cards;
    // Sorting by rank puts any group of three or four at one end, so counting the ranks of the
    // first and last card is enough to recognise both: 5 5 5 5 9 gives a = 4, b = 1.
    std::stable_sort(s.begin(), s.end(), [](uint8_t a, uint8_t b) { return Rank(a) < Rank(b); });
    const auto sameRank = [&](uint8_t c) {
      return std::count_if(s.begin(), s.end(), [&](uint8_t d) { return Rank(d) == Rank(c); });
    };
    const auto a = sameRank(s.front()), b = sameRank(s.back());
    if (a == 4 || b == 4) {
      out.Kind = 5;
      key = a == 4 ? s.front() : s.back();
    } else if ((a == 3 && b == 2) || (a == 2 && b == 3)) {
      out.Kind = 4;
      key = a == 3 ? s.front() : s.back();
    } else {
      // The ace has rank 1 and sorts to the front, so ten to ace is not a run of consecutive ranks
      // and needs its own test. Its key is the ace, order 12.
      const bool tenToAce = Rank(s[0]) == 1 && Rank(s[1]) == 10 && Rank(s[2]) == 11 && Rank(s[3]) == 12 &&
                            Rank(s[4]) == 13;
      if (tenToAce) {
        key = s[0];
      } else {
        for (size_t i = 1; i < 5; ++i)
          if (Rank(s[i]) != Rank(s[i - 1]) + 1) return false;
        // A straight from two to six takes the two as key, order 13, and so ranks above ten to
        // ace. Any other takes its last card: ace to five has the five, order 3. Jack to two does
        // not pass the loop above and is no straight.
        key = Rank(s[0]) == 2 ? s[0] : s[4];
      }
      const bool flush = std::all_of(s.begin(), s.end(), [&](uint8_t c) { return Suit(c) == Suit(s[0]); });
      out.Kind = flush ? 6 : 3;
    }
  } else {
    return false;
  }
  out.Order = OrderOf(Rank(key));
  out.Suit = Suit(key);
  return true;
}

// Table kind 0 means a free lead. Four of a kind and the straight flush are settled first because
// they may be laid on other kinds; everything else has to match the kind on the table.
bool TWyl_Poker::Beats(const Combination& c, int32_t tableKind, int32_t tableRank, int32_t tableSuit) {
  const int32_t o = c.Order, s = c.Suit;
  // Four of a kind fails only against a straight flush or a higher four.
  if (c.Kind == 5) return !(tableKind == 6 || (tableKind == 5 && o < tableRank));
  // A straight flush fails only against another one of higher order, or of equal order and higher
  // suit.
  if (c.Kind == 6) return !(tableKind == 6 && (o < tableRank || (o == tableRank && s < tableSuit)));
  if (tableKind == 0) return true;
  if (c.Kind != tableKind) return false;
  if (tableRank == 0) return true;
  if (o < tableRank) return false;
  // Suits break ties for singles, pairs and straights only: the three of spades (order 1, suit 4)
  // goes on the three of clubs (order 1, suit 1), but not the other way round. A full house is
  // compared by its triple alone, whose key suit depends on the order of picking.
  if (c.Kind <= 3 && o == tableRank && s < tableSuit) return false;
  return true;
}

// ---- the table ----

TWyl_Poker::TWyl_Poker() : TWyl_TableGame("TWyl_Poker", 0) {
  // Set at once, because the result window reaches the game through this global.
  CardGame = this;
  F_Desk.reset(LoadGamePicture(kTableGameArchive, "F_Desk"));
  F_poker.reset(LoadGamePicture(kTableGameArchive, "F_poker"));
  F_Bpoker.reset(LoadGamePicture(kTableGameArchive, "F_Bpoker"));
  F_porkU.reset(LoadGamePicture(kTableGameArchive, "F_porkU"));
  F_porkR.reset(LoadGamePicture(kTableGameArchive, "F_porkR"));
  F_porkL.reset(LoadGamePicture(kTableGameArchive, "F_porkL"));
  AddTableButton("Btn_pork", true, 164, 438, 55, [this] { PlayClick(); });
  AddTableButton("Btn_pass", false, 224, 438, 55, [this] { PassClick(); });
  AddTableButton("Btn_Rec", true, 284, 438, 55, [this] { ClearSelection(); });
  AddTableButton("Btn_bleave", true, 344, 438, 55, [this] { LeaveClick(); });
  A_PWash = TWyl_Ani::Create(kTableGameArchive, 1, 12, "A_PWash");
  A_PWash->EndMode = 2;
  // The end of the shuffle animation is what tells the server that it may go on, through
  // ShuffleDone.
  A_PWash->OnDone = [this] { ShuffleDone(); };
  A_win = TWyl_Ani::Create(kTableGameArchive, 1, 4, TableGamePictureName("A_win", true));
  A_four = TWyl_Ani::Create(kTableGameArchive, 1, 8, TableGamePictureName("A_four", true));
  A_four2 = TWyl_Ani::Create(kTableGameArchive, 1, 53, TableGamePictureName("A_four2", true));
  A_same = TWyl_Ani::Create(kTableGameArchive, 1, 8, TableGamePictureName("A_same", true));
  A_same2 = TWyl_Ani::Create(kTableGameArchive, 1, 53, TableGamePictureName("A_same2", true));
  for (TWyl_Ani* a : {A_four.get(), A_four2.get(), A_same.get(), A_same2.get()}) a->EndMode = 4;
  LayoutCards();
  MakeTableParts([this] { LeaveConfirmed(); }, [this](int32_t code) { EmotionChosen(code); });
  Countdown->OnZero = [this] { CountdownExpired(); };
  // The window is created hidden behind a global but belongs to the game; the destructor deletes
  // it.
  if (CardScoreWindow == nullptr) {
    CardScoreWindow = new TWyl_PScoreForm();
    CardScoreWindow->SetBounds(OriginX + 82, OriginY + 108, 370, 270);
    CardScoreWindow->SetupButtons();
  }
  // Has to come after the animations are made, since ResetDeal writes to A_win.
  ResetDeal();
}

TWyl_Poker::~TWyl_Poker() {
  delete CardScoreWindow;
  CardScoreWindow = nullptr;
  if (CardGame == this) CardGame = nullptr;
}

// Slots are spaced closer than a card is wide, so the cards of a hand overlap. The own hand runs
// to the right in steps of 15, seat 2 upwards in steps of 12, seat 3 to the left and seat 4
// downwards. MouseDown uses the own slots as click areas too.
void TWyl_Poker::LayoutCards() {
  for (int32_t s = 1; s <= 4; ++s) {
    CardSeat& h = Hands[static_cast<size_t>(s - 1)];
    const int32_t sx = SeatX(s), sy = SeatY(s);
    for (int32_t j = 1; j <= HandSize; ++j) {
      int32_t x = 0, y = 0;
      if (s == 1) x = sx + 60 + 15 * j, y = sy - 33;
      if (s == 2) x = sx - 14, y = sy - 56 - 12 * j;
      if (s == 3) x = sx - 71 - 15 * j, y = sy + 3;
      if (s == 4) x = sx, y = sy + 88 + 12 * j;
      h.Slots[static_cast<size_t>(j - 1)] = Rect{x, y, x + 16, y + 90};
    }
  }
}

// Clears one deal but leaves DealStartSeat alone, because the next deal counts on from the seat of
// the last winner.
void TWyl_Poker::ResetDeal() {
  DeckLeft = 52;
  State = 0;
  // Armed once a deal, so that the end of the dealing is reported a single time.
  DealDoneToSend = 1;
  TableKind = 0;
  StopArrow();
  A_win->Active = 0;
  TurnSeat = 0;
  TableRank = 0;
  TableSuit = 0;
  LastPlayer = 0;
  MyTurn = 0;
  for (CardSeat& h : Hands) {
    h.Cards.fill(0);
    h.Selected.fill(0);
    h.LastPlay.clear();
    h.HandCount = HandSize;
  }
}

// When the seats cannot be set, the settings of the table stay as they were.
bool TWyl_Poker::OnTableSetup(const std::array<int32_t, 4>& ids, int32_t turnSeconds, uint8_t currency,
                              int32_t cardPrice, uint8_t token) {
  if (!SetSeats(ids)) return false;
  TurnSeconds = turnSeconds;
  Currency = currency;
  CardPrice = cardPrice;
  TableToken = token;
  DealStartSeat = 1;
  return true;
}

// Code 1 starts a fresh deal with the shuffle, code 2 opens the play once the cards are dealt, and
// code 3 ends the game.
void TWyl_Poker::OnDealState(uint8_t code) {
  if (code == 1) {
    ResetDeal();
    State = 1;
    if (!A_PWash->Active) A_PWash->Start(OriginX + 82, OriginY + 108, 0, 150);
  } else if (code == 2) {
    State = 3;
  } else if (code == 3 && !EndAsked) {
    // The table is left before the game goes; nothing follows.
    SendTableLeft();
    End();
  }
}

void TWyl_Poker::ShuffleDone() { SendTable(189, {1}); }

void TWyl_Poker::DealDone() { SendTable(189, {2}); }

void TWyl_Poker::OnDeal(uint8_t cutCard, const std::vector<uint8_t>& cards) {
  A_PWash->Active = 0;
  CutCard = cutCard;
  // The rank of the cut card moves the first seat on. With start seat 3 and cut card 7 the advance
  // is 6 % 4 = 2, and (3 - 1 + 2) % 4 + 1 gives seat 1. A number that is no card moves nothing.
  const int32_t advance = IsCard(cutCard) ? ((cutCard - 1) % 13) % 4 : 0;
  DealStartSeat = (DealStartSeat - 1 + advance) % 4 + 1;
  CardSeat& own = Hands[0];
  own.Cards.fill(0);
  own.Selected.fill(0);
  for (size_t i = 0; i < cards.size() && i < HandSize; ++i) own.Cards[i] = cards[i];
  SortHand();
  own.HandCount = HandSize;
  State = 5;
  StateTick = FrameNow;
}

// Sorts by plain rank and then suit, so the ace lies first although it is high in play, and empty
// places go to the end. The Selected marks do not move along, so they must be clear beforehand, as
// OnDeal makes sure.
void TWyl_Poker::SortHand() {
  auto& c = Hands[0].Cards;
  const auto before = [](uint8_t a, uint8_t b) {
    if (b == 0) return a != 0;
    if (a == 0) return false;
    return Rank(a) < Rank(b) || (Rank(a) == Rank(b) && Suit(a) < Suit(b));
  };
  for (size_t i = 0; i < c.size(); ++i)
    for (size_t j = i + 1; j < c.size(); ++j)
      if (before(c[j], c[i])) std::swap(c[i], c[j]);
}

void TWyl_Poker::OnTurn(int32_t id) {
  StopArrow();
  const int32_t seat = SeatOf(id);
  // An unknown id gives a negative seat, stored as 0 for nobody.
  TurnSeat = static_cast<uint8_t>(std::max(seat, 0));
  StartArrow(seat);
  MyTurn = seat == 1 ? 1 : 0;
  if (!MyTurn) return;
  // Everyone else passed: the own lead is free.
  if (LastPlayer == OwnCardId()) TableKind = 0;
  // A countdown already running is left alone, so a repeated turn message gives no extra time.
  if (!Countdown->Running) Countdown->Start(TurnSeconds);
}

void TWyl_Poker::ClearSelection() { Hands[0].Selected.fill(0); }

// Sends 190 with the table's token, 1 for a play, the kind and the cards. The hand is not changed
// here; OnPlay takes the cards out when the play comes back.
bool TWyl_Poker::TryPlay(const std::vector<uint8_t>& cards) {
  Combination c;
  if (!Classify(cards, c) || !Beats(c, TableKind, TableRank, TableSuit)) return false;
  std::string data{static_cast<char>(TableToken), '\x01', static_cast<char>(c.Kind)};
  for (const uint8_t card : cards) data.push_back(static_cast<char>(card));
  if (GameSender != nullptr) GameSender->SendGameTableCommand(190, data);
  return true;
}

void TWyl_Poker::PlayClick() {
  if (!MyTurn) return;
  const CardSeat& own = Hands[0];
  std::vector<uint8_t> picked;
  bool hasThree = false;
  for (size_t i = 0; i < own.Cards.size(); ++i) {
    // Card 3 is the three of clubs. It is looked for before unselected cards are skipped, since
    // holding it is what matters: as long as it is in the hand, a play has to contain it.
    if (own.Cards[i] == 3) hasThree = true;
    if (own.Cards[i] == 0 || !own.Selected[i]) continue;
    picked.push_back(own.Cards[i]);
    if (picked.size() > 5) {
      Notice("错误牌组");
      ClearSelection();
      return;
    }
  }
  if (picked.empty()) return;
  if (hasThree && std::find(picked.begin(), picked.end(), 3) == picked.end()) {
    Notice("要先出梅花3");
    ClearSelection();
    return;
  }
  if (picked.size() == 3 || picked.size() == 4) {
    Notice("错误牌组");
    ClearSelection();
    return;
  }
  // A pair or five cards that form nothing, or do not beat the table, are refused without a notice
  // and stay selected for correction.
  if (TryPlay(picked)) ClearSelection();
}

// The first byte of 190 tells what is meant: 1 a play, 2 a pass, 3 leaving, 4 a play taken in, 5
// the same with the own hand now empty.
void TWyl_Poker::PassClick() { SendTable(190, {2}); }

void TWyl_Poker::CountdownExpired() {
  if (!MyTurn) return;
  // Someone else's play is on the table, so passing is allowed. On a free lead a card has to be
  // played instead.
  if (LastPlayer != 0 && LastPlayer != OwnCardId()) {
    PassClick();
    return;
  }
  uint8_t lowest = 0;
  for (const uint8_t c : Hands[0].Cards) {
    if (c == 0) continue;
    // Lowest goes by play order and then suit, not by place in the hand, where an ace would be
    // first. Between cards 3 and 16, both order 1, the clubs card 3 wins, so this choice also
    // keeps the rule of leading the three of clubs.
    const bool lower = lowest == 0 || OrderOf(Rank(c)) < OrderOf(Rank(lowest)) ||
                       (OrderOf(Rank(c)) == OrderOf(Rank(lowest)) && Suit(c) < Suit(lowest));
    if (lower) lowest = c;
  }
  // The two ones stand for a play and for kind 1, a single, as in TryPlay.
  if (lowest != 0) SendTable(190, {1, 1, lowest});
}

void TWyl_Poker::OnPlay(int32_t id, uint8_t kind, uint8_t banner, uint8_t order, uint8_t suit,
                        const std::vector<uint8_t>& cards) {
  const int32_t seat = SeatOf(id);
  if (seat < 0) return;
  CardSeat& h = Hands[static_cast<size_t>(seat - 1)];
  LastPlaySeat = seat;
  // The own answer has arrived, so the time for it stops.
  if (seat == 1) Countdown->Running = 0;
  // Kind 7 is a pass. LastPlayer and the table's combination stay, since the next player still has
  // to beat them.
  if (kind == 7) {
    h.LastPlay.clear();
    SendTable(190, {4});
    if (TableEmotionPanel != nullptr) TableEmotionPanel->ShowEmotion(seat, 9);
    return;
  }
  LastPlayer = id;
  TableKind = kind;
  const auto slide = [](TWyl_Ani& a, int32_t x, int32_t y, int32_t stop, int32_t interval) {
    a.MinX = stop;
    a.Start(x, y, 0, interval);
  };
  // Four of a kind and the straight flush have two animations each, and banner selects the one
  // that slides across the table.
  if (kind == 5 || kind == 6) {
    TWyl_Ani& first = kind == 5 ? *A_four : *A_same;
    TWyl_Ani& second = kind == 5 ? *A_four2 : *A_same2;
    if (banner != 0)
      slide(first, OriginX + 329, 132, OriginX + 59, 100);
    else
      slide(second, OriginX + 269, 120, OriginX - 31, 20);
  }
  TableRank = order;
  TableSuit = suit;
  h.LastPlay.assign(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(cards.size(), 5)));
  if (seat == 1) {
    auto& own = Hands[0];
    for (const uint8_t card : h.LastPlay) {
      const auto at = std::find(own.Cards.begin(), own.Cards.end(), card);
      if (at == own.Cards.end()) continue;
      const size_t i = static_cast<size_t>(at - own.Cards.begin());
      // The marks move down together with the cards, otherwise a card selected meanwhile would
      // lose its mark to a neighbour.
      for (size_t j = i; j + 1 < own.Cards.size(); ++j) {
        own.Cards[j] = own.Cards[j + 1];
        own.Selected[j] = own.Selected[j + 1];
      }
      own.Cards.back() = 0;
      own.Selected.back() = 0;
    }
  }
  const auto n = static_cast<uint8_t>(h.LastPlay.size());
  // Stops at 0, as an unsigned count would wrap round to a large number.
  h.HandCount = h.HandCount > n ? static_cast<uint8_t>(h.HandCount - n) : 0;
  BigPlayShown = 1;
  PlayTick = FrameNow;
  // Each play is acknowledged, and 5 instead of 4 reports that the own hand has run out.
  SendTable(190, {static_cast<uint8_t>(seat == 1 && Hands[0].HandCount == 0 ? 5 : 4)});
}

void TWyl_Poker::OnResult(const CardDealResult& result) {
  const int32_t ws = SeatOf(result.Winner);
  if (ws > 0) {
    // The winner's seat becomes the base from which the next cut card counts.
    DealStartSeat = ws;
    const auto& o = MarkOffsets[static_cast<size_t>(ws - 1)];
    A_win->Start(SeatX(ws) + o[0], SeatY(ws) + o[1], 0, 200);
  }
  State = 4;
  if (CardScoreWindow != nullptr) CardScoreWindow->ShowResult(result);
  MyTurn = 0;
  Countdown->Running = 0;
}

bool TWyl_Poker::OnEmotion(int32_t id, uint8_t code) {
  const int32_t seat = SeatOf(id);
  // The own emotion is already shown by EmotionChosen when it is sent, so only seats 2 to 4 are
  // handled here.
  if (seat < 2) return false;
  if (TableEmotionPanel != nullptr) TableEmotionPanel->ShowEmotion(seat, code);
  return true;
}

void TWyl_Poker::EmotionChosen(int32_t code) {
  // While the own pass is still showing (emotion 9), no other emotion may replace it.
  if (TableEmotionPanel != nullptr && TableEmotionPanel->Showing(1, 9)) return;
  SendTable(192, {static_cast<uint8_t>(code)});
  if (TableEmotionPanel != nullptr) TableEmotionPanel->ShowEmotion(1, code);
}

void TWyl_Poker::LeaveClick() {
  // The warning names thirteen cards at the card price, 2600 for a price of 200, multiplied in 64
  // bits so that a large price cannot overflow.
  AskLeave("现在离开会损失" + std::to_string(static_cast<int64_t>(HandSize) * CardPrice) + "两");
}

void TWyl_Poker::LeaveConfirmed() {
  // A game already ending sends its farewell messages no second time. End comes last because
  // nothing may follow it.
  if (EndAsked) return;
  if (TableConfirmBox != nullptr) TableConfirmBox->Visible = 0;
  SendTable(190, {3});
  SendTableLeft();
  End();
}

void TWyl_Poker::SendAgainOrOver(uint8_t code) { SendTable(191, {code}); }

void TWyl_Poker::QuitTable() {
  if (EndAsked) return;
  SendTable(191, {1});
  SendTableLeft();
  End();
}

TWyl_TableScoreForm* TWyl_Poker::ScoreWindow() const { return CardScoreWindow; }

// State runs 0 before a deal, 1 shuffle, 5 cut card for three seconds, 2 dealing, 3 play and 4
// result. The server's messages cause the steps to 1, 5, 3 and 4; only the one from 5 to 2 is made
// here. Countdowns tick just in 0, 3 and 4.
void TWyl_Poker::UpdateState() {
  if (EndAsked) return;
  switch (State) {
    case 1:
      if (A_PWash->Active) A_PWash->Advance();
      break;
    case 5:
      if (FrameNow - StateTick > kCutCardMs) State = 2;
      break;
    case 2:
      // One card leaves the deck at each call, and with two calls a frame the 52 cards take 26
      // frames. The state then stays 2 until OnDealState brings code 2.
      if (DeckLeft > 0) --DeckLeft;
      if (DeckLeft == 0 && DealDoneToSend) {
        DealDoneToSend = 0;
        DealDone();
      }
      break;
    default:
      TickCountdowns();
      break;
  }
  if (BigPlayShown && FrameNow - PlayTick > kBigPlayMs) BigPlayShown = 0;
}

void TWyl_Poker::Update(int32_t x, int32_t y) {
  TMiniGame::Update(x, y);
  UpdateState();
}

void TWyl_Poker::MouseDown(uint8_t button, int32_t x, int32_t y) {
  if (!PressTableParts(button, x, y) || State != 3) return;
  CardSeat& own = Hands[0];
  const int32_t count = std::min<int32_t>(own.HandCount, HandSize);
  // The search goes from the last card back because later cards lie on top. The last one is not
  // covered, so its 16 wide slot is widened to 66.
  for (int32_t i = count; i >= 1; --i) {
    Rect r = own.Slots[static_cast<size_t>(i - 1)];
    if (i == count) r.right += 50;
    if (r.Contains(x, y)) {
      own.Selected[static_cast<size_t>(i - 1)] ^= 1;
      return;
    }
  }
}

// The sheet has a column for each rank and a row for each suit, and the big sheet is the same at
// double size. Card 16 is column 2, row 0, so its small face starts at 136, 0.
void TWyl_Poker::DrawFace(Tgk_PlainPic& frame, uint8_t card, int32_t x, int32_t y, bool big) const {
  const Tgk_Mem8bit* pic = big ? F_Bpoker.get() : F_poker.get();
  if (pic == nullptr || !IsCard(card)) return;
  const int32_t m = big ? 2 : 1;
  const int32_t col = Rank(card) - 1, row = kCardSuitRow[Suit(card) - 1];
  frame.DrawRect(x, y, *pic, Rect{col * kCardW * m, row * kCardH * m, (col + 1) * kCardW * m, (row + 1) * kCardH * m},
                 0xFF);
}

void TWyl_Poker::DrawBacks(Tgk_PlainPic& frame, int32_t seat, int32_t count, const Tgk_Mem8bit* pic) const {
  if (pic == nullptr) return;
  const CardSeat& h = Hands[static_cast<size_t>(seat - 1)];
  for (int32_t j = 0; j < count && j < HandSize; ++j)
    frame.Draw(h.Slots[static_cast<size_t>(j)].left, h.Slots[static_cast<size_t>(j)].top, *pic, 0xFF);
}

void TWyl_Poker::Draw(Tgk_PlainPic& frame) {
  // The card game's update runs here once more: twice a frame.
  UpdateState();
  if (EndAsked) return;
  DrawSeats(frame);
  if (frame.Pixels != nullptr) {
    if (F_Desk != nullptr) frame.Draw(OriginX + 82, OriginY + 108, *F_Desk, 0xFF);
    const Tgk_Mem8bit* sideBacks[4] = {F_porkU.get(), F_porkR.get(), F_porkU.get(), F_porkL.get()};
    const auto otherHands = [&] {
      for (int32_t s = 2; s <= 4; ++s) DrawBacks(frame, s, Hands[static_cast<size_t>(s - 1)].HandCount, sideBacks[s - 1]);
    };
    const auto ownHand = [&] {
      const CardSeat& own = Hands[0];
      for (size_t j = 0; j < own.Cards.size(); ++j)
        if (own.Cards[j] != 0) DrawFace(frame, own.Cards[j], own.Slots[j].left, own.Slots[j].top - (own.Selected[j] ? 10 : 0), false);
    };
    if (State == 1 && F_porkU != nullptr)
      for (int32_t i = 1; i <= 4; ++i) frame.Draw(OriginX + 233, OriginY + 198 - i, *F_porkU, 0xFF);
    if (State == 5) {
      if (F_porkU != nullptr)
        for (int32_t i = 1; i <= 3; ++i) frame.Draw(OriginX + 233, OriginY + 198 - i, *F_porkU, 0xFF);
      DrawFace(frame, CutCard, OriginX + 233, OriginY + 194, false);
    }
    if (State == 2) {
      // One layer for every thirteen cards left: the full deck shows four, as in the shuffle, and
      // gets lower while it is dealt.
      if (F_porkU != nullptr)
        for (int32_t k = 0; k < DeckLeft; ++k) frame.Draw(OriginX + 233, OriginY + 198 - k / 13, *F_porkU, 0xFF);
      const int32_t dealt = 52 - DeckLeft;
      std::array<int32_t, 4> got{};
      // Cards go round from DealStartSeat. After five cards from seat 3, that seat has two and the
      // others one each. The own cards are still face down here.
      for (int32_t i = 0; i < dealt; ++i) ++got[static_cast<size_t>((DealStartSeat - 1 + i) % 4)];
      const Tgk_Mem8bit* dealBacks[4] = {F_porkU.get(), F_porkR.get(), F_porkU.get(), F_porkL.get()};
      for (int32_t s = 1; s <= 4; ++s) DrawBacks(frame, s, got[static_cast<size_t>(s - 1)], dealBacks[s - 1]);
    }
    if (State == 3) {
      otherHands();
      for (int32_t s = 1; s <= 4; ++s) {
        const CardSeat& h = Hands[static_cast<size_t>(s - 1)];
        // The newest play is left out as long as its enlarged copy is up.
        if ((BigPlayShown && s == LastPlaySeat) || h.LastPlay.empty()) continue;
        const auto& c = PlayCentres[static_cast<size_t>(s - 1)];
        const int32_t n = static_cast<int32_t>(h.LastPlay.size());
        // Half the width of the fan, which centres it: five cards span 4 * 14 + 68 = 124, and w is
        // 34 + 28 = 62. The big fan below doubles these figures.
        const int32_t w = 34 + 7 * (n - 1);
        for (int32_t k = 1; k <= n; ++k)
          DrawFace(frame, h.LastPlay[static_cast<size_t>(k - 1)], OriginX + c[0] - w + 14 * (k - 1), OriginY + c[1], false);
      }
      ownHand();
      if (BigPlayShown && LastPlaySeat >= 1 && LastPlaySeat <= 4) {
        const CardSeat& h = Hands[static_cast<size_t>(LastPlaySeat - 1)];
        const auto& c = PlayCentres[static_cast<size_t>(LastPlaySeat - 1)];
        const int32_t n = static_cast<int32_t>(h.LastPlay.size());
        const int32_t w = 68 + 14 * (n - 1);
        for (int32_t k = 1; k <= n; ++k)
          DrawFace(frame, h.LastPlay[static_cast<size_t>(k - 1)], OriginX + c[0] - w + 28 * (k - 1),
                   OriginY + c[1] - 50, true);
      }
    }
    if (State == 4) {
      otherHands();
      ownHand();
    }
  }
  DrawSeatHints();
  // In game master mode the kind, order and suit to beat are written on the screen.
  if (GameMasterMode != 0 && GameFont != nullptr && frame.Pixels != nullptr) {
    const std::string lines[3] = {KindName(TableKind), std::to_string(TableRank), SuitName(TableSuit)};
    for (int32_t i = 0; i < 3; ++i)
      GameFont->DrawTextToPic(20, 180 + 20 * i, 0, kCardBlack, kCardYellow, 120, 19, lines[i], frame, false);
  }
  // The shuffle is stepped by the update; here it is only drawn.
  if (A_PWash->Active) A_PWash->Draw(nullptr);
  RenderButtons();
  // EndAsked is read again between these steps, since Quit and LeaveConfirmed both end the game,
  // and nothing more of it is drawn or stepped once that is asked.
  if (EndAsked) return;
  for (auto& a : Arrows) a->Step();
  Countdown->Render();
  A_win->Step();
  for (TWyl_Ani* a : {A_four.get(), A_four2.get(), A_same.get(), A_same2.get()}) a->Step();
  if (TableEmotionPanel != nullptr) TableEmotionPanel->Render(GameMenuHandler);
  if (CardScoreWindow != nullptr) CardScoreWindow->Render(GameMenuHandler);
  if (EndAsked) return;
  if (TableConfirmBox != nullptr) TableConfirmBox->Render(GameMenuHandler);
  if (EndAsked) return;
  TrackMouse();
}
