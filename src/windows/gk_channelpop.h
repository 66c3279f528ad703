// The chat channel pop of the control bar; war maps move it to the right.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class Tgk_ChannelPop : public Tgk_Form {
 public:
};

// The window; null while it is not open.
extern Tgk_ChannelPop* ChannelPop;
