// Chess mahjong: four players hold four of the 32 Chinese-chess pieces and
// take a fifth from the wall or the last discard; three of a set (or three
// equal soldiers) with a pair (or the two kings) win. The server deals,
// keeps the wall, gives the turns and scores; the table shows it, sends the
// player's choices and claims a win of the own hand by itself.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/wyl_kit.h"
#include "games/wyl_table.h"

class TWyl_Ani;

// The result window: win marks, names, patterns with their tai, the total,
// Again and Over, and a 15 s countdown that quits.
class TWyl_ScoreForm : public TWyl_TableScoreForm {
 public:
  struct PatternLine {
    std::string Text;
    int32_t X = 0, Y = 0, Width = 300, LineHeight = 26;
  };
  TWyl_ScoreForm();
  ~TWyl_ScoreForm() override;

  static const char* PatternText(int32_t bit);

  std::unique_ptr<Tgk_Mem8bit> Btn_fu, Btn_gun, Str_draw;
  // 1 self-drawn win, 2 win on a discard, 3 drawn deal.
  uint8_t ResultKind = 0;
  std::vector<PatternLine> Patterns;
  std::string TotalLine;
  // The table's money per tai and base, copied at the table set-up.
  int32_t TaiAmount = 0, BaseAmount = 0;

  void ShowResult(uint8_t kind, uint8_t tai, uint8_t bits);
  void PlayAgain() override;
  void Quit() override;
  void DrawFrame() override;
};

class TWyl_ChessMJ : public TWyl_TableGame {
 public:
  static constexpr int32_t PileSize = 16;
  // Large-discard points relative to the origin.
  static constexpr std::array<std::array<int32_t, 2>, 4> BigDiscardPoints{{{224, 284}, {366, 196}, {224, 108}, {82, 196}}};

  struct HandSeat {
    // Slots 0..3 the four pieces, 4 the extra one (own seat: the drawn or
    // eaten piece; the others: 1 when they hold a fifth).
    std::array<uint8_t, 5> Pieces{};
    std::array<Rect, 5> Slots{};
  };

  TWyl_ChessMJ();
  ~TWyl_ChessMJ() override;

  // Whether the four own pieces with p make a winning hand.
  bool IsWinningHand(uint8_t p) const;
  // Same for any four pieces.
  static bool IsWinningHand(const std::array<uint8_t, 4>& hand, uint8_t p);

  void ResetDeal();
  void LayoutPieces();
  void SortHand(int32_t seat);
  void SelectPiece(int32_t slot);
  void EatClick();
  void DrawClick();
  void CountdownExpired();
  void WashDone();
  void EmotionChosen(int32_t code);
  void LeaveClick();
  void LeaveConfirmed();
  // The result window's answers: 186 with 2 (again) or 1 (over); Over also
  // leaves the table and ends the game.
  void SendAgainOrOver(uint8_t code);
  void QuitTable();

  // The server's messages (184/186..198), read by the stage.
  // False (and nothing set) when the own id is not among the four.
  bool OnTableSetup(const std::array<int32_t, 4>& ids, int32_t turnSeconds, uint8_t currency, int32_t base, int32_t tai,
                    uint8_t token);
  void OnNewDeal();
  void OnDealer(int32_t id);
  void OnChips(int32_t id, int32_t chips) { SetChips(id, chips); }
  void OnHand(const std::vector<uint8_t>& pieces);
  void OnTurn(int32_t id);
  void OnResult(int32_t winner, int32_t discarder, uint8_t bits, uint8_t tai);
  // First of a 193 message: DrewFromWall is cleared.
  void BeginActions() { DrewFromWall = 0; }
  // False when the action ended the message (3 the deal drawn, 4 the end:
  // the game may be gone).
  bool OnAction(int32_t id, uint8_t action);
  void OnPieceGot(uint8_t piece);
  void BeginDiscards() { DrewFromWall = 0; }
  // False when the record ends the message.
  bool OnDiscard(int32_t id, uint8_t piece);
  // False when the record ends the message.
  bool OnReveal(int32_t id, const std::array<uint8_t, 5>& pieces);
  bool OnEmotion(int32_t id, uint8_t code);

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void MouseMove(int32_t x, int32_t y) override;

  uint8_t& DrawnPiece() { return Hands[0].Pieces[4]; }
  uint8_t DrawnPiece() const { return Hands[0].Pieces[4]; }

  std::array<HandSeat, 4> Hands{};
  int32_t BaseAmount = 0, TaiAmount = 0;
  int32_t DealerSeat = 0;
  uint8_t Wall = 16;
  std::vector<uint8_t> DiscardPile;
  uint8_t LastDiscard = 0;
  int32_t LastDiscarder = 0;
  uint8_t BigDiscardShown = 0;
  uint32_t DiscardTick = 0;
  uint8_t Selected = 0, DrewFromWall = 0, WinClaimed = 0;
  uint8_t Lifted = 0, LiftedSlot = 0;
  uint32_t StepTick = 0;
  std::unique_ptr<TWyl_Ani> A_wash, A_fu, A_Gun;
  std::unique_ptr<Tgk_Mem8bit> F_back2, F_Chess, F_ChessB, F_master;
  std::array<std::unique_ptr<Tgk_Mem8bit>, 4> Backs;  // F_ChessC, F_ChessR, F_ChessU, F_ChessL

 private:
  TWyl_TableScoreForm* ScoreWindow() const override;
  void UpdateState();
  void DrawPiece(Tgk_PlainPic& frame, uint8_t piece, int32_t x, int32_t y, bool big) const;
  void DrawBack(Tgk_PlainPic& frame, int32_t seat, int32_t x, int32_t y) const;
  void DrawHands(Tgk_PlainPic& frame) const;
  void DrawWallAndPile(Tgk_PlainPic& frame) const;
};

extern TWyl_ChessMJ* ChessMahjongGame;
extern TWyl_ScoreForm* MahjongScoreWindow;
