// The demo's stable and special skills: the stable instructor 马厩教头 of
// a district (slot 520) asks what the
// player wants: "领取马匹" has the server list two stabled horses (172/8);
// the one taken out becomes the own horse (a right press on it opens the
// rename-and-discard window); "兑换绝技点数" opens the special-skill
// exchange after the server granted the study points it costs. (No horse
// comes at entry: a led horse refuses the travel items.)
// The character carries the martial-technique book 58495, the small pill
// 28285 and the battle-options token 63026.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "demo_items.h"
#include "event_files.h"
#include "res/npc_table.h"

namespace databuilder {

inline constexpr uint16_t kDemoStableKeeperId = 10520;
inline constexpr int32_t kDemoStableKeeperSlot = 520;
// 640 asks, 641 the stable (reported), 642 the skill exchange (reported,
// then the exchange service).
inline constexpr int32_t kDemoStableKeeperEvent = 640;
inline constexpr int32_t kDemoStableEvent = 641;
inline constexpr int32_t kDemoSkillExchangeEvent = 642;
inline constexpr int32_t kDemoStableKeeperText = 6400;
// The NPC service that opens the special-skill exchange.
inline constexpr int32_t kSkillExchangeService = 130;

// The two horses in the stable (slot, kind, name, stamina, maximum
// stamina, tameness).
struct DemoStabledHorse {
  uint8_t Slot;
  uint8_t Kind;
  const char* Name;
  uint16_t Stamina;
  uint16_t StaminaMax;
  uint8_t Tameness;
};
inline constexpr DemoStabledHorse kDemoStabledHorses[] = {{1, 2, "追风", 620, 800, 70}, {2, 5, "踏雪", 1400, 1400, 95}};

// The book and pill (book types 0 and 3) and the battle-options token.
inline constexpr uint16_t kDemoTechniqueBook = 58495;
inline constexpr uint16_t kDemoSmallPill = 28285;
inline constexpr uint16_t kDemoBattleToken = 63026;
// The study points the instructor grants before the exchange (a point
// costs at least 16,300) and the skills' points the demo role starts with.
inline constexpr uint16_t kDemoGrantedStudyPoints = 20000;
inline constexpr uint8_t kDemoSpecialSkills[5] = {10, 20, 0, 79, 5};
inline constexpr uint16_t kDemoSpecialRemaining = 96;

void AddStableItems(std::vector<ItemRecord>& items);
void AddStableCarried(std::vector<DemoCarried>& carried);
NpcRecord DemoStableKeeperRecord();
void AddDemoStableKeeper(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                         std::vector<std::pair<int32_t, std::string>>& texts);

}  // namespace databuilder
