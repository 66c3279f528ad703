// The demo's mercenary merchant and tournament herald (in districts): their NPC
// records, their objects and events, their texts, and the world texts of the
// tournament's hero table.
// - The merchant (佣兵商人) asks what the player wants: hiring opens the
//   mercenary catalogue, taking one out asks the server for the stored
//   mercenaries.
// - The herald (比武传令官, NPC row 41087, whose figure the state effects of
//   the event NPC codes show) signs the player up for the tournament.
#pragma once

#include <cstdint>
#include <utility>
#include <string>
#include <vector>

#include "event_files.h"
#include "res/npc_table.h"
#include "tables.h"

namespace databuilder {

inline constexpr uint16_t kDemoMercenaryMerchantId = 10082;
inline constexpr uint16_t kDemoHeraldId = 41087;
inline constexpr int32_t kDemoMercenaryMerchantSlot = 82;
inline constexpr int32_t kDemoHeraldSlot = 83;
// Events 82..85: the merchant's question, hiring, taking out, the herald.
inline constexpr int32_t kDemoMercenaryEvent = 82;
inline constexpr int32_t kDemoHeraldEvent = 85;

std::vector<NpcRecord> DemoFamilyNpcRecords();
// Adds the two NPCs and their events to the demo's objects and event pack.
void AddDemoFamilyEvents(std::vector<TTev_Object>& objects, EventPackSpec& pack);
// The texts given with the texts of their questions added (event text
// table 1).
std::vector<std::pair<int32_t, std::string>> WithDemoFamilyTexts(std::vector<std::pair<int32_t, std::string>> texts);
// The hero table's 36 names and arts.
std::vector<WorldTextEntry> DemoFamilyWorldTexts();

}  // namespace databuilder
