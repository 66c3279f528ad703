// The demo's jailer (狱卒) of a district, NPC pack slot 420, event 540: the
// client reports the event and the test server lists two prisoners (175/1);
// a pick asks for the rescue (139/2), whose result (175/2) asks for the
// list again. The fish pond's sign near him (slot 421, event 541) opens
// the own fish's menu and the server refreshes its values (172/22).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "res/npc_table.h"

namespace databuilder {

inline constexpr int32_t kDemoJailerEvent = 540;
inline constexpr int32_t kDemoJailerText = 5400;
inline constexpr int32_t kDemoJailerSlot = 420;
inline constexpr uint16_t kDemoJailerId = 10420;
inline constexpr int32_t kDemoFishPondEvent = 541;
inline constexpr int32_t kDemoFishPondText = 5410;
inline constexpr int32_t kDemoFishPondSlot = 421;
// The NPC service that opens the own fish's menu.
inline constexpr int32_t kFishMenuService = 147;

void AddDemoJailer(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                   std::vector<std::pair<int32_t, std::string>>& texts);
NpcRecord DemoJailerRecord();

}  // namespace databuilder
