// The world map: the whole world as one picture paged in half screens, with
// the place names, four fixed icons, the blinking own marker, the markers
// the server sends (message 149) and, for a minute after a successful
// player search, that player's position. Ctrl+M opens it; the next key or a
// press beside its buttons closes it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "ui/gk_form.h"
#include "windows/world_map_table.h"

class Tgk_Button;

class TTev_MapForm : public Tgk_Form {
 public:
  static constexpr int32_t kPageWidth = 400;
  static constexpr int32_t kPageHeight = 300;
  static constexpr size_t kMaxMarkers = 10;
  // The point that puts a marker off the screen.
  static constexpr WorldMapPoint kHidden{-2000, -2000};

  struct Marker {
    uint16_t Map = 0;
    uint16_t X = 0;
    uint16_t Y = 0;
  };

  TTev_MapForm();

  int32_t Column = 0;
  int32_t Row = 0;
  uint8_t ColumnCount = 4;
  uint8_t RowCount = 2;
  uint8_t PageChosen = 0;
  uint8_t BlinkPhase = 0;
  std::array<Marker, kMaxMarkers> MapMarkerList{};
  uint8_t MarkerCount = 0;
  // 0 not tested since shown, 1 the world map draws, 2 the scene-map window
  // shows this map.
  uint8_t HandOverState = 0;
  Tgk_Button* LeftButton = nullptr;
  Tgk_Button* RightButton = nullptr;
  Tgk_Button* UpButton = nullptr;
  Tgk_Button* DownButton = nullptr;

  void PageLeft();
  void PageRight();
  void PageUp();
  void PageDown();
  // The page from the own character's map and the scene kind.
  void ChoosePage(int32_t sceneKind, uint16_t map);
  // The page origin (h, v) of the current page.
  WorldMapPoint PageOrigin() const { return PageOriginOf(Column, Row); }
  static WorldMapPoint PageOriginOf(int32_t column, int32_t row);
  // Stores the server's markers: 6-byte entries, at most ten.
  void SetMarkers(const Marker* entries, size_t count);

  // World-map points, before the page origin is taken off; nothing when no
  // rule or table places the map (such a marker is not drawn).
  static WorldMapPoint GroundPoint(uint16_t map, int32_t x, int32_t y, bool fixedPoints, bool origin9000 = true);
  static std::optional<WorldMapPoint> OwnMarkerPoint(int32_t sceneKind, uint16_t map, int32_t x, int32_t y);
  // The position the own marker is placed from: the own character's, or on
  // a ground map the vehicle's while the own role rides one.
  static WorldMapPoint OwnMarkerPosition(int32_t sceneKind);
  static std::optional<WorldMapPoint> ListMarkerPoint(uint16_t map, uint16_t x, uint16_t y);
  static std::optional<WorldMapPoint> TracePointOf(uint16_t map, int32_t x, int32_t y);
  // The point of a few maps that the tables do not place, on the page whose
  // origin is (h, v): true with the point set, false (point (0, 0)) for any
  // other map. Every marker uses it after the tables.
  static bool ExtraMarkerPoint(uint16_t map, int32_t h, int32_t v, WorldMapPoint& point);

  void Render(Tgk_MenuHandler& handler) override;
  // Once per opening (HandOverState 0 -> 1): on a scene map of the regions
  // with region pictures, hands over to the region window when it covers
  // the map (HandOverState 2: the world map draws nothing).
  void CheckRegionMap(int32_t sceneKind, uint16_t map);

 private:
  void DrawBackground(Surface& target, WorldMapPoint origin);
  void DrawPlaceNames(Surface& target, WorldMapPoint origin);
  void DrawMarkerList(Surface& target, WorldMapPoint origin);
  void DrawTracePoint(Surface& target, WorldMapPoint origin);
  int32_t ownPic_ = -1;
  int32_t listPic_ = -1;
  int32_t tracePic_ = -1;
  int32_t iconPic_ = -1;
};

// The scene-map window's part in the hand-over: asked on a scene map of the
// regions that have one whether it covers the map; when it answers true it
// shows that window and the world map draws nothing. Unset: never.
extern std::function<bool(uint16_t map)> SceneMapCoversMap;
// Hides the scene-map window when the world map closes. Unset: nothing.
extern std::function<void()> HideSceneMapWindow;

// The window; null outside the game stage.
extern TTev_MapForm* WorldMapWindow;
