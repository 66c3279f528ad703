// The automation panel's demo: the saved map points of its second tab (two
// headings over the demo's ground map 1000 and yard 1305), and the life
// potion its first tab drinks in the sparring battle, carried three times;
// and one headquarters item with a recipe, which its third tab composes.
#pragma once

#include <filesystem>
#include <vector>

#include "demo_items.h"
#include "recipe_file.h"
#include "res/move_map_table.h"

namespace databuilder {

inline constexpr uint16_t DemoLifePotionItem = 31011;
inline constexpr uint16_t DemoHqComposeItem = 49009;

std::vector<MoveMapRecord> DemoMoveMapPoints();
// Writes dat\PlugIn_MoveMap.dat of the demo.
void WriteDemoMoveMap(const std::filesystem::path& dir);
// The potion's and the headquarters item's records, added to the demo's
// item table.
void AddAutoPanelItems(std::vector<ItemRecord>& items);
// The potions, added after everything else the character carries.
void AddAutoPanelCarried(std::vector<DemoCarried>& carried);
// The headquarters item's recipe, after the demo's other recipes.
void AddAutoPanelRecipes(std::vector<RecipeRow>& rows);

}  // namespace databuilder
