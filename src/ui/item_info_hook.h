// The item information pop-up belongs to the game's windows; the widgets
// that show an item's information when the mouse rests on it open it
// through this hook, which the game installs at start-up (unset, nothing
// opens). The pop-up is centred on the screen point (x, y).
#pragma once

#include <cstdint>
#include <functional>

extern std::function<void(int32_t itemId, int32_t secondKey, int32_t extra, int32_t x, int32_t y)> ShowItemInfoHook;
// Hides the pop-up again (unset, nothing happens).
extern std::function<void()> HideItemInfoHook;
