// The costume and god items of the demo: the character carries a costume
// scroll of the grand masters (using it opens the costume list), the face
// mask of the player figures, and the piety and level items of the
// guardian gods (their lists show the god the test server gives slot 1).
// All weigh nothing: the demo character is near its load. The costume
// list's names of categories 1..5 are our own.
#pragma once

#include <vector>

#include "demo_items.h"
#include "tables.h"

namespace databuilder {

inline constexpr uint16_t DemoCostumeScroll = 58012;
inline constexpr uint16_t DemoFaceMask = 48018;
inline constexpr uint16_t DemoPietyIncense = 37284;
inline constexpr uint16_t DemoGodLevelPill = 37338;
// The extra byte the costume scrolls carry in the inventory.
inline constexpr uint8_t DemoCostumeExtra = 200;

// The records, added to the demo's item table.
void AddCostumeItems(std::vector<ItemRecord>& items);
// The four items, carried after everything else.
void AddCostumeCarried(std::vector<DemoCarried>& carried);
// CostumeNames of the world-text file (53 names, category 1 first) and the
// six GuardianGodNames.
std::vector<WorldTextEntry> DemoCostumeWorldTexts();

}  // namespace databuilder
