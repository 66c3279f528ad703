// The demo's sea: the ferryman (渡口船夫) of the harbour district,
// whose event the demo server answers by taking the player out to sea zone
// 9801 on a ship of his own; the sea map itself (open water with a harbour
// island whose south shore is the zone's safe harbour), its sea mask, the
// water and coast pictures of the coast maps; the ship sprites (normal,
// damaged and sinking hulls); the shot, splash, fire, debris and rain strips
// of pic\MirShip.mrg and pic\MirShip01.mrg; the ship lights of
// pic\BWFire.mrg; the cannon-ball and NPC-flag interface pictures; and the
// two sea tables dat\ShipItem.dat and dat\SerShip.Dat.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "event_files.h"
#include "ground_map.h"
#include "res/npc_table.h"
#include "widget_pictures.h"

namespace databuilder {

inline constexpr uint16_t kDemoSeaMap = 9801;
// The sea map in 48-pixel tiles: 12,816 x 9,600 map pixels.
inline constexpr int32_t kDemoSeaColumns = 267;
inline constexpr int32_t kDemoSeaRows = 200;
// The harbour island (tiles, inclusive); the safe harbour of 9801 lies in
// the water just south of it.
inline constexpr int32_t kDemoIslandLeft = 212, kDemoIslandTop = 30;
inline constexpr int32_t kDemoIslandRight = 222, kDemoIslandBottom = 36;
// Where the own ship sets out (map pixels): in open water south-west of the
// harbour, in view of the island.
inline constexpr int32_t kDemoSeaStartX = 9700, kDemoSeaStartY = 2450;

inline constexpr uint16_t kDemoFerrymanId = 10250;
inline constexpr int32_t kDemoFerrymanSlot = 140;
inline constexpr int32_t kDemoFerrymanEvent = 250;
inline constexpr int32_t kDemoFerrymanText = 2500;

// The NPC ship of the demo (hull kind 3, the id's last digit) and its name
// in dat\SerShip.Dat.
inline constexpr int32_t kDemoPirateShipId = 100000013;

// The ferryman's record of the NPC table.
NpcRecord DemoFerrymanRecord();
// The ferryman's object, his event (padded with switched-off
// events up to kDemoFerrymanEvent: it asks the server, whose answer shows a
// notice and sets sail) and its text. His question, whose first answer is
// this event, is added later with the sea base (demo_shipyard.h).
void AddDemoFerryman(std::vector<TTev_Object>& objects, EventPackSpec& pack,
                     std::vector<std::pair<int32_t, std::string>>& texts);
// "seaf64" (the cannon balls by kind and their shadow) and "seaf78" (the
// NPC ships' flag), for the interface archive.
void AddSeaPictures(std::vector<NamedPicture>& pictures);
// The sea map 9801 and its mask, the coast maps' water and coast pictures,
// the ship sprites, the effect archives and lights, and the sea tables.
void WriteDemoSea(const std::filesystem::path& dir);

// The sea map 9801 (tests read it back).
GroundMapSpec DemoSeaMap();
// The tiles of the sea mask set on 9801 (the island: no ship sails there).
std::vector<std::pair<int32_t, int32_t>> DemoSeaMaskTiles();

}  // namespace databuilder
