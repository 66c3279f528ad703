// The demo's safe trade and small shows: the first walker offers a trade to
// the demo character (type 31), puts a knife and money into its offer (32,
// 33), confirms (35 code 1), withdraws the confirmation (code 3) and
// cancels (code 0), so the message log shows each state; a text firework
// rises over the map (177 kind 2) and the lottery-word stall calls its
// draw (166).
#pragma once

#include <vector>

#include "demo_life.h"

namespace testserver {

inline constexpr uint32_t DemoTradeAtMs = 15000;
inline constexpr int32_t DemoTradeMoney = 500;
inline constexpr uint16_t DemoTradeKnifeKey = 9;

std::vector<DemoBeat> DemoTradeBeats();

}  // namespace testserver
