// The scene-map engine: the one scene map loaded at a time (a background
// picture under four layers of still or animated picture elements, a walk
// grid of 20 x 20-pixel cells and up to ten battle fields), and the element
// drawing passes the map view, the battle screen and the home drawers call.
//
// SceneMapFile, one entry of "dat\WSG.dat", "dat\WSG2.dat".."dat\WSG11.dat"
// and "dat\WSG99.dat" (little-endian, bytes unsigned):
//   0   51  background name: length byte, then 50 bytes
//   51  2   PixelWidth        53  2  PixelHeight
//   55  2   RowCount (<= 350) 57  2  ColumnCount (<= 343)
//   59      RowCount x (ColumnCount div 8 + 1) walk bytes, bit c mod 8 of
//           byte c div 8 of a row, least significant first; 1 = blocked
//   then 8  element counts of layers 2, 3, 4, 5 (u16, <= 200 each)
//   then    the element records of layer 2, then 3, 4, 5 (below)
//   then 1  skipped; 1 battle-field count (<= 10); each field: Left, Top,
//           Right, Bottom (i16), grid size n (byte, <= 251), n x n cells of
//           4 bytes in the order a = 0..n-1, b = 0..n-1.
// SceneElementRecord: interval u16; name (length byte + 50); frame width,
// frame height, x, y, unused (u16 each); base row i16; animation mode,
// frame count, mask width, mask height (bytes); mask width x mask height
// mask bytes (skipped).
//
// What callers rely on:
// - Before the first load every cell is blocked; outside the grid too.
// - A load that finds no entry keeps the previous scene (its element
//   pictures emptied); an entry beyond the tables (rows, columns, elements a
//   layer, fields, grid size) or shorter than its fields is refused and
//   written to ErrorLog, and the previous scene stays whole.
// - BlockFootprint never writes outside the grid; FindFreeCell stops after
//   the rings that cover the map (the point then stays where step 1 put it),
//   and leaves the point alone while no scene map was ever loaded.
// - ApplyElementStates reads at most 200 values and an override row only
//   when the list reaches its entry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/zeroed_memory.h"

class TGroundHandle;
class Tgk_Mem8bit;
class Tgk_MrgFile;

// The remapping rows of map numbers onto scene-map numbers: scrambled text
// lines (scramble::kSceneRemapKey) "first,last,scene".
inline constexpr const char* kSceneRemapFile = "dat\\SceneRemap.dat";

// The animation timer of a scene element, on the system tick.
class VRNTime {
 public:
  uint32_t Mark = 0;
  bool Idle = true;
  // Takes a mark when idle; nothing while an interval runs.
  void Start();
  // True (and idle again) once at least ms went by since the mark.
  bool Passed(uint32_t ms);
  // Milliseconds of the monotonic system clock (wraps at 2^32; the
  // differences stay right across the wrap).
  static uint32_t Tick();
};

// One picture element of a scene layer.
class TElmHandle {
 public:
  TElmHandle();
  ~TElmHandle();
  TElmHandle(const TElmHandle&) = delete;
  TElmHandle& operator=(const TElmHandle&) = delete;

  VRNTime Timer;
  int32_t Frame = 0;
  std::unique_ptr<Tgk_Mem8bit> Picture;
  uint16_t Interval = 0;
  std::string Name;
  uint16_t FrameWidth = 0;
  uint16_t FrameHeight = 0;
  uint16_t PartHeight = 0;
  // 0 after a reset, 1 picture set by the element states, 5 hidden.
  uint8_t State = 0;
  uint16_t X = 0;
  uint16_t Y = 0;
  int16_t BaseRow = 0;
  // 0 still, 1 looped frames, 2 looped frames drawn additively.
  uint8_t AnimationMode = 0;
  uint8_t FrameCount = 0;
  uint8_t MaskWidth = 1;
  uint8_t MaskHeight = 1;

  // Loads the picture of that name from the first scene picture archive
  // holding it (Scene12 .. Scene2, then ScenePic); none or a bad record
  // leaves the picture as it was.
  void LoadPicture(const std::string& name);
  // An empty picture in place of the old one.
  void ClearPicture();
  // Draws into FramePic at a screen position and advances the animation.
  void Draw(int32_t x, int32_t y);
};

class VRN_SceneHandle {
 public:
  static constexpr int32_t GridSide = 350;
  static constexpr int32_t MaxRows = 350;
  static constexpr int32_t MaxColumns = 343;
  static constexpr int32_t WalkBytesPerRow = 43;
  static constexpr int32_t LayerCount = 4;
  static constexpr int32_t LayerSlots = 200;
  static constexpr int32_t MaxBattleFields = 10;
  static constexpr int32_t MaxFieldGrid = 251;
  static constexpr int32_t CellSize = 20;
  static constexpr int32_t PicArchiveCount = 11;
  static constexpr int32_t MapArchiveCount = 12;

  struct BattleFieldCell {
    std::array<uint8_t, 4> Bytes{};
  };
  struct SceneBattleField {
    int16_t Left = 0;
    int16_t Top = 0;
    int16_t Right = 0;
    int16_t Bottom = 0;
    int32_t GridSize = 0;
    // MaxFieldGrid x MaxFieldGrid cells, [a][b] at a * MaxFieldGrid + b;
    // zeroed storage, as a field writes only its own grid's corner.
    ZeroedArray<BattleFieldCell> Cells;
    BattleFieldCell& Cell(int32_t a, int32_t b) {
      return Cells[static_cast<size_t>(a) * MaxFieldGrid + static_cast<size_t>(b)];
    }
  };

