// The martial-art growth of the demo: the martial-arts teacher 武馆教头 of
// a district (slot 400, event 490) teaches two basic skills,
// reading and writing and a demo art through the study window; the records
// keeper 武功记录员 (slot 430, event 550) has the server send
// the art records it keeps (two arts the demo role knows, one it does not).
// The character carries a repair box with two worn sabres it repairs.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "demo_items.h"
#include "event_files.h"
#include "res/npc_table.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr uint16_t kDemoTeacherId = 10400;
inline constexpr int32_t kDemoTeacherSlot = 400;
inline constexpr int32_t kDemoTeacherEvent = 490;
// What the teacher offers (skill id, highest level taught), in slot order.
struct DemoTaught {
  uint16_t Skill;
  uint16_t MaxLevel;
};
inline constexpr DemoTaught kDemoTeacherOffers[] = {{8001, 100}, {8002, 100}, {8014, 100}, {6101, 120}};

// The records keeper: talking to it reports event 550 (it says text 5500)
// and the server answers with the art records (184/5).
inline constexpr uint16_t kDemoRecordsKeeperId = 10430;
inline constexpr int32_t kDemoRecordsKeeperSlot = 430;
inline constexpr int32_t kDemoRecordsKeeperEvent = 550;
inline constexpr int32_t kDemoRecordsKeeperText = 5500;
// The records the server keeps (art id, recorded level): 6101 and 6202 are
// demo arts the role knows, 6999 is none.
inline constexpr DemoTaught kDemoArtRecords[] = {{6101, 25}, {6999, 80}, {6202, 40}};

// The repair box: the sun box (3 uses, its extra byte) carried with two
// worn sabres of its repair class (2101, page 1), 30 and 20 of 40.
inline constexpr uint16_t kDemoRepairBox = 48030;
inline constexpr uint8_t kDemoRepairBoxUses = 3;
inline constexpr int32_t kDemoRepairClass = 2101;
inline constexpr uint8_t kDemoBladeDurability = 40;
struct DemoWornBlade {
  uint16_t Id;
  uint16_t SecondKey;
  uint8_t Durability;
};
inline constexpr DemoWornBlade kDemoWornBlades[] = {{11911, 7, 30}, {11912, 8, 20}};
// The box's and the sabres' records, added to the demo's item table.
void AddRepairItems(std::vector<ItemRecord>& items);
// The box and the sabres, carried after everything else.
void AddRepairCarried(std::vector<DemoCarried>& carried);

NpcRecord DemoTeacherRecord();
NpcRecord DemoRecordsKeeperRecord();
// The teacher's map object and its teaching event.
void AddDemoTeacher(std::vector<TTev_Object>& objects, EventPackSpec& pack);
void AddDemoRecordsKeeper(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                          std::vector<std::pair<int32_t, std::string>>& texts);

// The list frame "teach07" (see-through inside its rim), under the
// teaching and offer windows' lists at (55, 160) and (383, 160) and the
// study window's at (363, 147).
inline constexpr int32_t kDemoListFrameWidth = 300;
inline constexpr int32_t kDemoListFrameHeight = 200;

// The study window's pictures (background in both scripts, list arrows,
// thumbs, the list frame), their words in the game's font.
void AddGrowthWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
