// The house input dialog: asks for one text by the house state's InputMode
// (0 the renter's name, 2 names to authorise or withdraw, 3 the rent, 4 the
// sign name, 5 a selling-stall price, 6 a furniture's usage price, 7 the
// buyer of a plot, 8 the plot's price), checks it and sends the request, or
// chains to the second input (0 then 3, 7 then 8).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/gk_form.h"

class Tgk_Button;
class Tgk_Editor;

class Tqel_InPutForm : public Tgk_Form {
 public:
  static constexpr int32_t kMaxTextBytes = 32;
  // At (300, 200), 194 x 133, with the editor at (18, 45).
  Tqel_InPutForm();
  Tgk_Editor* Editor = nullptr;
  Tgk_Button* OkButton = nullptr;
  Tgk_Button* CancelButton = nullptr;

  // Creates the dialog when none is held, lists it and shows it.
  static void Open();
  void ShowForm();
  // Closing with an empty sign name still sends the sign kind once.
  static void CloseForm();
  // The OK button and Enter: carries out the mode with the typed text.
  void Confirm();
  // The prompt of the current mode (empty for a combination without one).
  static std::string Prompt();
  // A sign or permission name the server may be sent: whole GBK characters
  // and printable bytes, no markup, no forbidden word.
  static bool NameAcceptable(const std::string& name);

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The dialog; null while none is open.
extern Tqel_InPutForm* HouseInputDialog;

// The names of a furniture permission text: cut at every comma, empty names
// included (a final comma adds an empty last name).
std::vector<std::string> SplitPermitNames(const std::string& text);
// A decimal number of digits only, within 0..max; false for anything else.
bool ParseHouseNumber(const std::string& text, uint64_t max, uint32_t& value);
