// The least window of the timed events the state family opens: the
// hundred-pocket bag. It
// keeps what the handlers give it; the windows grow their widgets with the
// events.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/feature_window.h"

// The hundred-pocket bag: mode 1 store, 2 take out, 0 look.
struct TMir_SuperPiLi : FeatureWindow {};

// The window while open; empty otherwise.
extern std::unique_ptr<TMir_SuperPiLi> PocketBagWindow;
