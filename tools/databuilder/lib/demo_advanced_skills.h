// The demo's advanced skills: the character carries a smelting practice book
// of the sun system (grade 4, for levels 31..40); the test server gives it
// smelting sun at 35, so a right click on the book starts the practice with
// its cursor and the server answers every step.
#pragma once

#include <vector>

#include "demo_items.h"

namespace databuilder {

inline constexpr uint16_t DemoSmeltingBook = 58679;

// The record, added to the demo's item table.
void AddAdvancedSkillItems(std::vector<ItemRecord>& items);
// The book, carried after everything else.
void AddAdvancedSkillCarried(std::vector<DemoCarried>& carried);

}  // namespace databuilder
