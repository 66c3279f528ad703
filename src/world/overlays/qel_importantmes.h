// The important-notice ticker window; war maps hide it and other maps show
// it again through the window manager's queues.
#pragma once

#include <array>
#include <cstdint>

#include "ui/qel_floatform.h"

class Tqel_ImportantMes : public Tqel_FloatForm {
 public:
  // Not movable.
  Tqel_ImportantMes() : Tqel_FloatForm(0) {}
};

// The window; null while it is not open.
extern Tqel_ImportantMes* ImportantNotice;
