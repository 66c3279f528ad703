// The buying window of another player's portable stall.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class TB_StallTradeForm : public Tgk_Form {
 public:
  // Set while the hawking window is open; only then does a move onto map 66
  // close the buying window (twice).
  static bool HawkingOpen;
  // Hides, unregisters and frees the window and clears its global.
  static void Close();
};

// The window; null while it is not open.
extern TB_StallTradeForm* StallTradeWindow;
