// The demo's own items: a practice sword, a pill that restores essence, a
// cloth robe and a martial-arts book. The item table of the demo folder holds them, and the test
// server's demo character carries them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "res/item_table.h"

namespace databuilder {

inline constexpr uint16_t DemoSwordItem = 11901;
inline constexpr uint16_t DemoPillItem = 28901;
inline constexpr uint16_t DemoRobeItem = 12901;
// The demo items' picture numbers follow this one in record order.
inline constexpr uint16_t DemoItemPictureBase = 3000;
// The book (item kind 25) and the art studying it trains.
inline constexpr uint16_t DemoBookItem = 35901;
inline constexpr uint16_t DemoBookArt = 1001;
// The pill the demo uses from its inventory and its shortcut slots.
inline constexpr uint16_t DemoKillPillItem = 28202;
// The teleport art's item: its right click lists the destinations.
inline constexpr uint16_t DemoTeleportItem = 58117;
// A firework to launch with the firework cursor (page 3).
inline constexpr uint16_t DemoFireworkItem = 37009;
// A spear that takes two sockets (class 11).
inline constexpr uint16_t DemoSpearItem = 11903;
// A socket drill: its right click lists the pieces that take sockets.
inline constexpr uint16_t DemoDrillItem = 58513;
// The tailor's tool of the kind chooser and two pieces it sews (kinds 25
// and 27).
inline constexpr uint16_t DemoTailorItem = 45006;
inline constexpr uint16_t DemoHatItem = 25501;
inline constexpr uint16_t DemoCoatItem = 27501;
// The shoes the demo character wears: with them Alt+J turns the light-foot
// jump on (ten cells).
inline constexpr uint16_t DemoJumpShoesItem = 26099;
// The essence one pill restores.
inline constexpr int32_t DemoPillEssence = 120;

// The records, which the demo's Dat\Item3.dat holds beside the clothing.
// Beside the three above, a dozen more so that every tab of the inventory
// window shows something: weapons, armour, pills, the waist pack and the
// bag the window names, and raw materials.
std::vector<ItemRecord> DemoItemRecords();

// One demo item the character carries: id, second key and extra byte.
struct DemoCarried {
  uint16_t ItemId;
  uint16_t SecondKey;
  uint8_t Extra;
};
// What the demo character carries, in the order the test server lists it
// (the sword first, then the three pills, then the robe, then the rest).
std::vector<DemoCarried> DemoCarriedItems();
// The picture numbers of the demo items' icons.
std::vector<uint16_t> DemoItemPictureNumbers();
// pic\add2.mrg: each demo item's icon (its name's first character on a
// tile).
// The ground colour of the item's pictures by its item id: the icon's face,
// which the machines' reels give their prize pictures too. It follows the id,
// not the picture number (the item's place in the list), so that adding an
// item leaves every other icon's face as it was for those who find an item
// on the screen by it.
uint16_t DemoItemFace(uint16_t itemId);
void WriteDemoItemPictures(const std::filesystem::path& dir, const std::string& fontFile);

}  // namespace databuilder
