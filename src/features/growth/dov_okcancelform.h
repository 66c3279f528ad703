// The feature confirm form: one small OK/cancel form that three features
// share, told apart by its kind.
//   0  adding a point to a special skill (from the exchange window); OK
//      sends 0x31 0x1E skill and shows the studying cursor for 10 s.
//   1  the control bar's two battle options (reinforcing in battle, the
//      action state), opened by items 63026 and 63027: a press on a line
//      flips the bar's byte at once; OK sends 0x9B 0x3F with both bytes,
//      cancel puts back the bytes saved at opening.
//   2  the slot machine's double-or-nothing dice gamble: the machine is
//      hidden while the question is open; OK sends 0x31 0x41 side, cancel
//      shows the machine again.
// Only one exists at a time, held in FeatureConfirmForm and freed on close.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_CloseButton;

class Tdov_OkCancelForm : public Tgk_Form {
 public:
  // The studying cursor's shape and mode after a point was asked for.
  static constexpr int32_t kPointCursor = 102;
  static constexpr const char* kPointCursorFile = "cursor\\cur29_02.ani";

  // At (300, 200), 254 x 240, border 8, background "ash002".
  Tdov_OkCancelForm();
  ~Tdov_OkCancelForm() override;

  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  Tgk_CloseButton* CloseButton = nullptr;
  uint8_t Kind = 0;
  // 1, the short layout; every opener passes 1.
  uint8_t Layout = 1;
  // Kind 0: the skill 1..5; kind 2: the chosen side.
  uint32_t Value = 0;
  // Kind 1: the control bar's option bytes at opening.
  uint8_t SavedReinforcement = 0;
  uint8_t SavedActionState = 0;
  uint8_t ButtonsShown = 1;

  // Stores the mode; kind 2 hides the slot machine; focuses the form,
  // modal.
  void SetMode(uint8_t kind, uint8_t layout, uint32_t value);
  // Kind 1: the option line (0 or 1) under the point, -1 for none.
  int32_t OptionLineAt(int32_t x, int32_t y) const;
  // The text of kind 1's option line.
  static std::string OptionLineText(int32_t line);
  // The question of kinds 0 and 2.
  std::string QuestionText() const;
  void OkClick();
  void Cancel();
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;

 private:
  void Close();
  int32_t background_ = -1;
  int32_t mouseX_ = -1, mouseY_ = -1;
};

// The form; null while none is open.
extern Tdov_OkCancelForm* FeatureConfirmForm;
// Opens the form in a kind (reusing an open one): kind 1 saves the control
// bar's two option bytes first.
void OpenFeatureConfirm(uint8_t kind, uint32_t value);
