#include "features/housing/tev_kdraw.h"

TTev_KDraw* HqLayout = nullptr;
