// What the NPC services of the map events open in other subsystems: one
// seam through which a service opens a feature window by name, and the home
// handler's rule for the street door of a home.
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

// The street door of a home map (the home handler's rule): the street map,
// the door point and facing; false when the map is no home.
extern std::function<bool(int32_t homeMap, int32_t& map, int32_t& x, int32_t& y, uint8_t& dir)> HouseDoorOf;
