// The martial-art practice window. Grown as the martial-art windows are built.
#pragma once

#include <cstdint>

#include "ui/gk_form.h"

class TMir_DrillWugon : public Tgk_Form {
 public:
  // Not 0 when the practice ends with the next request: the request carries
  // it and the window closes after queueing.
  uint16_t CloseCode = 0;
};

// The practice window (owned through this global); null while it is not open.
extern TMir_DrillWugon* DrillWugonForm;
