// Writers of the ground map files:
//   GroundMapFile: the LZSS-packed map entry of "pic\MapMrg*.mrg" (size,
//     scroll steps + 128, 5-byte cells column by column, four object lists,
//     8 reserved bytes, the 347,281-byte walk mask);
//   SeaMaskFile: the 38,400-byte sea mask of "dat\SeaBK*.mrg";
//   "pic\Comt2.Pos" and "Pic\S02.pak": the object index and its records;
//   terrain textures (480 x 384 JPEGs) and the sheets (palette pictures).
// The command "groundmap OUTDIR" writes the demo's ground map 1000.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "databuilder.h"
#include "world/map/tev_objarray.h"

namespace databuilder {

struct GroundObjectPlacement {
  uint32_t Key = 0;
  int32_t Column = 0;
  int32_t Row = 0;
};

struct GroundMapSpec {
  GroundMapSpec(uint16_t width, uint16_t height);
  uint16_t Width;
  uint16_t Height;
  // Liquid scroll steps (stored plus 128).
  int32_t StepX = 0;
  int32_t StepY = 0;
  // Width x Height cells of 5 bytes, column by column.
  std::vector<std::array<uint8_t, 5>> Cells;
  std::array<std::vector<GroundObjectPlacement>, 4> Lists;
  // The walk mask, 347,281 bytes; a set bit is blocked.
  std::vector<uint8_t> WalkMask;

  std::array<uint8_t, 5>& Cell(int32_t x, int32_t y) { return Cells[static_cast<size_t>(x) * Height + y]; }
  // Sets a 16-pixel walk cell blocked or free; cells outside the mask are
  // ignored.
  void Block(int32_t cellX, int32_t cellY, bool blocked = true);
  // Blocks the nine walk cells of a tile.
  void BlockTile(int32_t x, int32_t y);
};

// The village's stands: the walk cells under each NPC's area are blocked, so
// that a walk goes around them and a player who comes to one stops beside it
// (creatures roam and chase from open ground: they live in the wilds, away
// from the village's ways); each door (trigger area) sits in a house front, its
// neighbours left, right and above blocked and marked with stones, so that a
// walk passes it by and only a step into the notch goes through it.
void BlockVillageStands(GroundMapSpec& map, const std::vector<TTev_Object>& objects);

// The unpacked entry; count overrides for entries outside the format are the
// caller's to make on these bytes.
std::vector<uint8_t> GroundMapBytes(const GroundMapSpec& map);
// The entry as stored: LZSS with its header.
std::vector<uint8_t> GroundMapFile(const GroundMapSpec& map);
// A sea mask with the given tiles (x, y) set; tiles outside 640 x 480 are
// ignored.
std::vector<uint8_t> SeaMaskFile(const std::vector<std::pair<int32_t, int32_t>>& seaTiles);

// One object of the pack: the picture file name (the part before "." names
// the picture), its number, size and anchor, frame count (255 still) and
// delay, and the two stored values.
struct GroundObjectRecord {
  uint32_t Key = 0;
  std::string FileName;
  int32_t PictureNumber = 0;
  uint16_t Width = 48;
  uint16_t Height = 48;
  uint16_t AnchorX = 0;
  uint16_t AnchorY = 0;
  uint8_t Frames = 255;
  uint8_t Delay = 0;
  uint8_t Extra = 0;
  int32_t ExtraValue = 0;
};
struct GroundObjectFiles {
  std::vector<uint8_t> Index;  // pic\Comt2.Pos
  std::vector<uint8_t> Pack;   // Pic\S02.pak
};
GroundObjectFiles GroundObjectFilesOf(const std::vector<GroundObjectRecord>& records);

// A 480 x 384 terrain texture of two colours in a seeded speckle, with wave
// bands for water (phase 0..2 shifts them).
std::vector<uint8_t> TerrainTextureJpeg(uint8_t r, uint8_t g, uint8_t b, bool water, int phase, uint32_t seed);

// The demo's ground data: map 1000 (about 60 x 40 tiles of grass with a
// road cross, a lake of code 80 with its coast, a ridge of relief and
// placed objects), its sea mask, the object files and pictures, the
// textures and the sheets.
// The name boards over the doors and by the people's stands take their
// words from the font file (a pattern when empty).
void WriteDemoGroundMap(const std::filesystem::path& dir, const std::string& fontFile = "");
// The demo map itself.
GroundMapSpec DemoGroundMap();
// A district's ground: grass, its road down from the door and the lanes
// between its rows, trees along its sides, the blocked stands of its people
// with their name boards and the house fronts of its doors with theirs; the
// harbour has water along its south side.
GroundMapSpec DemoDistrictGround(uint16_t district);
// The name boards of a demo map with doors or people (the village, a
// district, the farm), hung on its ground.
void HangNameBoards(GroundMapSpec& map, uint16_t mapNumber);
// The object key of the demo's water lilies (picture "DemoLily"), laid on
// its ponds.
inline constexpr uint16_t kDemoLilyKey = 101;
// The event sparring square of map 1000, south of the pond between the
// board keeper's and the midwife's stands: its 2 x 2 tiles from this corner
// are trodden ground (the road's tile), so that a player sees where to walk;
// the test server starts the event battle on a walk that ends on it.
inline constexpr int32_t kDemoEventSparringColumn = 15, kDemoEventSparringRow = 18, kDemoEventSparringTiles = 2;

// Seeds of the ground-file fuzz targets: DIR/ground_map, sea_mask,
// object_index and object_pack.
void WriteGroundSeeds(const std::filesystem::path& dir);

// "groundmap OUTDIR" (the demo ground data) and "ground-seeds DIR".
Command GroundMapCommand();
Command GroundSeedsCommand();

}  // namespace databuilder
