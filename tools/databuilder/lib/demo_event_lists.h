// The demo's event clerk 活动司仪 of a district (a clicked stand):
// her question offers 英雄榜 (the tournament's hero boards, the event list
// pop-up of the NPC menu effect 52), 智力问答 (the server asks three quiz
// questions) and 活动告示 (the server places the event NPC 59000 and tells
// where). The event NPC spot file (dat\EventNpcSpot.dat, 261 spots of our
// own), the quiz, event list, greeting card and maze map pictures, and the
// carried greeting card (37125) and maze map (41004).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "databuilder.h"
#include "demo_items.h"
#include "event_files.h"
#include "items.h"
#include "res/event_npc_spot_table.h"
#include "res/npc_table.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr int32_t kDemoEventClerkSlot = 270;
inline constexpr int32_t kDemoEventClerkEvent = 380;
inline constexpr int32_t kDemoHeroBoardEvent = 381;
inline constexpr int32_t kDemoQuizEvent = 382;
inline constexpr int32_t kDemoEventNoticeEvent = 383;
inline constexpr int32_t kDemoEventClerkText = 3800;
// The NPC menu effect that opens the hero boards.
inline constexpr int32_t kHeroBoardService = 52;
// The event NPC 活动使者 (kind 59000): hidden until the server places it on
// spot 1 of the spot file (its own cell, 48 pixels a cell); talking to it
// afterwards gives its greeting.
inline constexpr uint16_t kDemoEventNpcId = 59000;
inline constexpr int32_t kDemoEventNpcSlot = 330;
inline constexpr int32_t kDemoEventNpcEvent = 440;
inline constexpr int32_t kDemoEventNpcText = 4400;
// Where the event notice shows the hidden event NPC: the map it stands on
// and its stand's corner in pixels.
struct DemoEventNpcPlace {
  uint16_t Map;
  int32_t X, Y;
};
DemoEventNpcPlace DemoEventNpcSpot();
inline constexpr uint16_t kDemoGreetingCard = 37125;
inline constexpr uint16_t kDemoMazeMapItem = 41004;

// The spots: spot 1 where the event NPC stands, the rest spread over the
// main maps.
EventNpcSpotTable DemoEventNpcSpots();
void WriteEventNpcSpotFile(const std::filesystem::path& dir);
// "eventnpcspots OUTDIR".
Command EventNpcSpotCommand();

void AddDemoEventClerk(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                       std::vector<std::pair<int32_t, std::string>>& texts);
// The event NPC's map object and its greeting (events from 440).
void AddDemoEventNpc(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                     std::vector<std::pair<int32_t, std::string>>& texts);
NpcRecord DemoEventNpcRecord();
void AddEventListItems(std::vector<ItemRecord>& items);
void AddEventListCarried(std::vector<DemoCarried>& carried);
// "ash006" (the question window), "ash007"/"ash008" (prize boxes),
// "famark24" (the exchange button), "maze" and "maze_1".."maze_18".
void AddEventListPictures(std::vector<NamedPicture>& pictures);

}  // namespace databuilder
