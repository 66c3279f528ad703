// The demo world beyond the village's first steps: five district maps
// (ground maps 2000..6000), each entered by a door in a house front on the
// north side of the village's east road and left by a door in a house front
// at its own top. A district's services stand in rows four cells apart on
// blocked stands, its middle column kept free as its road.
//
// Every district map carries the village's event pack (the same event
// numbers), so a service keeps its events wherever it stands: only its
// object moves, with its slot, id and name. The doors' events are added to
// that shared pack.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "event_files.h"

namespace databuilder {

struct DemoDistrict {
  uint16_t Map;
  // On the map-name band and over its door in the village.
  const char* Name;
  // Its entry in the map-name table.
  int32_t NameEntry;
  // The door's cell on the village map.
  int32_t DoorX, DoorY;
  // The village objects (by their names) that stand in this district, in
  // the order they fill its rows.
  std::vector<std::string> Services;
};
const std::vector<DemoDistrict>& DemoDistricts();

inline constexpr uint16_t kDemoMarketMap = 2000;
inline constexpr uint16_t kDemoGamesMap = 3000;
inline constexpr uint16_t kDemoHarbourDistrictMap = 4000;
inline constexpr uint16_t kDemoContestMap = 5000;
inline constexpr uint16_t kDemoMastersMap = 6000;

// Every district map is this size in 48-pixel cells.
inline constexpr int32_t kDemoDistrictWidth = 32;
inline constexpr int32_t kDemoDistrictHeight = 22;
// The way back to the village at the top of each district, and the cell a
// player arrives on, two cells below it.
inline constexpr int32_t kDemoDistrictBackX = 16, kDemoDistrictBackY = 3;
inline constexpr int32_t kDemoDistrictArrivalX = 16, kDemoDistrictArrivalY = 5;
// The slot of each door object (the village's doors take one slot each,
// from the first).
inline constexpr int32_t kDemoDistrictDoorSlot = 3150;

// The village (what stays of it, and the district doors) and the objects
// of each district map. Built once.
struct DemoWorld {
  DemoVillage Village;
  std::map<uint16_t, std::vector<TTev_Object>> Districts;
  // The way back 回村 of each scene map behind a village door (the yard, the
  // lantern square, the housing district), keyed by its map: it sets the
  // player on the village cell below that door.
  std::map<uint16_t, std::vector<TTev_Object>> SideMaps;
};
// The way back of a side map: its cell (48 pixels) and where its board
// stands over it (pixels, the board's top left corner).
struct DemoWayBack {
  uint16_t Map = 0;
  const char* Door = "";  // the village door that leads there
  int32_t X = 0, Y = 0;
  int32_t BoardX = 0, BoardY = 0;
};
const std::vector<DemoWayBack>& DemoWayBacks();
// The way back's board: 80 x 60, "回村" on a plank over two posts.
inline constexpr int32_t kDemoWayBackBoardWidth = 80, kDemoWayBackBoardHeight = 60;
const DemoWorld& DemoWorldEvents();

// The objects of a demo ground map (the village or a district); empty for
// another map.
const std::vector<TTev_Object>& DemoMapObjects(uint16_t map);

// Where a demo object stands: its map and cell. Map 0 when no object has
// that name (the first of the name) or NPC id.
struct DemoPlace {
  uint16_t Map = 0;
  int32_t X = 0, Y = 0;
};
DemoPlace DemoPlaceOf(const std::string& name);
DemoPlace DemoPlaceOfId(int32_t id);
// The map of the object in the slot: the village when the slot is one of
// its own (the doors' slots among them), else the district holding it; 0
// for a slot no demo map uses.
uint16_t DemoMapOfSlot(int32_t slot);

// "demo-places": every object of the village and its districts, one line
// each (map, cell, kind, name), for the walk document and its readers.
Command DemoPlacesCommand();

}  // namespace databuilder
