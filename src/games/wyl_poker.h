// The four-player card game: 13 cards each from one deck; each turn beats
// the play on the table or passes, and whoever empties the hand first wins
// the deal. The server deals, gives the turns, checks and scores; the table
// sends a play only when the chosen cards form a combination that beats the
// table, makes the holder of the three of clubs lead with it, and passes or
// leads the lowest card when the turn's time runs out.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/wyl_kit.h"
#include "games/wyl_table.h"

class TWyl_Ani;

// A deal's result as 204 gives it.
struct CardDealResult {
  struct Loser {
    int32_t Id = 0;
    uint8_t CardsLeft = 0;
    uint8_t Doubling = 0;
    int32_t Lost = 0;
  };
  int32_t Winner = 0;
  int32_t Won = 0;
  // At most three.
  std::vector<Loser> Losers;
};

// The result window: the winner and the three losers with their money,
// doubling marks, Again and Over, and a 15 s countdown that quits.
class TWyl_PScoreForm : public TWyl_TableScoreForm {
 public:
  TWyl_PScoreForm();
  ~TWyl_PScoreForm() override;

  std::unique_ptr<Tgk_Mem8bit> F_X2;
  // Left column: 8 lines; right column: 4 texts (Texts2).
  std::array<int32_t, 3> DoublingCounts{};

  // How often the doubling bits halve before they reach 1 (0 for 0).
  static int32_t DoublingCount(uint8_t bits);

  void ShowResult(const CardDealResult& result);
  void PlayAgain() override;
  void Quit() override;
  void DrawFrame() override;
};

class TWyl_Poker : public TWyl_TableGame {
 public:
  static constexpr int32_t HandSize = 13;
  // Play centres relative to the origin.
  static constexpr std::array<std::array<int32_t, 2>, 4> PlayCentres{{{267, 254}, {391, 196}, {267, 108}, {144, 196}}};

  struct CardSeat {
    std::array<uint8_t, HandSize> Cards{};
    std::array<Rect, HandSize> Slots{};
    std::array<uint8_t, HandSize> Selected{};
    uint8_t HandCount = HandSize;
    std::vector<uint8_t> LastPlay;
  };

  static int32_t Rank(uint8_t card) { return (card - 1) % 13 + 1; }
  static int32_t Suit(uint8_t card) { return (card - 1) / 13 + 1; }
  // Three 1, four 2, ..., king 11, ace 12, two 13.
  static int32_t OrderOf(int32_t rank) { return (rank + 10) % 13 + 1; }
  static const char* KindName(int32_t kind);
  static const char* SuitName(int32_t suit);

  // The kind (1..6) and key card (order, suit) of a selection; false when
  // it is no combination.
  struct Combination {
    uint8_t Kind = 0;
    int32_t Order = 0;
    int32_t Suit = 0;
  };
  static bool Classify(const std::vector<uint8_t>& cards, Combination& out);
  // Whether the combination may be laid on the table's.
  static bool Beats(const Combination& c, int32_t tableKind, int32_t tableRank, int32_t tableSuit);

  TWyl_Poker();
  ~TWyl_Poker() override;

  void ResetDeal();
  void LayoutCards();
  void SortHand();
  // Sends the cards when they form a combination that beats the table.
  bool TryPlay(const std::vector<uint8_t>& cards);
  void PlayClick();
  void PassClick();
  void ClearSelection();
  void LeaveClick();
  void LeaveConfirmed();
  void CountdownExpired();
  void ShuffleDone();
  void DealDone();
  void EmotionChosen(int32_t code);
  // The result window's answers: 191 with 2 (again) or 1 (over); Over also
  // leaves the table and ends the game.
  void SendAgainOrOver(uint8_t code);
  void QuitTable();

  // The server's messages (184/199..206, 198), read by the stage.
  bool OnTableSetup(const std::array<int32_t, 4>& ids, int32_t turnSeconds, uint8_t currency, int32_t cardPrice,
                    uint8_t token);
  // Code 3 ends the game (nothing may follow).
  void OnDealState(uint8_t code);
  void OnChips(int32_t id, int32_t chips) { SetChips(id, chips); }
  void OnDeal(uint8_t cutCard, const std::vector<uint8_t>& cards);
  void OnTurn(int32_t id);
  void OnPlay(int32_t id, uint8_t kind, uint8_t banner, uint8_t order, uint8_t suit, const std::vector<uint8_t>& cards);
  void OnResult(const CardDealResult& result);
  bool OnEmotion(int32_t id, uint8_t code);

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;

  std::array<CardSeat, 4> Hands{};
  int32_t CardPrice = 0;
  int32_t DeckLeft = 52;
  int32_t DealStartSeat = 1;
  uint8_t CutCard = 0;
  uint8_t TableKind = 0;
  int32_t TableRank = 0, TableSuit = 0;
  int32_t LastPlayer = 0;
  int32_t LastPlaySeat = 0;
  uint8_t BigPlayShown = 0;
  uint32_t PlayTick = 0;
  uint8_t DealDoneToSend = 1;
  uint32_t StateTick = 0;
  std::unique_ptr<TWyl_Ani> A_PWash, A_win, A_four, A_four2, A_same, A_same2;
  std::unique_ptr<Tgk_Mem8bit> F_Desk, F_poker, F_Bpoker, F_porkU, F_porkR, F_porkL;

 private:
  TWyl_TableScoreForm* ScoreWindow() const override;
  void UpdateState();
  void DrawFace(Tgk_PlainPic& frame, uint8_t card, int32_t x, int32_t y, bool big) const;
  void DrawBacks(Tgk_PlainPic& frame, int32_t seat, int32_t count, const Tgk_Mem8bit* pic) const;
};

extern TWyl_Poker* CardGame;
extern TWyl_PScoreForm* CardScoreWindow;
