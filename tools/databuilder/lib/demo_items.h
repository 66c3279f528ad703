// The demo's own items: a practice sword, a pill that restores essence, a
// cloth robe and a martial-arts book. The item table of the demo folder holds them, and the test
// server's demo character carries them.
#pragma once

#include <cstdint>
#include <vector>

#include "res/item_table.h"

namespace databuilder {

inline constexpr uint16_t DemoSwordItem = 11901;
inline constexpr uint16_t DemoPillItem = 28901;
inline constexpr uint16_t DemoRobeItem = 12901;
// The book (item kind 25) and the art studying it trains.
inline constexpr uint16_t DemoBookItem = 35901;
inline constexpr uint16_t DemoBookArt = 1001;
// The essence one pill restores.
inline constexpr int32_t DemoPillEssence = 120;

// The records, which the demo's Dat\Item3.dat holds beside the clothing.
std::vector<ItemRecord> DemoItemRecords();

}  // namespace databuilder
