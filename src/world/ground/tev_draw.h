// The ground (tile) map of the current map: 48-pixel tiles, 16-pixel walk
// cells, the sea mask, the placed objects and their picture descriptors, the
// terrain textures and the sheets the tiles are composed from. One object,
// GroundMap, made by the world set-up; a scene change frees the textures and
// loads the next map.
//
// What callers rely on:
// - LoadMap never throws for anything a data file holds. A map entry that is
//   missing, damaged (its unpacked size differs from its header), too large
//   (above 640 x 480 tiles or 3600 objects a list) or shorter than its fields
//   leaves a map of no tiles: every walk cell is blocked. The damaged cases
//   log "express error".
// - Every query answers for any coordinate: outside the map a cell is
//   blocked; outside the sea mask a tile is sea.
#pragma once

#include <array>
#include <initializer_list>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"
#include "platform/zeroed_memory.h"
#include "res/gk_cachearray.h"
#include "res/gk_memsur.h"

class Tgk_MrgFile;
class TTev_Draw;

// The picture descriptor of a placed object.
struct TTev_Com {
  int32_t PictureNumber = -1;
  std::string PictureName;  // at most 20 characters
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t AnchorX = 0;
  int32_t AnchorY = 0;
  uint8_t Spare = 255;
  int8_t FrameCount = 0;  // -1: a still picture
  int8_t FrameDelay = 0;
  uint8_t ExtraByte = 0;
  int32_t ExtraValue = 0;
  Rect Source;
  uint8_t Hidden = 0;

  // Draws the object at a screen position with the animation slot s (its
  // place among the objects of its pass); 1 when the hover test found it.
  int32_t Draw(TTev_Draw& map, int32_t x, int32_t y, int32_t s);
  // Advances the frame by the randomness of slot s and sets Source.
  void Animate(const TTev_Draw& map, int32_t s);
  // The state of a gathering-work spot (keys 3544..3571); may hide it.
  void DrawWorkState(TTev_Draw& map, int32_t x, int32_t y);
};

// A tile cache cell: the tile's picture for each of the three water phases.
class TTev_CahPic : public Tgk_CahPic {
 public:
  TTev_CahPic();
  std::array<Tgk_PlainPic, 3> Pictures;
};

class TTev_Draw {
 public:
  static constexpr int32_t TileSize = 48;
  static constexpr int32_t MaxColumns = 640;
  static constexpr int32_t MaxRows = 480;
  static constexpr int32_t MaxListObjects = 3600;
  static constexpr int32_t DescriptorCount = 3600;
  static constexpr int32_t CellBytes = 5;
  static constexpr int32_t WalkGroupBytes = 1441;
  static constexpr int32_t WalkMaskBytes = 241 * 1441;  // 347,281
  static constexpr int32_t SeaMaskBytes = 38400;
  static constexpr int32_t TextureWidth = 480;
  static constexpr int32_t TextureHeight = 384;
  static constexpr int32_t TextureSlots = 35;
  static constexpr int32_t FixedPictureCount = 47;
  static constexpr int32_t PictureSlots = 50;
  static constexpr int32_t CacheColumns = 20;
  static constexpr int32_t CacheRows = 15;

  struct Cell {
    uint8_t Terrain = 0;
    uint8_t MaskColumn = 0;
    uint8_t NoGround = 0;
    uint8_t Relief = 0;
    uint8_t Coast = 0;
    bool operator==(const Cell&) const = default;
  };
  struct PlacedObject {
    uint32_t Key = 0;
    int32_t Column = 0;
    int32_t Row = 0;
  };
  // One row of the terrain table, in rank order.
  struct Terrain {
    uint8_t Code;
    const char* Texture;
    uint8_t Kind;  // 0 plain, 1 liquid, 2 animated water, 3 water phase
    int8_t Class;  // -1: none
  };
  static const std::array<Terrain, 35> TerrainTable;
  // The texture names by slot.
  static const std::array<const char*, 35> SlotTextures;
  // The slot of a terrain code, -1 for a code outside the table.
  static int32_t SlotOfCode(int32_t code);
  // The terrain table row of a code, null for a code outside it.
  static const Terrain* TerrainOf(int32_t code);

  TTev_Draw();
  ~TTev_Draw();
  TTev_Draw(const TTev_Draw&) = delete;
  TTev_Draw& operator=(const TTev_Draw&) = delete;

