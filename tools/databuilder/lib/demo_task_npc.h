// The demo's event NPCs of a district, events 730..749 and NPC pack slots
// 570..579:
// - the task NPC 试炼使者, event 730: the client reports the
//   event and the test server opens its story talk (169/46, talk kind 17);
//   once the last page is read the task popup asks, within 180 seconds,
//   whether to go on (9B 1C 01 01 and the task fight) or give up
//   (9B 1C 02 01);
// - the tournament clerk 比武司仪, event 731: she says her line
//   and the NPC menu effect 52 opens the hero boards (9B 04 00 00 b, which
//   the test server answers with the tournament history).
// The story's texts are the demo's dat\NpcTalk.txt (npc_talk_texts.h); the
// "npctalk" command writes that file alone.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "databuilder.h"
#include "event_files.h"
#include "features/orgs/org_windows.h"
#include "res/npc_table.h"

namespace databuilder {

inline constexpr int32_t kDemoTaskNpcEvent = 730;
inline constexpr int32_t kDemoTaskNpcText = 7300;
inline constexpr int32_t kDemoTaskNpcSlot = 570;
inline constexpr uint16_t kDemoTaskNpcId = 10570;
// The story talk the server opens: 169/46 with base 2 and selector 1 is
// talk kind 17, whose task popup is mode 3 (task 1).
inline constexpr uint8_t kDemoTaskTalkBase = 2;
inline constexpr uint8_t kDemoTaskTalkSelector = 1;
inline constexpr uint8_t kDemoTaskTalkKind = 17;
inline constexpr uint8_t kDemoTaskNumber = 1;

inline constexpr int32_t kDemoTournamentClerkEvent = 731;
inline constexpr int32_t kDemoTournamentClerkText = 7310;
inline constexpr int32_t kDemoTournamentClerkSlot = 571;
inline constexpr uint16_t kDemoTournamentClerkId = 10571;

void AddDemoTaskNpcs(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                     std::vector<std::pair<int32_t, std::string>>& texts);
std::vector<NpcRecord> DemoTaskNpcRecords();

// "npctalk OUTDIR".
Command NpcTalkCommand();

}  // namespace databuilder
