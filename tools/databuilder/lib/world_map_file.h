// The world map's data file dat\WorldMap.dat (the demo's place labels; the
// origins and point tables are the client's own) and its pictures: the nine pieces of the world picture with the
// names of their lands painted in, the fixed icon, the three markers and the
// four paging buttons.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "databuilder.h"
#include "widget_pictures.h"
#include "windows/world_map_table.h"

namespace databuilder {

// The demo's place labels.
WorldMapTable DemoWorldMapTable();
// dat\WorldMap.dat under dir.
void WriteDemoWorldMap(const std::filesystem::path& dir);

// "Map024".."Map032" (the mosaic, each sized to its place on the world
// picture), "Map018" (16 x 16), "inf005", "inf006", "fpoint" (24 x 12, the
// marker in the half the map draws) and "map011".."map014" (2 frames of
// 25 x 25 arrows).
void AddWorldMapPictures(std::vector<NamedPicture>& pictures, const std::string& fontFile);

// "worldmap FILE": the demo's world-map file at FILE (a seed of the fuzz
// target as well).
Command WorldMapCommand();

}  // namespace databuilder