  // ---- loading --------------------------------------------------------------
  void SetPictureBudget(int32_t bytes) { ObjectPictureBudget = bytes; }
  // name: the decimal map number.
  void LoadMap(const std::string& name);
  void FreeTextures();
  void LoadSpecialSeaMask();
  static int32_t DescriptorIndex(int64_t key);
  void SetWalkBit(int32_t x, int32_t y, bool blocked);
  // The map name a ground map is read under, and the one its sea mask is.
  static std::string MapFileName(const std::string& name);
  static std::string SeaFileName(const std::string& name);
  // Reads an unpacked map entry into the cells, lists and walk mask; false
  // (with the map emptied) for an entry outside the format.
  bool ReadMapBytes(const uint8_t* data, size_t size);
  // Reads a packed (LZSS) map entry: the size must match its header.
  bool ReadPackedMap(const uint8_t* data, size_t size);
  // Copies a sea-mask entry (at most the mask's size) into the cleared mask.
  void ReadSeaMask(const uint8_t* data, size_t size);
  // Fills the descriptors from the object index and pack files' bytes;
  // records outside the pack or keys without a descriptor are skipped.
  // Returns the number of descriptors filled.
  int32_t LoadObjectDescriptors(const std::vector<uint8_t>& index, const std::vector<uint8_t>& pack);
  void LoadTextures();
  // The view reset of the drawing: visible size, offsets, cleared cells,
  // new animation randomness.
  void ResetView();

  // ---- drawing --------------------------------------------------------------
  // The per-frame ground: tiles, coast, relief, ground objects; fills out
  // with the standing objects near the view.
  //
  // The tiles, coast and relief (the composed ground) change far less often
  // than every frame, so while FramePic is 800 x 600 they are composed into
  // ComposedGround, black where no tile reaches, and copied whole into
  // FramePic; they are composed again only when something they are made of
  // changed (see ComposedGroundKey), and where only tile pictures changed
  // (the water's frames), only those tiles. The ground objects animate and
  // are drawn over the copy every frame.
  void DrawGround(int32_t viewX, int32_t viewY, std::vector<int32_t>& out);
  // Clears the pixels of an 800 x 600 frame that the tiles ComposeGround
  // draws at the current offsets do not cover.
  void ClearOutsideTiles(Tgk_PlainPic& frame) const;
  // True when the next DrawGround writes every pixel of FramePic, so the
  // stage need not clear FramePic before the scene draws.
  bool WritesWholeFrame() const;
  // Off: every frame composes the ground straight into FramePic over what
  // the stage cleared, the way the kept picture must come out.
  bool KeepComposedGround = true;
  // Makes the next DrawGround compose the ground again; everything that
  // changes the cells, the textures, the sheets or the tile cache calls it.
  void GroundChanged() { ++GroundGeneration; }
  uint32_t GroundGeneration = 0;
  Tgk_PlainPic ComposedGround;
  // How many times ComposedGround was composed whole, and how many times
  // only its changed tiles (the water's frames) were.
  int32_t GroundsComposed = 0;
  int32_t TilesRecomposed = 0;
  // The terrain texture of a code (by the water phase for animated water),
  // null while no texture is loaded.
  const Tgk_PlainPic* TextureOfCode(int32_t code) const;
  // The texture window of a tile of a code.
  Rect TextureOffset(int32_t column, int32_t row, int32_t code) const;
  void ComposeVisibleTiles();
  void BlendTile(int32_t column, int32_t row);
  void BlendEdge(int32_t column, int32_t row, int32_t maskColumn, int32_t maskRow, int32_t neighbourCode);
  void DrawCoast(Tgk_PlainPic& target);
  void DrawRelief(Tgk_PlainPic& target);
  void DrawGroundObjects();
  void CollectStandingObjects(std::vector<int32_t>& out) const;
  void DrawStandingObject(int32_t viewX, int32_t viewY, int32_t index, int32_t slot);
  void DrawUpperObjects();
  void DrawTopObjects();
  void EvictObjectPictures();
  static int32_t WorkKindOfKey(int32_t key);
  // The fixed crop picture of a seed item.
  static int32_t CropPictureOfSeed(int32_t key);
  // Loads an object picture from the first object archive that holds it.
  bool LoadObjectPicture(Tgk_Mem8bit& picture, const std::string& name);
  // The cached tile picture of cache cell (i, j) (column, row).
  TTev_CahPic* CacheCellPicture(int32_t i, int32_t j) const;

