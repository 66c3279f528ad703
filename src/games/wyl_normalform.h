// The small multi-mode window: mode 0 a tip text (the tips list), mode 1
// the banner of the timed quiz of thirty questions (its number, reward, text
// and a five-second countdown, then it closes itself), mode 2 an item
// showcase (the winners' statues), modes 3 and 4 the small and full panels
// of the inner elixir with their buttons (cultivate, store, gather, release,
// strengthen with either bead). At most one exists.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_button.h"

#include "ui/gk_closebutton.h"
#include "ui/gk_form.h"

// The inner elixir's status as the server last told it (message 189/69).
struct ElixirStatus {
  uint8_t Element = 0;        // 0..5
  uint16_t LevelValue = 0;    // level = value div 100, progress = value mod 100
  uint8_t EffectPercent = 0;
  int32_t Value = 0;
  uint8_t Gathered = 0;
  uint8_t BeadLevel = 0;      // 0..12
};

// One info line of the elixir panels (relative to the window).
struct ElixirInfoLine {
  std::string Text;
  int32_t X = 0;
  int32_t Y = 0;
  uint16_t Colour = 0xFFFF;
};

class TWyl_ItemImage;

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
  // The item set 1..3 the showcase (mode 2) shows (0 none).
  int32_t PrizeSet = 0;
  // The item pictures (resting on one shows the item's pop-up): the eight
  // showcase slots of mode 2; in modes 3 and 4 the first is the elixir's
  // item (37308 + element, empty for none). Null where the mode has none.
  std::array<TWyl_ItemImage*, 8> ItemImages{};
  // The item id a picture shows (0 for none or no picture).
  uint16_t ItemShown(size_t slot) const;
  // Mode 1, the timed quiz: the question's number and whether it counts
  // double. Modes 3 and 4, the inner pill: its four or six lines.
  uint16_t QuestionNumber = 0;
  uint8_t QuestionDoubled = 0;
  void SetQuestionHeader(uint16_t number, uint8_t doubled) {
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
  // Mode 2: the eight items of set 1..3; other sets do nothing.
  void ShowItemSet(int32_t set);

  // Modes 3 and 4: the status shown, its info lines and the buttons (tags
  // 1..6).
  ElixirStatus Elixir;
  std::vector<ElixirInfoLine> InfoLines;
  uint8_t InfoShown = 0;
  int32_t PipPicture = -1;
  std::array<Tgk_Button*, 6> Buttons{};
  void ShowElixirInfo(const ElixirStatus& status);
  void ShowElixirDetails(const ElixirStatus& status);
  // The attack figure and the extra text of a bead level (0..12).
  static int32_t BeadAttack(uint8_t level);
  static const char* BeadExtra(uint8_t level);
  void ButtonClick(int32_t tag);
  // The answers of the two amount prompts and of the bead confirmations.
  void CultivateAnswered(int32_t amount);
  void StoreAnswered(int32_t amount);
  void StrengthenConfirmed(int32_t tag);
  // Hides the window and frees it at the window manager's next deferred
  // step (at once without a manager); clears its global.
  void QueueClose();
  // Ends the modal state, unregisters, frees the window and clears its
  // global when it is that window.
  void CloseForm();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The open small window; null while none.
extern TWyl_NormalForm* SmallWindow;

// Closes an open small window and opens the elixir panel of mode 3 or 4.
TWyl_NormalForm* OpenElixirPanel(uint8_t mode);
