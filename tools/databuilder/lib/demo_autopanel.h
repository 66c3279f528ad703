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
// The first tab's all-round potion (in the life, inner power, spirit and god
// lists), the inner power list's first, the killing spirit list's first and
// the two timed items.
inline constexpr uint16_t DemoAllRoundPotionItem = 31165;
inline constexpr uint16_t DemoInnerPotionItem = 31094;
inline constexpr uint16_t DemoKillPotionItem = 31122;
inline constexpr uint16_t DemoTimedPillItem = 28254;
inline constexpr uint16_t DemoTimedDoubleItem = 28196;

std::vector<MoveMapRecord> DemoMoveMapPoints();
// Writes dat\PlugIn_MoveMap.dat of the demo.
void WriteDemoMoveMap(const std::filesystem::path& dir);
// The potion's and the headquarters item's records, added to the demo's
// item table.
void AddAutoPanelItems(std::vector<ItemRecord>& items);
// The potions, added after everything else the character carries.
void AddAutoPanelCarried(std::vector<DemoCarried>& carried);
// The other items the first tab's lists name (the potions of its five
// rules and the two timed items), so that every row lists them; added at
// the end of the item table, after the items whose picture numbers others
// know.
void AddAutoPanelRuleItems(std::vector<ItemRecord>& items);
// Some of them carried, so that each rule's first entry counts above 0 and
// 使用物品 has an item to use: added last.
void AddAutoPanelRuleCarried(std::vector<DemoCarried>& carried);
// The headquarters item's recipe, after the demo's other recipes.
void AddAutoPanelRecipes(std::vector<RecipeRow>& rows);

}  // namespace databuilder
