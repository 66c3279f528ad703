// The demo's advanced skills: the character carries a smelting practice book
// of the sun system (grade 4, for levels 31..40); the test server gives it
// smelting sun at 35, so a right click on the book starts the practice with
// its cursor and the server answers every step. It also carries the crystal
// furnace (晶炼炉) with a sun and a moon crystal and an additive: using the
// furnace opens its window, the two crystals in their slots light it for
// five seconds of fire and smoke, and the three items go to the server.
// The character wears a spear with two system stones.
#pragma once

#include <string>
#include <vector>

#include "demo_items.h"
#include "mrg_writer.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr uint16_t DemoSmeltingBook = 58679;
inline constexpr uint16_t DemoFurnaceItem = 45032;
inline constexpr uint16_t DemoSunCrystal = 36031;
inline constexpr uint16_t DemoMoonCrystal = 36051;
inline constexpr uint16_t DemoFurnaceAdditive = 44068;
// The alchemy furnace tool (炼金炉): its help window opens the furnace,
// whose third grade for tools makes DemoAlchemyProduct from one additive.
inline constexpr uint16_t DemoAlchemyTool = 58256;
inline constexpr uint16_t DemoAlchemyProduct = 61540;
// The first two grades for tools make these, from one 铁矿石 and one 木材
// each (carried), so that their question names what they make.
inline constexpr uint16_t DemoAlchemyFirstProduct = 61538;
inline constexpr uint16_t DemoAlchemySecondProduct = 61539;
// A suit stone at level 2 and the material that strengthens it up to 3.
inline constexpr uint16_t DemoSuitStone = 61811;
inline constexpr uint16_t DemoSuitStoneLevel = 2;
inline constexpr uint16_t DemoStrengtheningMaterial = 44119;
// The repair of advanced equipment on oneself: the repair tool, a worn
// sun-series sword of the advanced class (its recipe asks for sun repair
// crystals of level 3, each mending a tenth) and one such crystal.
inline constexpr uint16_t DemoRepairTool = 45416;
inline constexpr uint16_t DemoWornAdvancedSword = 34361;
inline constexpr uint8_t DemoAdvancedSwordDurability = 100;
inline constexpr uint8_t DemoAdvancedSwordWorn = 40;
inline constexpr uint16_t DemoRepairCrystal = 61003;
inline constexpr int32_t DemoAdvancedSwordSeries = 210001;
inline constexpr uint8_t DemoAdvancedSwordCrystalLevel = 3;
// A musket of three places, one bullet in it, and three bullets carried.
inline constexpr uint16_t DemoMusket = 14901;
inline constexpr uint16_t DemoMusketKey = (1 << 10) | (1 << 2);
inline constexpr uint16_t DemoBullet = 58214;
inline constexpr int DemoBulletsCarried = 3;
// The spear the character wears: its inlay word opens two sockets and holds
// a stone of kind 4 in the first (sun attack +15) and one of kind 2 in the
// second (moon attack +5), which the inventory window shows as 日攻 and 月攻.
inline constexpr uint16_t DemoWornSpearInlay = 0x4208;
inline constexpr int32_t DemoWornSunAttack = 15;
inline constexpr int32_t DemoWornMoonAttack = 5;

// The records (the book first), added to the demo's item table.
void AddAdvancedSkillItems(std::vector<ItemRecord>& items);
// The book, the furnace and its crystals, the alchemy furnace, the stone
// and its material, the repair tool with the worn sword and its crystal,
// the musket and its bullets, carried after everything else.
void AddAdvancedSkillCarried(std::vector<DemoCarried>& carried);
// The furnace window's pictures (panel, start button, slot cells) with
// their words, the prospecting radar's, the workers' window's button and the repair
// window's crystal grid, money box and money button.
void AddAdvancedSkillWindowPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);
// The suit-stone record of the demo's stone (attack, ten levels).
SuitStoneRecord DemoSuitStoneRecord();
// The furnace's fire (10 frames of 120 x 92) and smoke (14 frames of
// 320 x 240) strips, DanFire and DanSmoke of pic\ItemNpc5.mrg.
void AddFurnaceFramePictures(MrgWriter& archive);

}  // namespace databuilder
