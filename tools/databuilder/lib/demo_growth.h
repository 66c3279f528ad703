// The martial-art growth of the demo: the martial-arts teacher 武馆教头 on
// map 1000 (slot 400, cell 25, 11, event 490) teaches two basic skills,
// reading and writing and a demo art through the study window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "event_files.h"
#include "res/npc_table.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr uint16_t kDemoTeacherId = 10400;
inline constexpr int32_t kDemoTeacherSlot = 400;
inline constexpr int32_t kDemoTeacherX = 25;
inline constexpr int32_t kDemoTeacherY = 11;
inline constexpr int32_t kDemoTeacherEvent = 490;
// What the teacher offers (skill id, highest level taught), in slot order.
struct DemoTaught {
  uint16_t Skill;
  uint16_t MaxLevel;
};
inline constexpr DemoTaught kDemoTeacherOffers[] = {{8001, 100}, {8002, 100}, {8014, 100}, {6101, 120}};

NpcRecord DemoTeacherRecord();
// The teacher's map object and its teaching event.
void AddDemoTeacher(std::vector<TTev_Object>& objects, EventPackSpec& pack);

// The study window's pictures (background in both scripts, list arrows,
// thumbs, the teacher's portrait), their words in the game's font.
void AddGrowthWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
