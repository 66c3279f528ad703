// The values of the battle test settings file that change the client's
// behaviour. Grown in place with the file's reader; until then they keep
// their defaults.
#pragma once

#include <cstdint>

// Section "SpWugon": "Sp_Wugon_Open" (low byte) switches the custom timed
// work length on; "Sp_Wugon_ProcessTime" gives it in seconds (stored x 1000).
extern uint8_t SpWugonOpen;
extern uint32_t SpWugonTimeMs;
