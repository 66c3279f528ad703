// The house choice window: the player picks one of the own houses (or
// plots) for the action of the house handle's PickMode. Least window: its
// counts, caption and rows and a close button; the picks grow in place.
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
  // The caption of the house handle's pick mode, and the rows shown.
  std::string Caption;
  std::vector<std::string> Rows;
  Tgk_CloseButton* CloseButton = nullptr;
  // Fills caption and rows by the pick mode and shows the window focused
  // and modal.
  void ShowForm();
  static void CloseForm();
};

// The window; null while none is made.
extern Tqel_PickUpForm* HouseChoiceWindow;
