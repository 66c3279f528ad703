// The demo's five-element sage (五行道长) of a district (NPC pack slot 560, events 710-713): he asks what the player wants: "五行内丹"
// lists the five pills (scene service 215), "内丹转换" the pills not held
// for a conversion (216), "令牌效用" the two tokens whose effect can be
// looked up (227). Each row's request goes to the server, which prints it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "res/item_table.h"
#include "res/npc_table.h"

namespace databuilder {

inline constexpr uint16_t kDemoElementSageId = 10560;
inline constexpr int32_t kDemoElementSageSlot = 560;
// 710 asks; 711 the pill list, 712 the conversion list, 713 the tokens.
inline constexpr int32_t kDemoElementSageEvent = 710;
inline constexpr int32_t kDemoElementSageText = 7100;
inline constexpr int32_t kElementPillService = 215;
inline constexpr int32_t kElementPillConvertService = 216;
inline constexpr int32_t kTokenEffectService = 227;

void AddDemoElementSage(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                        std::vector<std::pair<int32_t, std::string>>& texts);
NpcRecord DemoElementSageRecord();
// The four pills beside the carried 五行内丹 (37309), so that both lists
// name every pill; none is carried.
void AddElementPillItems(std::vector<ItemRecord>& items);

}  // namespace databuilder
