// The prize box. Closed by every scene change.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class TQZ_KingBox : public Tgk_Form {
 public:
  // Returns the cursor to mode 0, then unregisters and frees the box and
  // clears KingBox.
  static void CloseBox();
};

// The window; null while it is not open.
extern TQZ_KingBox* KingBox;
