// The house action choice pop: a short list of house actions by the house
// state's ChoiceMode (0 authorise, 1 cancel rights, 2 the sign, 3 rights to
// a furniture object, 4 the own house to pay tax for, 5 what to do with an
// own empty plot), carrying out the row pressed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;

// The sign names by number 1..6 (0 and others: empty).
const char* SignboardName(int32_t sign);

class Tqel_PickUpForm : public Tgk_Form {
 public:
  // At (300, 200), 254 x 240; the background and the close button follow
  // the mode at creation.
  Tqel_PickUpForm();
  // Set during a tax press when the own role carries the pressed house's
  // deed.
  uint8_t DeedFlag = 0;
  // Own plots with a plot number, and with a house (the own-plot list
  // handler writes them).
  uint8_t OwnPlotCount = 0;
  uint8_t BuiltPlotCount = 0;
  // The title of the mode and the rows shown (an empty row keeps its place
  // and takes no press).
  std::string Caption;
  std::vector<std::string> Rows;
  // The row under the mouse (-1 none), drawn red.
  int32_t HotRow = -1;
  Tgk_Button* CloseButton = nullptr;

  // Creates the pop when none is held, lists it and shows it.
  static void Open();
  // Fills title and rows by the mode, focuses the pop and makes it modal.
  void ShowForm();
  // Clears the command bar's tax-token flag and frees the pop.
  static void CloseForm();
  // The row whose text holds the screen point (-1 none).
  int32_t RowAt(int32_t x, int32_t y) const;
  // Sets the deed flag when page 3 holds the deed (item 40840) of the plot.
  void CheckHouseDeed(uint16_t map, uint8_t plot);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
};

// The pop; null while none is made.
extern Tqel_PickUpForm* HouseActionPop;

// The plot a house deed's second key names (a first- or second-floor house
// map); false for a key that names none.
bool HouseDeedPlot(int32_t houseMap, uint16_t& map, uint8_t& plot);
// The shared question's answer about selling the pressed plot to the game.
void SellPlotConfirmed(bool ok);
