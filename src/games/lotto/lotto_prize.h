// The lotto's windows after the purchase: the prize-claim window (the last
// four periods' draws, the player's bought groups and prizes, the prize pool
// and the start of a claim), the draw animation with its purchase record
// beside it, and the record lines both of them show.
//
// What callers rely on:
// - Every list the server sends (draw results, records, the pool) is read
//   with its length checked: a short list shows what is whole and drops the
//   rest, never reads past its end.
// - The claim window's period range is fixed when it is made from the
//   purchase window's period and sales state.
// - A draw animation ends by itself 3 s after its last ball, at once when a
//   battle runs, or by a press; the result goes to the chat every time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class TB_Animation;
class TB_ComboBox;
class TB_Label;
class TB_ListBox;
class Tgk_Button;
class Tgk_CloseButton;

// Groups of all players (or of the player) that won each prize: [3] the
// regular prize, [4] fourth, [5] third, [6] first, [7] second.
struct LottoPrizeCounts {
  std::array<uint32_t, 8> Count{};
  void Add(const LottoPrizeCounts& other);
};

struct LottoTopWinner {
  std::string Name;  // empty: no winner in this record
  uint16_t Groups = 0;
};

// The seven numbers of a draw: six, then the special number.
using LottoDraw = std::array<uint8_t, 7>;

// "3,7,12,25,31,49,特别号:18" (the chat's result line).
std::string LottoResultLine(const LottoDraw& draw);
// Numbers 8 a line, each followed by ","; the last line loses its final
// character (its comma).
std::vector<std::string> LottoWheelLines(const std::vector<uint8_t>& numbers);

// How a list of bought groups (message 151/38) is told: the claim window
// adds each kind's prize block, the purchase record beside the draw does not.
enum class LottoRecordStyle : uint8_t { Claim, DrawRecord };
// Appends the lines of one record list to list; in the claim style the
// prize counts read after the records are added to sums.
void AppendLottoRecordLines(TB_ListBox& list, LottoRecordStyle style, uint8_t kind, const std::string& records,
                            uint16_t count, LottoPrizeCounts* sums);

class TB_Num_Gift_Form : public Tgk_Form {
 public:
  TB_Num_Gift_Form();
  ~TB_Num_Gift_Form() override;

  TB_ComboBox* PeriodBox = nullptr;
  int32_t PeriodIndex = -1;
  uint8_t ClaimKind = 0;
  std::vector<LottoDraw> DrawNumbers;
  std::vector<LottoPrizeCounts> WinnerCounts;
  LottoPrizeCounts PrizeCounts;
  std::array<LottoTopWinner, 10> TopWinners{};
  TB_Label* PeriodLabel = nullptr;
  Tgk_Button* QueryButton = nullptr;
  Tgk_Button* ClaimButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  TB_ListBox* List = nullptr;

  void ShowForm();
  void CloseForm();
  void QueryClick();
  void ClaimClick();
  void ClaimKindChosen(bool ok, int32_t index);
  // Message 151/36 after the sub-code.
  void SetDrawResults(const std::string& data);
  void ShowRecord(uint16_t period, uint8_t kind, const std::string& records, uint16_t count);
  void ShowDrawNumbers();
  // Message 151/41: the period and the 56 bytes of the pool.
  void ShowPrizePool(uint16_t period, const std::string& pool);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;

 private:
  // The period whose item the box's text is, or -1 after "请选择期数".
  int32_t ChosenPeriod();
  void Add(const std::string& line);
};

extern TB_Num_Gift_Form* LottoPrizeWindow;
// Makes and registers the window when absent (not shown).
TB_Num_Gift_Form* OpenLottoPrize();
// The prize clerk: opens and shows it.
void ShowLottoPrize();

// The purchase record beside the draw animation.
class TB_DataForm : public Tgk_Form {
 public:
  TB_DataForm();
  ~TB_DataForm() override;
  TB_ListBox* List = nullptr;
  void ShowRecord(uint16_t period, uint8_t kind, const std::string& records, uint16_t count);
  void Paint(Surface& /*target*/) override {}
  void Render(Tgk_MenuHandler& handler) override;
};

extern TB_DataForm* LottoRecordWindow;
void OpenLottoRecord();
void CloseLottoRecord();
void HideLottoRecord();

class TB_LotteryAnim : public Tgk_Form {
 public:
  TB_LotteryAnim();
  ~TB_LotteryAnim() override;

  uint16_t DrawPeriod = 0;
  LottoDraw DrawnNumbers{};
  LottoDraw ShownNumbers{};
  uint32_t HoldTime = 3000;
  uint32_t FinishTime = 0;
  uint8_t Finished = 0;
  TB_Animation* Machine = nullptr;
  TB_Animation* Ball = nullptr;

  void Start();
  void SetResult(uint16_t period, const LottoDraw& numbers);
  void NextBall();
  void MachineDone();
  void BallAtPoint(int32_t point);
  void BallArrived();
  // The result lines, then hidden with its record window.
  void Finish();
  void PrintResult() const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

};

extern TB_LotteryAnim* LottoDrawWindow;
// Replaces any earlier animation (and its record window) with a new one.
TB_LotteryAnim* OpenLottoDraw();
void CloseLottoDraw();
// True while the animation is shown: records then go to its record window.
bool LottoDrawShown();

void FreeLottoPrizeWindows();
