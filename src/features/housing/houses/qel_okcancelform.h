// The house confirmation dialog: shows what is about to happen by the house
// state's ConfirmMode (0 buy the pressed plot, 2 pay a loan instalment, 3
// sell a wanted item to a buying stall, 4 withdraw a wanted entry, 5
// withdraw an item of the selling stall) and, on OK, checks the money or
// the carrying room and sends the request.
#pragma once

#include "ui/gk_form.h"

class Tgk_Button;

class Tqel_OkCancelForm : public Tgk_Form {
 public:
  // At (300, 200), 194 x 133; the background and the buttons follow the
  // mode at creation.
  Tqel_OkCancelForm();
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  // Creates the dialog when none is held, lists it and shows it.
  static void Open();
  void ShowForm();
  static void CloseForm();
  // The OK button: carries out the mode.
  void Confirm();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The dialog; null while none is open.
extern Tqel_OkCancelForm* HouseConfirmDialog;
