#include "features/housing/qel_homeattform.h"

std::unique_ptr<Tqel_homeAttForm> HouseInfoWindow;
