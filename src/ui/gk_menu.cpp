#include "ui/gk_menu.h"

Tgk_MenuHandler* GameMenuHandler = nullptr;
