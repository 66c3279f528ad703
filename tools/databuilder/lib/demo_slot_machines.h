// The demo's slot attendant 拉霸机 of a district: her question offers 对对碰
// (the points lamp machine), 线上拉霸 (the online lamp machine), 宝盒 (the
// chest machine), 欢喜拉霸 (the three-reel machine of kind 1, the map
// service of its ticket) and 戳戳乐 (the poke grid). The lamp, chest and
// poke answers ask the server (a condition that always holds), which opens
// the machines with its event messages. The prize items with their icons and
// 120 x 120 pictures, the machines' window pictures, and what the demo
// character carries: three tickets 58216, silver and gold keys, chests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "demo_items.h"
#include "event_files.h"
#include "items.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr uint16_t kDemoSlotAttendantId = 10150;
inline constexpr int32_t kDemoSlotAttendantSlot = 210;
// The question, then one event per answer.
inline constexpr int32_t kDemoSlotEvent = 320;
inline constexpr int32_t kDemoPointsLampEvent = 321;
inline constexpr int32_t kDemoOnlineLampEvent = 322;
inline constexpr int32_t kDemoChestEvent = 323;
inline constexpr int32_t kDemoReelsEvent = 324;
inline constexpr int32_t kDemoPokeEvent = 325;
inline constexpr int32_t kDemoSlotText = 3200;
// The map service that opens the three-reel machine of kind 1.
inline constexpr int32_t kReelsKind1Service = 101;

inline constexpr uint16_t kDemoReelTicket = 58216;
inline constexpr uint16_t kDemoSilverKey = 37199;
inline constexpr uint16_t kDemoGoldKey = 37198;
inline constexpr uint16_t kDemoChest = 37197;
// The prize the server gives the three reels (a symbol of kind 1).
inline constexpr uint16_t kDemoReelPrize = 28172;

// The prize items of the machines, with names, in the order of their ids.
const std::vector<std::pair<uint16_t, const char*>>& SlotPrizeItems();
// The eighteen chest prizes and the 22 online prizes the server lays out.
std::vector<uint16_t> DemoChestPrizes();
std::vector<uint16_t> DemoOnlinePrizes();
// The 22 ring values of the points machine (nine chosen prizes in copies).
std::vector<uint16_t> DemoPointsLayout();

void AddDemoSlotAttendant(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                          std::vector<std::pair<int32_t, std::string>>& texts);
void AddSlotMachineItems(std::vector<ItemRecord>& items);
void AddSlotMachineCarried(std::vector<DemoCarried>& carried);
// "LabaForm", "LabaB1".."LabaB8", the "Lab<value>" prize pictures, "trbox03"
// .."trbox07", "m10_001".."m10_017", "cser_1".."cser_3", "Laba01", "Laba02"
// and their "n" forms, "HaPoke1", "HaPoke2", "HaPoke6" and their "s" forms,
// "ash005".
void AddSlotMachinePictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);
// The 120 x 120 pictures ("jg" + picture number) of the prize items, in
// their own archive.
void WriteSlotPrizePictures(const std::filesystem::path& dir, const std::vector<ItemRecord>& items,
                            const std::string& fontFile = std::string());

}  // namespace databuilder
