#include "battle/battle_test_settings.h"

uint8_t SpWugonOpen = 0;
uint32_t SpWugonTimeMs = 0;
int32_t TestKongFuId = 0;
