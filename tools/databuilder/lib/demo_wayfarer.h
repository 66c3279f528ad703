// The wayfarer (行路人) in the east of the demo village, event 650: it
// offers a roadside encounter (event 651) or a story (652), both reported to
// the test server, which answers with the encounter (188/61, kind 6, the
// passer-by who picks a fight) or the storyteller's story (169/46, kind 18:
// the first story, kind 17, is the task NPC's own). Its builder also
// puts the event texts of the two stories that read their lines from the
// map's texts.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"

namespace databuilder {

inline constexpr int32_t kDemoWayfarerEvent = 650;
inline constexpr int32_t kDemoWayfarerEncounterEvent = 651;
inline constexpr int32_t kDemoWayfarerStoryEvent = 652;
inline constexpr int32_t kDemoWayfarerText = 6500;
inline constexpr int32_t kDemoWayfarerSlot = 530;
// The story's talk kind is its step plus the base of its group: step 3 of
// group 1 (base 15).
inline constexpr uint8_t kDemoWayfarerStoryStep = 3;
inline constexpr uint8_t kDemoWayfarerStoryGroup = 1;
inline constexpr uint8_t kDemoWayfarerStoryKind = 18;
inline constexpr int32_t kDemoWayfarerX = 52;
inline constexpr int32_t kDemoWayfarerY = 16;
// The encounter's creature: rol\Lim.mrg holds its two side records.
inline constexpr int32_t kDemoEncounterEnemy = 14015;

void AddDemoWayfarer(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                     std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
