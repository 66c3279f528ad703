// The map view: the 800 x 600 window onto the current map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <array>
#include <cstdint>

class Tgk_MapCtrl {
 public:
  // The map size in pixels and the view origin (top-left world pixel).
  int32_t MapWidth = 0;
  int32_t MapHeight = 0;
  int32_t OriginX = 0;
  int32_t OriginY = 0;
  void SetMapSize(int32_t width, int32_t height) {
    MapWidth = width;
    MapHeight = height;
  }
  // Centres the 800 x 600 view on a point, clamped to the map.
  void CenterOn(int32_t x, int32_t y) {
    OriginX = x - 400 > MapWidth - 800 ? MapWidth - 800 : x - 400;
    OriginY = y - 300 > MapHeight - 600 ? MapHeight - 600 : y - 300;
    if (OriginX < 0) OriginX = 0;
    if (OriginY < 0) OriginY = 0;
  }
  // Moves the view toward a point kept inside a margin; the view centres on
  // it until the walking view is built.
  void Follow(int32_t x, int32_t y) { CenterOn(x, y); }
  // The draw steps of the scene passes: the map frame (ground, objects,
  // characters), the overlay and the characters' labels.
  int32_t FramesDrawn = 0;
  void DrawMapFrame() { ++FramesDrawn; }
  void DrawMap() {}
  void DrawCharacterLabels() {}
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
};

// The map view; created by the world set-up.
extern Tgk_MapCtrl* MapView;
