// The demo's sea headquarters envoy (海上总坛使者) of a district (NPC pack
// slot 550, event 670): his event runs the sea headquarters'
// menu (service 132), shown to 演武堂, which the demo server makes the
// holder of the sea headquarters at login. "1.布置海上总坛" asks the
// server to arrange the base: it sends the facilities, the stock and the
// start, and the editor opens on map 9857; "3.圣兽喂养" asks for the holy
// beast's state; "2.蛟龙特殊合成" lists the five facilities the
// organisation composes for its stock (items 49053..49057 and their
// recipes). This file writes the envoy, his event, those items and recipes
// and the editor window's pictures.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "recipe_file.h"
#include "res/item_table.h"
#include "res/npc_table.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr uint16_t kDemoSeaEnvoyId = 10550;
inline constexpr int32_t kDemoSeaEnvoySlot = 550;
inline constexpr int32_t kDemoSeaEnvoyEvent = 670;
// The scene's sea headquarters menu.
inline constexpr int32_t kDemoSeaHqMenuService = 132;

// The facilities of the stock: 炮塔碉堡, 炮台, 水闸门, 大水雷 and 小水雷.
inline constexpr uint16_t kDemoSeaFacilityFirstItem = 49053;
inline constexpr int kDemoSeaFacilityKinds = 5;

NpcRecord DemoSeaEnvoyRecord();
void AddSeaHqItems(std::vector<ItemRecord>& items);
// The facilities' recipes (the organisation's steel, wood and stone, which
// the composing list does not look for in the bag).
void AddSeaHqRecipes(std::vector<RecipeRow>& rows);
void AddDemoSeaEnvoy(std::vector<TTev_Object>& objects, EventPackSpec& pack);
// The editor window's background and its add button.
void AddSeaHqPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
