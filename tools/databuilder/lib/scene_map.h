// Writers of the scene-map files:
//   SceneMapFile: one entry of "dat\WSG*.dat" (header, packed walk grid,
//     four element layers, battle fields);
//   the element pictures (palette pictures, frames stacked top to bottom)
//     of "pic\Scene2.mrg" .. "pic\ScenePic.mrg";
//   "dat\SceneRemap.dat": the remapping rows of map numbers onto scene maps.
// The command "scenemap OUTDIR" writes the demo's scene map 1305.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "databuilder.h"
#include "widget_pictures.h"

namespace databuilder {

class GlyphSource;

struct SceneElementSpec {
  uint16_t Interval = 0;
  std::string Name;
  uint16_t FrameWidth = 0;
  uint16_t FrameHeight = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  int16_t BaseRow = 0;
  uint8_t AnimationMode = 0;
  uint8_t FrameCount = 1;
  uint8_t MaskWidth = 1;
  uint8_t MaskHeight = 1;
};

struct SceneBattleFieldSpec {
  int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  // GridSize x GridSize cells of 4 bytes, a-major.
  uint8_t GridSize = 0;
  std::vector<std::array<uint8_t, 4>> Cells;
};

struct SceneMapSpec {
  // Every count is written as the vectors give it, so entries beyond the
  // reader's tables are made by giving more.
  SceneMapSpec(uint16_t pixelWidth, uint16_t pixelHeight);
  std::string Background;
  uint16_t PixelWidth;
  uint16_t PixelHeight;
  uint16_t RowCount;
  uint16_t ColumnCount;
  // RowCount x ColumnCount, row by row; 1 = blocked.
  std::vector<uint8_t> Blocked;
  // Layers 2..5 at 0..3.
  std::array<std::vector<SceneElementSpec>, 4> Layers;
  std::vector<SceneBattleFieldSpec> Fields;

  // Re-sizes the grid (all free).
  void SetGrid(uint16_t rows, uint16_t columns);
  void Block(int32_t row, int32_t column, bool blocked = true);
  // Blocks the cells under a pixel rectangle (right and bottom excluded).
  void BlockPixels(int32_t left, int32_t top, int32_t right, int32_t bottom);
};

std::vector<uint8_t> SceneMapFile(const SceneMapSpec& map);

// An element picture: the RGB565 pixels (0 transparent, at most 255 other
// colours) as a palette picture record.
std::vector<uint8_t> ScenePictureEntry(const NamedPicture& picture);

struct SceneRemapRow {
  int32_t First = 0;
  int32_t Last = 0;
  int32_t Scene = 0;
};
std::vector<uint8_t> SceneRemapFile(const std::vector<SceneRemapRow>& rows);

// The demo's scene map 1305 "演武村": a 1000 x 700 yard with its
// background (entry "1305bg" of pic\SceneBG2.mrg), a stone floor on layer
// 2, pillars, trees, a lamp and the village sign standing in depth on
// layer 3, a roof on layer 4 and an additive glow on layer 5, with the
// pictures in pic\Scene2.mrg, the entry "1305" in dat\WSG.dat and the
// remapping rows. The words of the sign come from the demo glyph source.
SceneMapSpec DemoSceneMap();
// The demo's battle ground (scene map 1390) with its one battle field.
SceneMapSpec DemoBattleGroundMap();
// The lantern square of the wishing lights (map 2808): 1800 x 1100 of dark
// paving (entry "2808bg" of pic\SceneBG2.mrg) with its sign.
SceneMapSpec DemoLanternSquareMap();
// The board over the way back 回村 of the yard, the lantern square and the
// housing district (picture kDemoWayBackBoardPicture of pic\Scene2.mrg),
// and the hanging of it on the scene map of that number.
inline constexpr const char* kDemoWayBackBoardPicture = "wayback";
NamedPicture DemoWayBackBoard(GlyphSource& glyphs);
void HangWayBackBoard(SceneMapSpec& map, uint16_t number);
// The colours of the demo scene's pictures that tests look for.
struct DemoSceneColours {
  static constexpr uint16_t Floor = Rgb(150, 150, 160);
  static constexpr uint16_t Pillar = Rgb(190, 40, 32);
  static constexpr uint16_t Sign = Rgb(150, 100, 50);
  static constexpr uint16_t Roof = Rgb(70, 90, 130);
  static constexpr uint16_t Eave = Rgb(140, 40, 30);
  static constexpr uint16_t LampFlames[4] = {Rgb(255, 200, 40), Rgb(255, 150, 20), Rgb(255, 230, 120), Rgb(250, 120, 10)};
};
void WriteDemoSceneMap(const std::filesystem::path& dir, const std::string& fontFile);

// A seed of the scene-map fuzz target.
void WriteSceneMapSeeds(const std::filesystem::path& dir);

// "scenemap OUTDIR [FONTFILE]" and "scene-seeds DIR".
Command SceneMapCommand();
Command SceneSeedsCommand();

}  // namespace databuilder
