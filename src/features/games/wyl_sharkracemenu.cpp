/*
 * Keeps the race menu's single pointer and closes the menu through it.
 */
#include "features/games/wyl_sharkracemenu.h"

#include "ui/form_closing.h"

TWyl_SharkRaceMenu* SharkRaceMenu = nullptr;

void TWyl_SharkRaceMenu::CloseMenu() { CloseHeldForm(SharkRaceMenu); }
