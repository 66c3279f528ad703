// The plain two-column list window of the jail list, and the jail-map test
// that other windows use to refuse actions in jail. So far only the test.
#pragma once

#include <cstdint>

// True for the 17 jail maps.
bool IsJailMap(int32_t map);
