// The map view: the 800 x 600 window onto the current map. It owns the
// camera (the map pixel at the screen's top-left corner), the limits that
// keep it on the map, the per-frame follow of the own character with its
// margins and edge scrolling, and the free-cell and tile searches followers
// use. The scene controller creates and frees it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/surface.h"

class Tgk_MapCtrl {
 public:
  static constexpr int32_t ScreenWidth = 800;
  static constexpr int32_t ScreenHeight = 600;
  static constexpr int32_t GridSize = 101;
  static constexpr int32_t FoundCapacity = 400;
  // Grid values.
  static constexpr int16_t CellFree = 0;
  static constexpr int16_t CellBlocked = -1;
  static constexpr int16_t CellCharacter = -2;
  static constexpr int16_t CellReserved = -3;

  // The limits of the view origin on each axis.
  int32_t MinLeft = 0;
  int32_t MinTop = 0;
  // Free-cell search state: the found cell (relative to the grid origin),
  // the grid origin in cells, and the occupancy grid [x][y].
  struct CellPoint {
    int32_t X = 0;
    int32_t Y = 0;
  };
  std::array<CellPoint, FoundCapacity> FoundList{};
  int32_t FoundCount = 0;
  int32_t GridOriginX = 0;
  int32_t GridOriginY = 0;
  std::array<std::array<int16_t, GridSize>, GridSize> Grid{};
  // The view origin (the map pixel at the screen's top-left corner).
  int32_t OriginX = 0;
  int32_t OriginY = 0;
  // The map size in pixels and the largest view origin.
  int32_t MapWidth = 0;
  int32_t MapHeight = 0;
  int32_t MaxLeft = 0;
  int32_t MaxTop = 0;
  // The arrow-key scroll request: 0 none, 1 down, 2 right, 3 up, 4 left.
  int32_t ArrowScroll = 0;
  // The scroll-view switch of the per-character settings: on, the camera
  // keeps margins and edge scrolling works; off, it stays centred.
  uint8_t ScrollView = 1;

  void SetMapSize(int32_t width, int32_t height) {
    MapWidth = width;
    MapHeight = height;
  }
  // Recomputes the limits and centres the view on a map point; a map
  // narrower (or lower) than the screen is centred with a negative origin.
  void CenterOn(int32_t x, int32_t y);
  // The per-frame follow of a point: margins ahead of the walking direction
  // (0..7, -1 when not walking), edge and arrow scrolling, then the limits.
  void Follow(int32_t x, int32_t y, int32_t walkDirection = -1);
  // The own character's walking direction, -1 when it stands.
  static int32_t OwnWalkDirection();

  // The draw steps of the scene passes: the map frame (ground, objects,
  // characters), the overlay and the characters' labels.
  int32_t FramesDrawn = 0;
  void DrawMapFrame();
  void DrawMap() {}
  // The characters' overlays and labels onto the display.
  void DrawCharacterLabels(Surface& back);
  // Where the free-place search of the home and headquarters grids moves a
  // point; none set: the point stays.
  bool HasFreePlace = false;
  int32_t FreePlaceX = 0;
  int32_t FreePlaceY = 0;
  void FindFreePlace(int32_t& x, int32_t& y) const {
    if (!HasFreePlace) return;
    x = FreePlaceX;
    y = FreePlaceY;
  }

  // The per-frame depth list: entries sorted by (Y, X), at most 2000. The
  // list does not own its objects. Kind tells the drawing which class the
  // object is (0 for a map element, whose index is Element).
  struct DrawEntry {
    int32_t X = 0;
    int32_t Y = 0;
    const void* Object = nullptr;
    int32_t Kind = 0;
    int32_t Element = 0;
  };
  enum DrawKind : int32_t { DrawElement = 0, DrawCharacter, DrawCart, DrawPet, DrawHorse };
  static constexpr int32_t DrawListCapacity = 2000;
  std::array<DrawEntry, DrawListCapacity> DrawList{};
  int32_t DrawCount = 0;
  void ClearDrawList() { DrawCount = 0; }
  // Inserts one entry at its sorted place: an entry with a key equal to
  // others goes in front of them, but never in front of entry 0. A full
  // list takes nothing more this frame.
  void AddToDrawList(const void* object, int32_t kind, int32_t element, int32_t x, int32_t y);

  // On a ground map: moves a point off a blocked 16-pixel cell to the
  // centre of the first walkable cell of the 28 nearby; all blocked, it stays.
  void SnapToWalkableCell(int32_t& x, int32_t& y) const;

  // ---- free-cell searches (scene kinds 0 and 1) ------------------------------
  // The walk cell size of the current scene kind (16 ground, 20 scene maps),
  // 0 on kinds without a cell grid.
  static int32_t CellSize();
  void BuildGridAt(int32_t cx, int32_t cy);
  void BuildGridAroundOwn();
  void FindFreeOnRing(int32_t cx, int32_t cy, int32_t r);
  bool MoveToFreeCell(int32_t& x, int32_t& y, int32_t maxRadius);
  bool MoveToFreeCellNear(int32_t& x, int32_t& y, int32_t maxRadius);
  bool ReserveFreeCell(int32_t& x, int32_t& y, int32_t maxRadius);
  // ---- tile reach (home and headquarters layouts) --------------------------
  bool CanReachOnTiles(int32_t a1, int32_t b1, int32_t a2, int32_t b2) const;

  // The grid value of a cell in map cells; blocked outside the grid.
  int16_t GridAt(int32_t cx, int32_t cy) const;

 private:
  void BuildGrid(int32_t cx, int32_t cy, bool withOwn);
  int16_t& GridRef(int32_t rx, int32_t ry) { return Grid[static_cast<size_t>(rx)][static_cast<size_t>(ry)]; }
  // The walk test of a layout tile (b, a) on the current scene kind.
  static bool TileBlocked(int32_t b, int32_t a);
};

// The map view; created by the world set-up.
extern Tgk_MapCtrl* MapView;
