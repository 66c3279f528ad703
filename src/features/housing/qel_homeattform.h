// The house information window of an own house (least form: whether it is
// open and what it was filled with; its drawing grows in place). Selling
// the house to the system closes it.
#pragma once

#include <memory>

#include "features/feature_window.h"

struct Tqel_homeAttForm : FeatureWindow {};

// The open house information window; null while none.
extern std::unique_ptr<Tqel_homeAttForm> HouseInfoWindow;
