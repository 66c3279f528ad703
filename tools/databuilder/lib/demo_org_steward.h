// The demo's organisation steward (帮会总管) of a district, event 460: the
// client reports the event and the test server brings 白鹤's invitation into
// 白鹤帮 (type 84), which the invitation window shows.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"

namespace databuilder {

inline constexpr int32_t kDemoOrgStewardEvent = 460;
inline constexpr int32_t kDemoOrgStewardText = 4600;
inline constexpr int32_t kDemoOrgStewardSlot = 350;

void AddDemoOrgSteward(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
