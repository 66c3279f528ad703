// Registers the game's answers to what the toolkit and the link ask of it
// (ui/game_hooks.h, net/check_byte.h, net/gk_commute.h). Called once when the
// program creates its game objects and undone at shutdown; tests that drive
// the toolkit or the link headless install the same hooks.
#pragma once

void InstallGameHooks();
// Clears every hook InstallGameHooks set.
void RemoveGameHooks();

// The toolkit's widget hooks (part of the two above): the inventories for
// the item grids, the item information pop-up, the board choice request and
// the look-up lists.
void InstallToolkitHooks();
void RemoveToolkitHooks();
