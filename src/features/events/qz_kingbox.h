// The champion-king prize box: the prizes of the champion-king teams
// (Tgk_StageCtrl::KingPrizes). Closed by every scene change.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class TQZ_KingBox : public Tgk_Form {
 public:
  // The number of prizes shown (the first entries of the stage's table).
  int32_t PrizeCount = 0;
  // Shows the first count prizes.
  void ShowPrizes(int32_t count);
  // Returns the cursor to mode 0, then unregisters and frees the box and
  // clears KingPrizeBox.
  static void CloseBox();
};

// The box; null while it is not open.
extern TQZ_KingBox* KingPrizeBox;
