// The demo's world objects and gathering: the farm keeper 农场管事 on map
// 1000, whose question offers a campfire of the player's own with a grill,
// the wish tree with two sand castles, and the trip to the farm map 9501
// (演武农场); each answer's event asks the demo server, which answers with
// the world-object messages. The farm map itself (trees, ore, a pond and four
// farm plots in tree zone 41, mining zone 41 and fishing zone 44, the map's
// zones), its work-spot pictures and the farm pictures, the picture sets of
// the world objects (wish tree, castles, resource areas, stalls) and the
// carried food, tools, seeds and wish card.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "demo_items.h"
#include "event_files.h"
#include "ground_map.h"
#include "items.h"
#include "res/npc_table.h"

namespace databuilder {

inline constexpr uint16_t kDemoFarmKeeperId = 10290;
inline constexpr int32_t kDemoFarmKeeperSlot = 180;
// The question, then one event per answer.
inline constexpr int32_t kDemoFarmKeeperEvent = 290;
inline constexpr int32_t kDemoCampfireEvent = 291;
inline constexpr int32_t kDemoWishTreeEvent = 292;
inline constexpr int32_t kDemoFarmTripEvent = 293;
inline constexpr int32_t kDemoFarmKeeperText = 2900;

inline constexpr uint16_t kDemoFarmMap = 9501;
inline constexpr int32_t kDemoFarmColumns = 40;
inline constexpr int32_t kDemoFarmRows = 30;
// Where the player lands on the farm (map pixels): between the plots, the
// trees, the ore and the pond.
inline constexpr uint16_t kDemoFarmStartX = 600, kDemoFarmStartY = 420;
// The farm's way back 回码头 (a cell a few steps down and right of the
// arrival): it sets the player on the harbour below the farm keeper.
inline constexpr int32_t kDemoFarmBackX = 14, kDemoFarmBackY = 10;
inline constexpr const char* kDemoFarmBackName = "回码头";
// The work spots (tiles): the four farm plots are the map's first four
// ground objects, so they are plots 1..4.
inline constexpr std::pair<int32_t, int32_t> kDemoFarmPlots[4] = {{15, 2}, {17, 2}, {15, 4}, {17, 4}};
inline constexpr std::pair<int32_t, int32_t> kDemoFarmTrees[3] = {{4, 3}, {7, 3}, {9, 5}};
inline constexpr std::pair<int32_t, int32_t> kDemoFarmOres[2] = {{20, 9}, {22, 10}};
// The pond (tiles, inclusive) and its fishing spots.
inline constexpr int32_t kDemoPondLeft = 6, kDemoPondTop = 11, kDemoPondRight = 11, kDemoPondBottom = 14;
inline constexpr std::pair<int32_t, int32_t> kDemoFarmFishSpots[2] = {{7, 12}, {9, 13}};
// The work-spot object keys.
inline constexpr uint16_t kFarmPlotKey = 3544, kFarmTreeKey = 3545, kFarmOreKey = 3555, kFarmFishKey = 3558;

// The carried food, tools, seed and wish card.
inline constexpr uint16_t kDemoRoastFish = 44270;
// The chicken on the own campfire's grill from its start (an item of the
// table, so the grill shows its icon and it can be taken).
inline constexpr uint16_t kDemoCampfireChicken = 44051;
inline constexpr uint16_t kDemoAxe = 45010;
inline constexpr uint16_t kDemoHoe = 45014;
// An advanced hoe: the one that hoes after an advanced seed (the 稻种) has
// been taken up, which the plain hoe may not.
inline constexpr uint16_t kDemoAdvancedHoe = 45214;
inline constexpr uint16_t kDemoRiceSeed = 59601;
inline constexpr uint16_t kDemoWishCard = 58108;

NpcRecord DemoFarmKeeperRecord();
void AddDemoFarmKeeper(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts);
void AddFarmItems(std::vector<ItemRecord>& items);
void AddFarmCarried(std::vector<DemoCarried>& carried);
// The farm map (tests read it back) and its work-spot descriptors.
GroundMapSpec DemoFarmMap();
std::vector<GroundObjectRecord> DemoFarmObjectRecords();
// The farm map, the work-spot and farm pictures and the world objects'
// picture sets, added to the archives the other writers made (last).
void WriteDemoFarm(const std::filesystem::path& dir);

}  // namespace databuilder
