// The demo's small shows: a text firework rises over the map (177 kind 2)
// and the lottery-word stall calls its draw (166). 石磊's safe trade opens
// when the player asks him (the trade command on 石磊, demo_stall_trade.h).
#pragma once

#include <vector>

#include "demo_life.h"

namespace testserver {

inline constexpr uint32_t DemoTradeAtMs = 15000;

std::vector<DemoBeat> DemoTradeBeats();

}  // namespace testserver
