#include "games/casino/wyl_sharkracemenu.h"

#include "ui/form_closing.h"

TWyl_SharkRaceMenu* SharkRaceMenu = nullptr;
TWyl_SmallMenu* SharkSmallMenu = nullptr;

bool SharkRaceMenusShown() {
  return (SharkRaceMenu != nullptr && SharkRaceMenu->Visible != 0) ||
         (SharkSmallMenu != nullptr && SharkSmallMenu->Visible != 0);
}

void TWyl_SharkRaceMenu::CloseMenu() { CloseHeldForm(SharkRaceMenu); }

TWyl_SharkRaceMenu* TWyl_SharkRaceMenu::Create() { return EnsureHeldForm(SharkRaceMenu); }
