// The event list pop. A scene change closes it in states 3 and 4.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class Tdov_Pop_5 : public Tgk_Form {
 public:
  int32_t State = 0;
  // Hides, unregisters and frees the pop and clears EventListPop.
  static void ClosePopup();
};

// The window; null while it is not open.
extern Tdov_Pop_5* EventListPop;
