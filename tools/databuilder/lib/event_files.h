// Writers of the map event files:
//   MapObjectFile: a map's object entry of "pic\NpcMrg2.mrg"/"NpcMrg3.mrg"
//     (30-byte header name, count, object records into numbered slots);
//   EventPackFile: a map's event entry of "pic\EvtMrg2.mrg"/"EvtMrg3.mrg"
//     (events, conditions, effects, each by its type's layout);
//   EventTextFile: entry "Text" of "pic\TextMrg.mrg" and "Text2" of
//     "pic\TextMrg2.mrg" (sizes, index, scrambled texts as a gzip stream).
// The records are the client's own (TTev_Object and the event records), so
// a writer and its reader can only disagree on bytes, never on fields.
// The command "events OUTDIR" writes the demo's event archives.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "databuilder.h"
#include "world/map/tev_events.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

// The unpacked object file; each object is stored under its Index (slot).
std::vector<uint8_t> MapObjectFileRaw(const std::string& headerName, const std::vector<TTev_Object>& objects);

struct EventPackSpec {
  std::vector<TTev_Event> Events;
  std::vector<TTev_Condition> Conditions;
  std::vector<TTev_Effect> Effects;
};
std::vector<uint8_t> EventPackFileRaw(const EventPackSpec& pack);

// LZSS with its header, as both per-map entries are stored.
std::vector<uint8_t> PackEventEntry(const std::vector<uint8_t>& raw);

// The text entry of (number, plain text) pairs, scrambled and gzip-packed.
std::vector<uint8_t> EventTextFile(const std::vector<std::pair<int32_t, std::string>>& texts);

// The demo's event data: map 1000's objects and events and both text tables.
void WriteDemoEvents(const std::filesystem::path& dir);
// The village map 1000: its objects, its event pack and the event texts its
// builders add to the first text table. The ground map blocks the cells
// under its NPCs' areas from it.
struct DemoVillage {
  std::vector<TTev_Object> Objects;
  EventPackSpec Pack;
  std::vector<std::pair<int32_t, std::string>> Texts;
};
DemoVillage DemoVillageEvents();
// The texts of the village's event pack (and its districts'), as the
// demo's text table holds them.
std::vector<std::pair<int32_t, std::string>> DemoVillageTexts(const DemoVillage& village);
// The answer 离开 that leaves a demo question (it leads to no event).
inline constexpr int32_t kDemoLeaveText = 142;
// The answer 更多 that turns a demo question's page when its choices fill
// the rows before its 离开.
inline constexpr int32_t kDemoMoreText = 144;
// The demo object slots on map 1000, for the test server and the tests.
inline constexpr int32_t kDemoDoorSlot = 0;
inline constexpr int32_t kDemoFightNpcSlot = 5;
inline constexpr int32_t kDemoFortuneSlot = 9;
// The drill master (a scripted fight), the board keeper (the notice board
// service) and the practice post (timed practice).
inline constexpr int32_t kDemoDrillSlot = 10;
inline constexpr int32_t kDemoBoardSlot = 11;
inline constexpr int32_t kDemoPracticeSlot = 12;
// The arrow spot (a volley of arrows crosses the view) and the trap NPC.
inline constexpr int32_t kDemoArrowSlot = 13;
inline constexpr int32_t kDemoTrapSlot = 14;
// The banker: a question whose five answers run the bank's services
// (deposit 7, withdraw money 8, store items 9, take items 10, remit 40).
inline constexpr int32_t kDemoBankerSlot = 15;
// The carriage station's ticket office and timetable spots (slots 55, 56)
// and their events (65, 66).
inline constexpr int32_t kDemoCartTicketSlot = 55;
inline constexpr int32_t kDemoCartEvent = 65;
// The lantern spot up the road north of the start: it leads to the lantern square (map
// 2808) of the wishing lights. Slot and event numbers lie well away from the
// others' (the event list is padded with switched-off events up to it).
inline constexpr int32_t kDemoLanternSlot = 50;
inline constexpr int32_t kDemoLanternEvent = 60;
// The glowing stone west of the storyteller (slot 45, event 55): stepping on
// it plays the staged animation over the own character (effect 35, 680).
inline constexpr int32_t kDemoGlowStoneSlot = 45;
inline constexpr int32_t kDemoGlowStoneEvent = 55;
// The drill master's fight effect in the map's effect table.
inline constexpr int32_t kDemoDrillEffect = 13;
// The event of the NPC the demo server places (message 185/41).
inline constexpr int32_t kDemoServerNpcEvent = 7;

