// What the NPC services of the map events open in other subsystems: one
// seam through which a service opens a feature window by name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Opens a feature window of another subsystem by its class name, with up to
// two values (mode, kind, list group). Null: nothing opens.
extern std::function<void(const std::string& window, int32_t a, int32_t b)> OpenServiceWindow;
// The windows of that seam that are built (the top-ten board menu, the
// password confirmation, the item mall, the organisation resource store);
// false for any other name.
bool OpenWorldServiceWindow(const std::string& window, int32_t a, int32_t b);

