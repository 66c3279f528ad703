// The demo's campfires: a little after entry two fires burn by the pond of
// map 1000, lit by the two walkers (184/20), one big, one medium.
#pragma once

#include <vector>

#include "demo_life.h"

namespace testserver {

std::vector<DemoBeat> DemoCampfireBeats();

}  // namespace testserver
