#include "windows/gk_commandform.h"

Tgk_CommandForm* CommandBar = nullptr;
