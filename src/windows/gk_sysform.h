// The system menu window.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class Tgk_SysForm : public Tgk_Form {
 public:
};

// The window; null while it is not open.
extern Tgk_SysForm* SystemWindow;
