// The second-password window. Grown as it is built; the stage machine creates it and frees it with
// its stage.
#pragma once

#include "ui/gk_form.h"

class Tgk_DarkCodeForm : public Tgk_Form {};
