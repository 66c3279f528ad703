// The values of the battle test settings file that change the client's
// behaviour. Grown in place with the file's reader; until then they keep
// their defaults.
#pragma once

#include <cstdint>

// Section "SpWugon": "Sp_Wugon_Open" (low byte) switches the custom timed
// work length on; "Sp_Wugon_ProcessTime" gives it in seconds (stored x 1000).
extern uint8_t SpWugonOpen;
extern uint32_t SpWugonTimeMs;
// [KongFuId] Test_KongFuId: above 0, the move every person's attack
// animation plays (0 until the settings are read).
extern int32_t TestKongFuId;
