/*
 * Defines the two hooks, both empty until a function is assigned.
 */
#include "ui/item_info_hook.h"

std::function<void(int32_t itemId, int32_t secondKey, int32_t extra, int32_t x, int32_t y)> ShowItemInfoHook;
std::function<void()> HideItemInfoHook;
