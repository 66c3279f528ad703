// The house choice window: a short list of house actions for the house
// handle's PickMode (4: the own house to pay tax for, 5: what to do with an
// own empty plot; 2: the signboard rows). Least window: its counts, title,
// rows and close button; mode 5's building row opens the house list, the
// other rows grow in place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_CloseButton;

// The signboard names by number 1..6 (0 and others: empty).
const char* SignboardName(int32_t sign);

class Tqel_PickUpForm : public Tgk_Form {
 public:
  Tqel_PickUpForm();
  // Own records with a plot, and with a built house.
  uint8_t PlotCount = 0;
  uint8_t HouseCount = 0;
  // The title of the house handle's pick mode, and the rows shown (an
  // empty row stays in its place and takes no press).
  std::string Caption;
  std::vector<std::string> Rows;
  // The row under the mouse (-1 none), drawn red.
  int32_t HotRow = -1;
  Tgk_CloseButton* CloseButton = nullptr;
  // Fills title and rows by the pick mode and shows the window focused
  // and modal.
  void ShowForm();
  static void CloseForm();
  // The row whose text holds the screen point (-1 none).
  int32_t RowAt(int32_t x, int32_t y) const;

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The window; null while none is made.
extern Tqel_PickUpForm* HouseChoiceWindow;