  VRN_SceneHandle();
  ~VRN_SceneHandle();
  VRN_SceneHandle(const VRN_SceneHandle&) = delete;
  VRN_SceneHandle& operator=(const VRN_SceneHandle&) = delete;

  std::unique_ptr<TGroundHandle> Background;
  std::string BackgroundName;
  uint16_t RowCount = 0;
  uint16_t ColumnCount = 0;
  // GridSide x GridSide bytes, row-major; 1 = blocked.
  std::vector<uint8_t> WalkGrid;
  uint8_t Loaded = 0;
  std::string SceneName;
  uint8_t SortLayer3 = 1;
  uint8_t ElementDrawMode = 0;
  uint8_t ElementTint = 0;
  int32_t BattleFieldCount = 0;
  std::array<SceneBattleField, MaxBattleFields> BattleFields;
  uint16_t PixelWidth = 0;
  uint16_t PixelHeight = 0;
  // Layers 2..5 at indices 0..3, 200 slots each, and the counts in use.
  std::array<std::array<std::unique_ptr<TElmHandle>, LayerSlots>, LayerCount> Layers;
  std::array<uint16_t, LayerCount> LayerCounts{};
  // The map number last asked for by number (0 none).
  int32_t LoadedMap = 0;

  TElmHandle& Element(int32_t layer, int32_t index) {
    return *Layers[static_cast<size_t>(layer - 2)][static_cast<size_t>(index)];
  }

  // ---- loading and queries -------------------------------------------------
  void LoadScene(const std::string& name);
  // Reads a SceneMapFile entry into the scene (the archives' step of
  // LoadScene once the entry is found); false, logging why, when it lies
  // beyond the tables or is shorter than its fields: nothing then changes.
  bool ReadSceneBytes(const uint8_t* data, size_t size, std::string* why = nullptr);
  bool IsBlocked(int32_t row, int32_t column) const;
  void FindFreeCell(int32_t& x, int32_t& y) const;
  int32_t NearestBattleField(int32_t x, int32_t y) const;
  void BlockFootprint(int32_t figure, int32_t x, int32_t y);
  static bool InSquare(int32_t size, int32_t x, int32_t y, int32_t x0, int32_t y0);
  static void RemapSceneNumber(int32_t& n);
  void ResetElements();
  void ClearBattleFields();
  // A walk grid of that size with every cell free (the home and
  // headquarters set-ups and the tests use it); sizes are clipped to the
  // tables.
  void SetWalkGrid(int32_t rows, int32_t columns);
  void SetBlocked(int32_t row, int32_t column, bool blocked);

  // ---- drawing (see the element passes) -------------------------------------
  // Background and layer 2; the layer-3 elements near the view as (index,
  // depth key) pairs (empty while SortLayer3 is clear).
  std::vector<std::pair<int32_t, int32_t>>& DrawGroundLayer(int32_t viewLeft, int32_t viewTop);
  void DrawLayer3Element(int32_t viewLeft, int32_t viewTop, int32_t index, uint8_t mode, uint8_t tint);
  void DrawUpperLayers(int32_t viewLeft, int32_t viewTop);
  struct Layer3Info {
    int32_t OffsetX = 0;
    int32_t OffsetY = 0;
    std::string Name;
    int32_t Count = 0;
  };
  Layer3Info GetLayer3Element(int32_t viewLeft, int32_t viewTop, int32_t index) const;
  void ApplyElementStates(const std::vector<int32_t>& values);
  bool IsSlotElementShown(int32_t index, int64_t number);

  // ---- remapping rows -------------------------------------------------------
  struct RemapRow {
    int32_t First = 0;
    int32_t Last = 0;
    int32_t Scene = 0;
  };
  // The rows the program knows, then those of the remapping file.
  static std::vector<RemapRow> RemapRows;
  static void ResetRemapRows();
  struct RemapLoadResult {
    bool Found = false;
    int32_t Applied = 0;
    int32_t Skipped = 0;
  };
  // Resets the rows, then adds the file's; malformed lines and rows outside
  // 67..22006 are skipped. A missing file leaves the known rows; a file that
  // cannot be read throws FileError.
  static RemapLoadResult LoadRemapRows(std::string_view fileName = kSceneRemapFile);
  static RemapLoadResult LoadRemapRowsFromBytes(const std::vector<uint8_t>& bytes);

  // The scene picture archives Scene12..Scene2 (as searched) and ScenePic:
  // opened by the first engine made, freed with the last one.
  static std::array<std::unique_ptr<Tgk_MrgFile>, PicArchiveCount> ScenePicArchives;
  static std::unique_ptr<Tgk_MrgFile> ScenePicArchive;
  static int32_t PicArchiveUsers;

 private:
  uint8_t& Cell(int32_t row, int32_t column) {
    return WalkGrid[static_cast<size_t>(row) * GridSide + static_cast<size_t>(column)];
  }
  void ApplyPostFixes();
  // The own character's map number (0 without one).
  static int32_t OwnMapNumber();

  // WSG, WSG2..WSG11, WSG99.
  std::array<std::unique_ptr<Tgk_MrgFile>, MapArchiveCount> mapArchives_;
  std::vector<std::pair<int32_t, int32_t>> depthList_;
};

// The scene map loader; created by the world set-up.
extern VRN_SceneHandle* SceneMap;