  // ---- queries --------------------------------------------------------------
  bool IsBlocked(int32_t cellX, int32_t cellY) const;
  bool IsSea(int32_t x, int32_t y) const;
  void ChooseBattleBackground(int32_t x, int32_t y, int32_t direction);
  void SnapToArrivalPoint(int32_t map, int32_t& x, int32_t& y) const;
  // The key-dependent amount the first special ground object around tile
  // (cx, cy) adds to the battle background, 0 when there is none.
  int32_t NearSpecialObject(int32_t cx, int32_t cy) const;

  // ---- data -----------------------------------------------------------------
  // The map number last asked for (0 none).
  int32_t LoadedMap = 0;
  // Why the last map was refused (empty when it loaded).
  std::string LoadError;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t ScrollStepX = 1;
  int32_t ScrollStepY = 1;
  int32_t ScrollX = 0;
  int32_t ScrollY = 0;
  // MaxColumns x MaxRows cells, column by column.
  ZeroedArray<Cell> Cells;
  Cell& CellAt(int32_t x, int32_t y) { return Cells[static_cast<size_t>(x) * MaxRows + static_cast<size_t>(y)]; }
  const Cell& CellAt(int32_t x, int32_t y) const {
    return Cells[static_cast<size_t>(x) * MaxRows + static_cast<size_t>(y)];
  }
  std::array<std::vector<PlacedObject>, 4> Objects;
  std::vector<TTev_Com> Descriptors;
  std::vector<uint8_t> WalkMask;
  std::vector<uint8_t> SeaMask;
  int32_t ObjectPictureBudget = 0;
  uint8_t CoastFlag = 0;
  uint8_t MazeFlag = 0;
  int32_t WaterPhase = 0;
  uint32_t WaterPhaseTick = 0;
  // The view (drawing).
  int32_t FirstColumn = 0;
  int32_t FirstRow = 0;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  int32_t VisibleColumns = 0;
  int32_t VisibleRows = 0;
  int32_t LastColumn = -1;
  int32_t LastRow = -1;
  int32_t FrameCounter = 0;
  int32_t TextureTilesX = 10;
  int32_t TextureTilesY = 8;
  std::array<uint8_t, 1024> AnimPhase{};
  std::array<uint8_t, 1024> AnimSpeed{};
  int32_t BattleBackground = 10000;
  // Work hover state: the work kind under the mouse (-1 none, 1 tree
  // cutting, 2 fishing, 3 mining, 4 sowing) and the rest of its flags.
  uint8_t WorkTargeting = 0;
  // The work zone byte and value the work under way belongs to.
  uint8_t WorkZoneByte = 0;
  int32_t WorkZoneValue = 0;
  uint8_t ChildTargeting = 0;
  int32_t HoverKey = 0;
  int32_t WorkKindUnderMouse = -1;
  int32_t PendingChildWork = -1;
  uint8_t ChildTargetFound = 0;
  int32_t HoverObjectIndex = 0;
  // The kind of map object under the pointer, -1 none (2: a deck spot of
  // the own ship).
  int32_t HoveredKind = -1;
  int32_t DrawnObjectIndex = 0;
  // The work kind the child manager chose for the child being placed:
  // 0 none, 1 tree cutting, 2 fishing, 3 mining, 4 sowing.
  int32_t ChildWorkKind = 0;
  // The view origin of the frame being drawn.
  int32_t ViewX() const { return FirstColumn * TileSize + OffsetX; }
  int32_t ViewY() const { return FirstRow * TileSize + OffsetY; }
  // The object-picture cache.
  struct PictureSlot {
    int32_t Number = -1;
    std::unique_ptr<Tgk_Mem8bit> Picture;
  };
  std::array<PictureSlot, 50> PictureCache;
  int32_t PictureRoundRobin = 0;
  std::array<Tgk_Mem8bit, 47> FixedPictures;
  // The sheets; never null, empty pictures when their entry is missing.
  std::unique_ptr<Tgk_Mem8bit> MaskSheet;
  std::unique_ptr<Tgk_Mem8bit> ReliefSheet;
  std::unique_ptr<Tgk_Mem8bit> CoastSheet;
  Tgk_PlainPic Scratch;
  // The terrain textures (the last is the default "Dirt1"), the texture of
  // each slot (-1 unused) and the index of the default.
  std::vector<std::unique_ptr<Tgk_PlainPic>> Textures;
  std::array<int32_t, 35> SlotTexture{};
  int32_t DefaultTexture = 0;
  // The names the textures were read under, in texture order.
  std::vector<std::string> TextureNames;
  Tgk_CacheArray TileCache;
  // The tile cache's cells, in one block: every frame looks at each visible
  // cell's frame flags, and apart (each between its three tile pictures)
  // every one of those looks waited on memory.
  std::unique_ptr<TTev_CahPic[]> CachePictures;

