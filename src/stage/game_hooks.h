// Registers the game's answers to what the toolkit and the link ask of it
// (ui/game_hooks.h, net/check_byte.h, net/gk_commute.h). Called once when the
// program creates its game objects and undone at shutdown; tests that drive
// the toolkit or the link headless install the same hooks.
#pragma once

void InstallGameHooks();
// Clears every hook InstallGameHooks set.
void RemoveGameHooks();
