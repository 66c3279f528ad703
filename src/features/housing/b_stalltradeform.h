// The buying window of another player's portable stall.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "chars/gk_role.h"

#include "ui/gk_form.h"

class Tgk_CloseButton;

class TB_StallTradeForm : public Tgk_Form {
 public:
  TB_StallTradeForm();
  Tgk_CloseButton* CloseButton = nullptr;
  // The item of another player's stall shown: the entry and its lines
  // ("还剩" count "个", the price item's name " x " its count, the money).
  Tgk_Role::StallEntry Item;
  std::vector<std::string> Lines;
  void ShowItem(const Tgk_Role::StallEntry& entry);
  // Creates and registers the window when its global is empty.
  static TB_StallTradeForm* Ensure();
  // Set while the hawking window is open; only then does a move onto map 66
  // close the buying window (twice).
  static bool HawkingOpen;
  // Hides, unregisters and frees the window and clears its global.
  static void Close();

  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& handler) override;
};

// The window; null while it is not open.
extern TB_StallTradeForm* StallTradeWindow;
