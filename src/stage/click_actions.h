// The game's rows of the armed click actions fired in the world (the
// cursor's ModeClickAction): presses on the world object under the mouse
// (gathering, food over a campfire, the object modes), the cannon's safe
// areas and the shot of the game table, at most one a second.
#pragma once

#include <cstdint>

// True when the row ends the action (the cursor's final step is skipped).
bool FireModeClickAction(int32_t mode, uint8_t button, uint8_t shift, int32_t x, int32_t y);