// The cursor of mode 4 (over a trigger area) as a pointing hand; written
// over the plain shape of the cursor folder.
void WriteDemoEventCursor(const std::filesystem::path& dir);
// The reading cursor of a studied book (cursor\cur29_02.ani): an open book.
void WriteDemoReadingCursor(const std::filesystem::path& dir);
// The practice cursor of the timed practice (cursor\cur40_02.ani): a sword.
void WriteDemoPracticeCursor(const std::filesystem::path& dir);

// A contest battle's layout file: 3,000 records of (template, x, y, spare),
// the given placements first, the rest empty.
struct LayoutPlacementSpec {
  uint8_t Template = 0, X = 0, Y = 0;
};
std::vector<uint8_t> BattleLayoutFileBytes(const std::vector<LayoutPlacementSpec>& placements);
// A map-object battle header entry: the two 26-byte side records.
std::vector<uint8_t> SideRecordBytes(const std::array<uint8_t, 26>& first, const std::array<uint8_t, 26>& second);
// The cursors item use arms (names under "cursor"), one animated file each.
const std::vector<std::string>& ItemUseCursorNames();
void WriteDemoItemUseCursors(const std::filesystem::path& dir);

// Seeds of the event fuzz targets (object file, event pack, text table,
// server object, battle layout and side records).
void WriteEventSeeds(const std::filesystem::path& dir);

Command EventsCommand();
Command EventSeedsCommand();

// A demo map object of the kind at cell (x, y), 48 x 48, facing 4, switched
// on, with its events. An NPC's area is centred on its cell's corner point
// and the village blocks the walk cells under it, so that a player stops
// beside it; a trigger area covers its one cell and is used
// only for doors (the effect moves the player away from it).
TTev_Object DemoObject(int32_t slot, uint8_t kind, int32_t x, int32_t y, int32_t id, const std::string& name,
                       std::vector<int32_t> events);
// A service that is not a door: an NPC (id kDemoPostIdBase + slot, the
// common figure, its name from the object) clicked to run its events. A
// step-on area would run them again every frame the player stands there.
inline constexpr int32_t kDemoPostIdBase = 11000;
TTev_Object DemoServicePost(int32_t slot, int32_t x, int32_t y, const std::string& name,
                            std::vector<int32_t> events);
// The same for a service of a district (DemoDistricts names it): made
// without a cell (kDemoNoCell), it takes the next stand of its district's
// rows when it moves there. Readers ask DemoPlaceOf where it stands.
inline constexpr int32_t kDemoNoCell = -1;
TTev_Object DemoDistrictObject(int32_t slot, uint8_t kind, int32_t id, const std::string& name,
                               std::vector<int32_t> events);
TTev_Object DemoDistrictPost(int32_t slot, const std::string& name, std::vector<int32_t> events);

// Fills the pack with switched-off events up to (not including) the first
// event of a builder: events are numbered by their place in the pack.
void PadDemoEvents(EventPackSpec& pack, int32_t firstEvent);
// Appends the effect; its number in the pack.
int32_t AddDemoEffect(EventPackSpec& pack, const TTev_Effect& effect);
// An event of the given conditions and effects (numbers in the pack).
TTev_Event DemoEvent(std::vector<int32_t> conditions, std::vector<int32_t> effects, uint8_t status = 1);
// Appends the effect and an event that runs just it; the event's number.
int32_t AddDemoEffectEvent(EventPackSpec& pack, const TTev_Effect& effect);
// Pads the pack to `event` (or takes its switched-off place in the padding
// of a builder that ran first) and adds it as an event with a server
// condition: the client says text `text` and reports the event, and the
// test server answers it.
void AddDemoServerEvent(EventPackSpec& pack, int32_t event, int32_t text);

}  // namespace databuilder
