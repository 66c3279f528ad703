// The demo's famous-clan battle: the envoy 名门之战使者 of a district (NPC
// pack slot 630) asks what the player wants: 开启或加入名门之战
// asks the server for the match list (the envoy's service 37 with 1), 战利金
//商店 opens the item shop (37 with 2), 名门人物 the character chooser (37
// with 3). The role-battle herald 群英会使者 beside him (slot 631) asks for
// a side and opens the role-battle chooser (service 38 with 1 or 2). Events
// 850-856, texts 8500-8512. The lobby's pictures, the characters' texts file
// and the shop's items.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "items.h"
#include "res/famous_cast_table.h"
#include "res/npc_table.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr uint16_t kDemoFamousEnvoyId = 10630;
inline constexpr uint16_t kDemoRoleHeraldId = 10631;
inline constexpr int32_t kDemoFamousEnvoySlot = 630;
inline constexpr int32_t kDemoRoleHeraldSlot = 631;
// 850 the envoy's question, 851..853 its answers; 854 the herald's
// question, 855 and 856 its sides.
inline constexpr int32_t kDemoFamousEnvoyEvent = 850;
inline constexpr int32_t kDemoRoleHeraldEvent = 854;
inline constexpr int32_t kDemoFamousText = 8500;

// The texts of dat\FamousCast.dat: our own characters and groups.
FamousCastTexts DemoFamousCast();
void WriteDemoFamousCast(const std::filesystem::path& dir);
void AddDemoFamousEnvoy(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                        std::vector<std::pair<int32_t, std::string>>& texts);
std::vector<NpcRecord> DemoFamousNpcRecords();
// The shop's eight items (those the demo does not have yet).
void AddFamousShopItems(std::vector<ItemRecord>& items);
// "market06", "god001".."god003", "Scene1750", "Scene1751", "Famous1".."Famous4"
// and their "s" forms, "seaf74"; names another builder made are left to it.
void AddFamousBattlePictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
