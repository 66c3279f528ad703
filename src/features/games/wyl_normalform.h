// The plain text window of the table games and of the tips list: a
// background picture, a close button and one block of text wrapped to the
// window's width. Least form: mode 0 (a modal text shown at once) and mode
// 1, the timed quiz's banner: the question's number, its text and a
// five-second countdown after which the banner closes itself.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"

class TWyl_NormalForm : public Tgk_Form {
 public:
  // mode 0: ShowText focuses the window and makes it modal.
  explicit TWyl_NormalForm(uint8_t mode);

  uint8_t Mode = 0;
  int32_t Background = -1;
  int32_t LineGap = 0;
  std::string Text;
  uint16_t TextColor = 0xFFFF;
  int32_t FontSize = 0;
  int32_t MarginLeft = 0;
  int32_t MarginTop = 0;
  Tgk_CloseButton* CloseButton = nullptr;

  void SetBackground(const char* picture);
  void SetLineGap(int32_t gap) { LineGap = gap; }
  void SetTextBlock(const std::string& text, uint16_t colour, int32_t font, int32_t left, int32_t top);
  // A non-empty text replaces the block; mode 0 focuses and goes modal,
  // the other modes show the window without the modal state.
  void ShowText(const std::string& text);
  // The prize set 1..3 the prize window (mode 2) shows; 0 none. The prize
  // pictures of each set come with the games' own windows (later wave).
  int32_t PrizeSet = 0;
  // Mode 1, the timed quiz: the question's number and whether it counts
  // double. Modes 3 and 4, the inner pill: its four or six lines.
  uint16_t QuestionNumber = 0;
  uint8_t QuestionDoubled = 0;
  void ShowQuestionNumber(uint16_t number, uint8_t doubled) {
    QuestionNumber = number;
    QuestionDoubled = doubled;
  }
  // Mode 1: seconds left (5 when the question shows) and the tick they were
  // last counted at.
  int32_t Countdown = 0;
  uint32_t CountdownMark = 0;
  // Mode 1's words: "第N题", the reward of question N ("江湖历练:P 实战经验:P")
  // and the countdown ("倒数N").
  std::string QuestionHeader() const;
  std::string RewardText() const;
  std::string CountdownText() const { return "倒数" + std::to_string(Countdown); }
  void ShowPrizeSet(int32_t set) { PrizeSet = set; }
  // Ends the modal state, unregisters, frees the window and clears its
  // global when it is that window.
  void CloseForm();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The open text window; null while none.
extern TWyl_NormalForm* NormalTextWindow;
