// The item, crafting and work choices of the demo: the character carries a
// life-skill book (it asks which skill to train), a weapon upgrade stone
// with the weapon it upgrades, the work-kind book (a right click asks the
// kind, then the tool, and arms the work cursor), a bookbinding thread and
// an enhancement stone, and a prospecting hoe (a right click lists the
// resources the character's lumbering level allows).
#pragma once

#include <vector>

#include "demo_items.h"

namespace databuilder {

inline constexpr uint16_t DemoLifeSkillBook = 28299;
inline constexpr uint16_t DemoUpgradeStone = 37512;
inline constexpr uint16_t DemoUpgradeWeapon = 25086;
inline constexpr uint16_t DemoWorkKindBook = 48033;
inline constexpr uint16_t DemoBindingThread = 48024;
inline constexpr uint16_t DemoEnhanceStone = 37159;
inline constexpr uint16_t DemoProspectingHoe = 45206;
// The hoe family's first resources (its base is 59300).
inline constexpr uint16_t DemoFirstResource = 59301;

// The records, added to the demo's item table.
void AddChoiceItems(std::vector<ItemRecord>& items);
// The seven items, carried after everything else.
void AddChoiceCarried(std::vector<DemoCarried>& carried);

}  // namespace databuilder
