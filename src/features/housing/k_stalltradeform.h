// The second set's buying window of another player's portable stall.
#pragma once

#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "ui/gk_form.h"

class Tgk_CloseButton;

class TK_StallTradeForm : public Tgk_Form {
 public:
  TK_StallTradeForm();
  Tgk_CloseButton* CloseButton = nullptr;
  Tgk_Role::StallEntry Item;
  std::vector<std::string> Lines;
  void ShowItem(const Tgk_Role::StallEntry& entry);
  // Creates and registers the window when its global is empty.
  static TK_StallTradeForm* Ensure();
  // Hides, unregisters and frees the window and clears its global.
  static void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The window; null while it is not open.
extern TK_StallTradeForm* StallTradeWindow2;
