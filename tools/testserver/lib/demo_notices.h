// The demo's server notices (type 93): the server's save announced and
// ended as system messages of kind 3 (keys 27 and 28 of the client's notice
// texts), and a proficiency gain of the demo's first art.
#pragma once

#include <vector>

#include "demo_life.h"

namespace testserver {

inline constexpr int32_t DemoProficiencyArt = 6101;

std::vector<DemoBeat> DemoNoticeBeats();

}  // namespace testserver
