// The demo's item table: the weapon the demo character wears and the potion
// it carries (the test server's demo hands them out by these ids).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "res/item_table.h"

namespace databuilder {

inline constexpr uint16_t kDemoWeaponItem = 11001;
inline constexpr uint16_t kDemoPotionItem = 40001;

std::vector<ItemRecord> DemoItemRecords();

// Dat\Item4.dat with the demo items, and empty item, suit-stone and NPC
// tables beside it.
void WriteDemoItemTables(const std::filesystem::path& dir);

}  // namespace databuilder
