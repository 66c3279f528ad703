// The buying stall's count and amount dialog: the keeper types how many of
// the chosen catalogue item the stall wants and the money paid for them
// all; OK posts the order into the lowest free slot of the stall.
#pragma once

#include <cstdint>
#include <string>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_Editor;

class Tqel_InPutQForm : public Tgk_Form {
 public:
  static constexpr uint32_t kMaxCount = 200;
  static constexpr uint32_t kMaxAmount = 6000000;
  // At (300, 200), 192 x 192, with the two editors and OK / cancel.
  Tqel_InPutQForm();
  Tgk_Editor* CountEditor = nullptr;
  Tgk_Editor* AmountEditor = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;
  uint32_t Count = 0, Amount = 0;
  uint16_t ItemIdSent = 0;

  // Creates the dialog when none is held, lists it and shows it modal with
  // the count editor focused.
  static void Open();
  void ShowForm();
  static void CloseForm();
  // Digits only (an empty text counts as digits).
  static bool IsDigits(const std::string& text);
  // Checks both numbers against the money and the limits, then sends the
  // order for the stall window's chosen row.
  void Confirm();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The dialog; null while none is open.
extern Tqel_InPutQForm* BuyingStallInput;
