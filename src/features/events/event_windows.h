// The quiz challenge's windows:
// - Tdov_StitchQA, the question window (event messages 12 and 14): a
//   question, four answers to choose from, the answer, "not ended" and
//   close buttons; between questions it is hidden, not freed;
// - Tdov_Inquire_QA, the score query (command 8021): asks the server for
//   the correct count and the points, and leads to the exchange;
// - Tdov_QA_Exchange, the prize exchange: a prize of QuizPrizeTable and a
//   count whose cost stays within the points.
// Each is a modal singleton held by its global; null while closed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "features/feature_window.h"
#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_Editor;

class Tdov_StitchQA : public Tgk_Form {
 public:
  // 500 x 400 at (180, 60), border 8, background "ash006".
  Tdov_StitchQA();
  static constexpr uint8_t NoAnswer = 10;
  // 0..3, or NoAnswer until a row is first chosen; a choice stays for the
  // questions after it.
  uint8_t SelectedAnswer = NoAnswer;
  uint8_t Finished = 0;
  std::string Question;
  std::array<std::string, 4> Answers;
  Tgk_Button* AnswerButton = nullptr;
  Tgk_Button* SecondButton = nullptr;
  Tgk_Button* CloseButton = nullptr;

  // A new question (cut to 100 and 30 characters): shown, answer reset.
  void ShowQuestion(const std::string& question, const std::array<std::string, 4>& answers);
  // The totals: the window shows them and the answer button closes it.
  void ShowTotals(uint16_t right, uint16_t wrong, int32_t totalRight);
  // The answer button: 31 09 (selected + 1, or 11 with none) and hidden;
  // once finished it closes the window.
  void SubmitAnswer();
  void NotEndedNotice();
  // The close button: 31 20, the notice, the quiz flag cleared, closed.
  void Quit();
  static void CloseWindow();
  void HoldFocus();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

class Tdov_Inquire_QA : public Tgk_Form {
 public:
  // 254 x 240 at (300, 200), border 8; queues the score query (31 0A).
  Tdov_Inquire_QA();
  uint8_t ResultShown = 0;
  int32_t CorrectCount = 0;
  int32_t ScorePoints = 0;
  // The entry (1 or 2) a screen point presses, or with hover the one it
  // lights (whose rectangle starts 3 pixels lower, at the text); 0 none.
  int32_t EntryAt(int32_t x, int32_t y, bool hover = false) const;
  void HoldFocus();
  static void CloseWindow();
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

struct QuizPrize {
  uint16_t Cost;
  std::array<uint16_t, 6> Items;
};
extern const std::array<QuizPrize, 15> QuizPrizeTable;

class Tdov_QA_Exchange : public Tgk_Form {
 public:
  // 500 x 399 at (150, 60), border 8.
  Tdov_QA_Exchange();
  int32_t CorrectCount = 0;
  int32_t ScorePoints = 0;
  uint8_t ChosenPrize = 0;
  uint16_t Count = 0;
  int32_t TotalCost = 0;
  // The count editor (80 x 32 at (82, 345), at most 4 bytes, starts at
  // "0"); what it holds is checked against the points every frame.
  Tgk_Editor* CountEditor = nullptr;
  void SetScore(int32_t correct, int32_t points);
  static bool IsDigits(const std::string& s);
  // The editor's count checked against the points (letters or a cost
  // above the points reset it to "0").
  void CheckCount();
  void CountUp();
  void CountDown();
  // The prize box (0..14) under a screen point; -1 none.
  int32_t PrizeAt(int32_t x, int32_t y) const;
  // The item of the chosen prize whose line lies under a screen point; its
  // first item when none does.
  uint16_t PrizeItemAt(int32_t x, int32_t y) const;
  // The item's large picture and its description in the window.
  void ShowPrizeItem(Surface& target, uint16_t item) const;
  // Queues 31 0B cost count and closes; with no count "未选择需兑换的数量！".
  void Exchange();
  static void CloseWindow();
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

extern std::unique_ptr<Tdov_StitchQA> QuizWindow;
extern std::unique_ptr<Tdov_Inquire_QA> QuizScoreWindow;
extern std::unique_ptr<Tdov_QA_Exchange> QuizExchangeWindow;

// Command 8021: the score query, made when none is open.
void OpenQuizScoreWindow();
// The quiz's event messages 12..17 and 45; true when payload[0] is one.
bool DispatchQuizMessage(const std::string& payload);
// Frees every event window at once (the game stage's teardown).
void CloseEventWindows();