  // The six arrival tables: 5 rows x 6 columns of tile points.
  struct TilePoint {
    int16_t X, Y;
  };
  using ArrivalPointTable = std::array<std::array<TilePoint, 6>, 5>;
  static const std::array<ArrivalPointTable, 6> ArrivalTables;

 private:
  // The archive of the game path, or null when it is not in the data folder.
  Tgk_MrgFile* Archive(std::string_view gamePath);
  // The entry of the first archive that holds it; false when none does.
  bool FindEntry(std::initializer_list<const char*> archives, const std::string& entry, Tgk_MrgFile*& archive,
                 int32_t& index);
  bool FindEntryIn(const char* const* archives, size_t count, const std::string& entry, Tgk_MrgFile*& archive,
                   int32_t& index);
  bool LoadPalettePicture(Tgk_Mem8bit& picture, std::initializer_list<const char*> archives, const std::string& name);
  // Loads a palette picture from the first of count archives that holds it.
  bool LoadPaletteFrom(Tgk_Mem8bit& picture, const char* const* archives, size_t count, const std::string& name);
  bool LoadTexture(Tgk_PlainPic& picture, std::initializer_list<const char*> archives, const std::string& name);
  void EmptyMap();
  void ResetTileCache();
  // The tiles, coast and relief of the view into target.
  void ComposeGround(Tgk_PlainPic& target, int32_t viewX, int32_t viewY);
  // Whether ComposedGround still shows the ground of this view: wholly, all
  // but the tiles whose picture changed, or not at all (then it records the
  // view it is about to be composed for).
  enum class GroundFit : uint8_t { Fits, Tiles, None };
  GroundFit ComposedGroundFits(int32_t viewX, int32_t viewY);
  // Composes the changed tiles of ComposedGround again.
  void RecomposeChangedTiles(int32_t viewX, int32_t viewY);
  // A coast or relief piece (keyed) at (x, y), cut to composeClip_ when set.
  void ComposePiece(Tgk_PlainPic& target, int32_t x, int32_t y, const Tgk_MemSur& sheet, const Rect& r);
  // The range of cells the composed ground reads: the tiles with their
  // blending neighbours, and the coast and relief pieces reaching into view.
  void ComposedReach(int32_t& firstColumn, int32_t& lastColumn, int32_t& firstRow, int32_t& lastRow) const;
  void DrawList(int32_t list);
  void DrawRecord(int32_t list, int32_t index, int32_t slot);
  // The screen position of a tile of the current view.
  int32_t TileScreenX(int32_t column) const { return (column - FirstColumn) * TileSize - OffsetX; }
  int32_t TileScreenY(int32_t row) const { return (row - FirstRow) * TileSize - OffsetY; }
  bool InMap(int32_t column, int32_t row) const { return column >= 0 && row >= 0 && column < Width && row < Height; }

  struct OpenArchive {
    std::string Path;
    std::unique_ptr<Tgk_MrgFile> File;
  };
  std::vector<OpenArchive> archives_;
  std::vector<uint8_t> decodeBuffer_;

  // What ComposedGround was composed from, beside the cells in reach and the
  // tile pictures. The water phase reaches the ground only through the tile
  // pictures (a tile drawn anew or a tile's frame changed), so a view without
  // animated water is kept across phase changes.
  struct ComposedGroundKey {
    int32_t ViewX = 0, ViewY = 0, Width = 0, Height = 0, VisibleColumns = 0, VisibleRows = 0;
    uint32_t Generation = 0;
    bool operator==(const ComposedGroundKey&) const = default;
  };
  ComposedGroundKey composedKey_;
  bool composedValid_ = false;
  // Set when the tile cache moved since the last DrawGround.
  bool tilesChanged_ = false;
  // The cache cells whose picture was drawn or whose frame changed since the
  // last DrawGround: bit i - 1 of row j - 1 for cell (i, j).
  std::array<uint32_t, 13> changedTiles_{};
  // Where ComposePiece cuts, while only changed tiles are composed.
  const Rect* composeClip_ = nullptr;
  // The cells in reach, as they were when ComposedGround was composed.
  std::vector<Cell> composedCells_;
};

// The ground map renderer; created by the world set-up.
extern TTev_Draw* GroundMap;
