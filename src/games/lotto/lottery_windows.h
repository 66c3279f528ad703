// The lotteries: the number-lottery ticket window, and the lottery words
// (the gift exchange, the king-card word choice and the word trade).
//
// Words 1..22 are counted per character by the server. The gift window
// lets the player allocate balls of words and exchange an allocation for a
// prize; the trade window exchanges words and money with another player.
//
// What callers rely on:
// - Word numbers outside 1..22 in a word list are skipped; counts are read
//   as sent, and the king card's count never goes below 0.
// - A refused exchange asks for the word list again, so the allocation the
//   request took is refilled from the server's counts.
// - The windows are freed by FreeLotteryWindows (stage teardown) however
//   they were opened.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_Editor;
class Tgk_FixedLabel;
class TB_ComboBox;

// The texts of the lottery words: words 1..22, the 19 prize names and their
// hints. Words 15..22 and the prize names are built in; words 1..14 and the
// hints come from the texts file dat\lottery.txt, which may replace any.
struct LotteryTexts {
  std::array<std::string, 22> Words;
  std::array<std::string, 19> Prizes;
  std::array<std::string, 19> Hints;
  LotteryTexts();
  // "word N text", "prize N text", "hint N text" lines (GBK, N from 1);
  // other lines, numbers outside the tables and texts over 64 bytes are
  // ignored. Answers how many lines were taken.
  int32_t Read(const std::string& file);
};
extern LotteryTexts LotteryWordTexts;
// Reads dat\lottery.txt from the data folder when it exists.
void LoadLotteryTexts();

// ---- the number lottery ----

class VRN_LotteryHandle : public Tgk_Form {
 public:
  static constexpr uint32_t kTicketPrice = 300;
  VRN_LotteryHandle();
  std::array<Tgk_Editor*, 3> Fields{};
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_FixedLabel* Prompt = nullptr;
  void Submit();
  void Close();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};
extern VRN_LotteryHandle* NumberLotteryWindow;
void OpenNumberLottery();

// ---- the gift exchange ----

class TB_ChangeGiftForm : public Tgk_Form {
 public:
  static constexpr int32_t kWords = 22;
  TB_ChangeGiftForm();
  // Balls held and not allocated, and allocated, per word (index word - 1).
  std::array<int32_t, kWords> Counts{};
  std::array<int32_t, kWords> Allocated{};
  int32_t Page = 0;
  std::array<Tgk_Button*, kWords> PlusButtons{};
  std::array<Tgk_Button*, kWords> MinusButtons{};
  Tgk_Button* ResetButton = nullptr;
  Tgk_Button* CloseButton = nullptr;
  Tgk_Button* BackButton = nullptr;
  Tgk_Button* ForwardButton = nullptr;

  static void Open();
  void Fill(const std::string& wordList);
  void Show();
  void AddStoredWord(int32_t row);
  void TakeKingCard();
  void Close();
  void Plus(int32_t row);
  void Minus(int32_t row);
  void Reset();
  void ShowPage(int32_t page);
  // A press on prize i (0..18): the condition, then the confirm box.
  void ChoosePrize(int32_t prize);
  void ToolChosen(bool ok, const std::string& text);
  void ConfirmExchange(bool ok, int32_t tag);

  // Whether the allocation meets prize i; the request data (code and ball
  // groups) of a prize tag (0..18, 100..105), empty when too few balls.
  static bool PrizeMet(const std::array<int32_t, kWords>& a, int32_t prize);
  static std::string ExchangeData(const std::array<int32_t, kWords>& a, int32_t tag);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};
extern TB_ChangeGiftForm* GiftExchangeWindow;

// ---- the king card ----

class TB_ChooseWordForm : public Tgk_Form {
 public:
  TB_ChooseWordForm();
  TB_ComboBox* Words = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  static void Open();
  void Confirm();
  void Close();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};
extern TB_ChooseWordForm* KingCardWindow;

// ---- the word trade ----

class TB_ChangeWordForm : public Tgk_Form {
 public:
  static constexpr int32_t kWords = 22;
  TB_ChangeWordForm();
  std::array<std::string, 2> Names;
  std::array<uint16_t, kWords> OwnCounts{};
  std::array<uint16_t, kWords> OwnOffer{};
  std::array<uint16_t, kWords> OtherOffer{};
  std::array<uint32_t, 2> Money{};
  // Per side: confirm used, trade used, trade enabled, offer frozen.
  std::array<uint8_t, 2> Confirmed{};
  std::array<uint8_t, 2> Traded{};
  std::array<uint8_t, 2> TradeEnabled{};
  uint8_t OfferFrozen = 0;
  int32_t AskedWord = -1;
  int32_t TopLine = 0;
  Tgk_Button* CloseButton = nullptr;

  static void Open();
  void Show();
  void Close();
  void SetOwnCounts(const std::string& wordList);
  void SetOtherName(int32_t id);
  void ClearOtherOffer();
  void SetOtherOfferLine(int32_t word, uint16_t count);
  void SetOtherMoney(uint32_t amount);
  void MarkConfirmed(int32_t side);
  void MarkTraded(int32_t side);
  // Side 0's acts.
  void AskWordCount(int32_t word);
  void WordCountEntered(bool ok, int32_t n);
  void AskMoney();
  void MoneyEntered(bool ok, int32_t n);
  void ConfirmClick();
  void TradeClick();
  void CloseClick();
  std::string Line(int32_t side, int32_t word) const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};
extern TB_ChangeWordForm* WordTradeWindow;

// Which window the next word list fills: 0 the gift exchange, 1 the trade.
// (The role keeps it: BallCardMode.)

// 151/11, 12, 14..20, 22: the data after the sub-code.
void HandleLotteryWords(uint8_t sub, const std::string& data);
void FreeLotteryWindows();
