// The month pop-up of the character-creation window. Grown as it is built;
// the stage machine creates it and frees it with its stage.
#pragma once

#include "ui/gk_form.h"

class Tgk_MonthPop : public Tgk_PopForm {};
