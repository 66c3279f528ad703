// The demo's pet merchant Q宝商人 of a district (NPC pack slot 650) asks what the player wants: 购买Q宝 opens the pet store (service 38;
// the client refuses while a pet follows), 寄养身上的Q宝 boards the
// following pet (service 42, which the test server answers), 告辞 ends.
// Events 880-882, texts 8800-8804.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "res/npc_table.h"

namespace databuilder {

inline constexpr uint16_t kDemoPetMerchantId = 10650;
inline constexpr int32_t kDemoPetMerchantSlot = 650;
inline constexpr int32_t kDemoPetMerchantEvent = 880;
inline constexpr int32_t kDemoPetMerchantText = 8800;

void AddDemoPetMerchant(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                        std::vector<std::pair<int32_t, std::string>>& texts);
std::vector<NpcRecord> DemoPetMerchantNpcRecords();

}  // namespace databuilder
