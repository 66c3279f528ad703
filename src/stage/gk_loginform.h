// The login window: account and password, the first press connects. Grown as it is built; the stage machine creates it and frees it with
// its stage.
#pragma once

#include "ui/gk_form.h"

class Tgk_LoginForm : public Tgk_Form {};
