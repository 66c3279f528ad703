// The demo's quiz master (问答先生), a spot at (27, 5) on map 1000 (event
// 410): the client reports the event and the test server starts the
// ten-question quiz (181/15). The riddle lanterns of the lantern square
// come with the "灯会" spot's scene change (the server lights them).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"

namespace databuilder {

inline constexpr int32_t kDemoQuizMasterEvent = 410;
inline constexpr int32_t kDemoQuizMasterText = 4100;
inline constexpr int32_t kDemoQuizMasterSlot = 300;
inline constexpr int32_t kDemoQuizMasterX = 27;
inline constexpr int32_t kDemoQuizMasterY = 5;

void AddDemoQuizMaster(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
