// The demo's headquarters forge, guardian god and skill eraser.
//
// In a district the altar door 圣兽坛 (event 771) takes the
// player to the altar map 9606 of headquarters 1, which the player's
// organisation holds: the server sends an empty layout (the organisation
// built nothing there) and the map's own pieces stand, the black
// tortoise's statue (kind 93) among them, the forge, drawn as the beast's
// figure. Its menu opens the holy beast's window (line
// 1, level 1) and its feeding window; the beast food 神兽饲料 feeds every
// line. The cell 回村 beside the arrival place (event 772 of the altar's
// own events) leads back. The bag also holds the necklace and stone the
// altar's attribute upgrade lists, the god statue 二郎神像 (item 37186,
// its use opens the guardian god's window) and the offering 供品.
// The skill eraser 技能删除师 (event 770) opens the skill
// deletion window (NPC service 17).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "demo_items.h"
#include "event_files.h"
#include "mrg_writer.h"
#include "res/npc_table.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr uint16_t kDemoEraserId = 10590;
inline constexpr int32_t kDemoEraserSlot = 590;
inline constexpr int32_t kDemoEraserEvent = 770;
inline constexpr int32_t kSkillEraserService = 17;

inline constexpr int32_t kDemoAltarDoorSlot = 591;
inline constexpr int32_t kDemoAltarDoorEvent = 771;
inline constexpr int32_t kDemoAltarDoorText = 7710;
// The way back on the altar map (its own event pack).
inline constexpr int32_t kDemoAltarBackEvent = 772;
inline constexpr int32_t kDemoAltarBackText = 7720;

// Cells of the altar map: where a player arrives (beside the altar, the
// statue and its name in view), the statue's anchor (the map's own piece,
// on the altar) and the way back (a peace cell).
inline constexpr int32_t kAltarArrivalA = 78, kAltarArrivalB = 101;
inline constexpr int32_t kAltarStatueA = 83, kAltarStatueB = 102;
inline constexpr int32_t kAltarBackA = 72, kAltarBackB = 100;
inline constexpr uint8_t kAltarStatueKey = 93;

// The beast of headquarters 1 at line 1, level 1 and its figure.
inline constexpr uint8_t kDemoBeastLine = 1;
inline constexpr uint8_t kDemoBeastLevel = 1;
inline constexpr uint16_t kDemoBeastSprite = 44001;

// Items: the beast food (its first effect code 8004 feeds every line), the
// necklace and the stone of the altar's upgrade, the god statue of kind 1
// and the offering.
inline constexpr uint16_t kDemoBeastFood = 40101;
inline constexpr int32_t kDemoBeastFoodCarried = 3;
// Feed value of one piece of beast food: its first effect's value, which
// its pop-up shows (喂养单位值) and the demo server adds per piece fed. Two
// digits: the pop-up's line holds "喂养单位值:  +" and two digits in its 128
// pixels; a third would wrap onto the weight.
inline constexpr int32_t kDemoFeedPerFood = 50;
inline constexpr uint16_t kDemoAltarNecklace = 24034;
inline constexpr uint16_t kDemoAltarStone = 44037;
inline constexpr uint16_t kDemoGodStatue = 37186;
inline constexpr uint16_t kDemoGodOffering = 44093;

void AddHolyForgeItems(std::vector<ItemRecord>& items);
void AddHolyForgeCarried(std::vector<DemoCarried>& carried);

NpcRecord DemoEraserRecord();
// The eraser and the altar door.
void AddDemoHolyForge(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                      std::vector<std::pair<int32_t, std::string>>& texts);
// The altar map's objects and events: the way back.
std::vector<TTev_Object> AltarMapObjects();
EventPackSpec AltarEventPack();

// The beast's figure (standing and acting, ten frames a direction).
void AddHolyBeastSprites(MrgWriter& sprites);

// The beast, feeding, guardian god and skill deletion windows' pictures,
// their words in the game's font.
void AddHolyForgeWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

}  // namespace databuilder
