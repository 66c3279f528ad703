// The demo's NPC catalogue and the pictures of its NPCs: the five people of
// map 1000 (storyteller, notice crier, guide, shop keeper, fighter, fortune
// teller) and the
// wolf, with their sprites, sect titles and standing (the name colour).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "res/npc_table.h"

namespace databuilder {

inline constexpr uint16_t kDemoStorytellerId = 10001;
inline constexpr uint16_t kDemoCrierId = 10002;
inline constexpr uint16_t kDemoGuideId = 10003;
inline constexpr uint16_t kDemoMerchantId = 10004;
inline constexpr uint16_t kDemoFighterId = 10005;
inline constexpr uint16_t kDemoFortuneTellerId = 10006;
inline constexpr uint16_t kDemoDrillMasterId = 10007;
inline constexpr uint16_t kDemoBoardKeeperId = 10008;
inline constexpr uint16_t kDemoBankerId = 10009;
inline constexpr uint16_t kDemoWolfId = 20001;
// A trap NPC: its event springs the trap in its place.
inline constexpr uint16_t kDemoTrapNpcId = 41234;
inline constexpr uint16_t kDemoMerchantSprite = 10002;
inline constexpr uint16_t kDemoWolfSprite = 20001;
inline constexpr uint16_t kDemoDummySprite = 20002;
// The colour of the sparring dummy's foot planks (RGB565), which no other
// figure of the demo battle wears: a test finds its drawn feet by it.
inline constexpr uint16_t kDemoDummyFeetColor = ((97 >> 3) << 11) | ((61 >> 2) << 5) | (29 >> 3);

std::vector<NpcRecord> DemoNpcRecords();
// Dat\Npc3.Dat with the records, and role\NPC02.mrg with the shop keeper's
// and the wolf's sprites.
void WriteDemoNpcs(const std::filesystem::path& dir);

}  // namespace databuilder
