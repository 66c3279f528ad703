#include "features/housing/qel_homehandle.h"

Tqel_homeHandle* HouseState = nullptr;
