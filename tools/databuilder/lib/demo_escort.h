// The demo's escort agency and mail friends. The agency's boss (镖局老板)
// is a clicked stand of a district: its question offers the
// five agency services (consign goods, receive goods, an escort job, hand in
// the work item, a valuable escort), each an answer event that runs the
// service. The demo character's friend list names 柳青 and 石磊, so the mail
// composer's friend list has names to pick.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "demo_items.h"
#include "event_files.h"

namespace databuilder {

inline constexpr int32_t kDemoEscortSlot = 250;
// The question, then one event per service in the order of its answers.
inline constexpr int32_t kDemoEscortEvent = 360;
inline constexpr int32_t kDemoEscortText = 3600;
// The agency's services (the NPC menu's option numbers).
inline constexpr int32_t kDemoEscortServices[] = {4, 5, 6, 11, 26};
// The boss whose portrait the fee question shows (a record of the NPC
// table beside the stand's own).
inline constexpr uint16_t kDemoEscortBossNpc = 39009;
// The demo character (the test server's own id) and its friends.
inline constexpr int32_t kDemoMailCharacterId = 1001;

// The confession board (告白榜) beside the event NPC: the matchmaker's
// board service: the ranking of published letters (each letter in the
// hover pop), "我要刊登告白" which checks the player and opens the
// confession letter, cheering for a confessor and deleting the own letter.
inline constexpr int32_t kDemoConfessionSlot = 331;
inline constexpr int32_t kDemoConfessionEvent = 441;
inline constexpr int32_t kConfessionBoardService = 208;

void AddDemoEscortAgency(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                         std::vector<std::pair<int32_t, std::string>>& texts);
void AddDemoConfessionBoard(std::vector<TTev_Object>& objects, EventPackSpec& pack);
// The board's day token for cheering (加油令, item 64589): one carried.
inline constexpr uint16_t kDemoCheerToken = 64589;
void AddConfessionItems(std::vector<ItemRecord>& items);
void AddConfessionCarried(std::vector<DemoCarried>& carried);
// prlfile\qz<id>.frd with the demo friends.
void WriteDemoMailFriends(const std::filesystem::path& dir);

}  // namespace databuilder
