// The region map: opened in place of the world map on the scene maps of four
// regions, a large scrollable picture of the region with a marker for the own
// character, markers for up to ten party members and a flag for the person
// the last pet search found.
#pragma once

#include <array>
#include <cstdint>

#include "ui/gk_form.h"

class Tgk_Button;

class TWyl_MapForm : public Tgk_Form {
 public:
  static constexpr long double kScale = 0.10625L;
  static constexpr int32_t kMembers = 10;

  struct Point {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const Point&) const = default;
  };
  struct Located {
    uint8_t Region = 0;  // 0: the map is on no region picture
    Point At;
  };

  // 800 x 600 at the top-left corner, with the four scroll buttons.
  TWyl_MapForm();

  int32_t FramePicture = -1;  // "SMap001", drawn over the region
  int32_t RegionPicture = -1;
  int32_t PictureWidth = 0;
  int32_t PictureHeight = 0;
  int32_t ScrollX = 0;
  int32_t ScrollY = 0;
  uint8_t OwnRegion = 0;
  Point OwnMarker;
  Point FoundFlag;
  std::array<Point, kMembers> PartyMarkers{};
  int32_t OwnPicture = -1;    // "inf005"
  int32_t PartyPicture = -1;  // "inf006"
  int32_t FlagPicture = -1;   // "fpoint"
  std::array<Tgk_Button*, 4> ScrollButtons{};

  // Whether a map gets a marker at all (false for the maps with no place
  // on a region picture that players may stand on).
  static bool MapHasMarker(int32_t map);
  // The region and point of a position on a map (x, y taken as 16-bit).
  // Mode 1 also loads the region's picture and centres the view on the point.
  Located LocateOnMap(int32_t mode, int32_t map, int32_t x, int32_t y);
  // The size of a region's picture (0 x 0 for region 0).
  static Point RegionSize(uint8_t region);

  void Open();
  void UpdatePartyMarkers();
  // 1 left, 2 right, 3 up, 4 down by 80 / 60 pixels; 0 only clamps.
  void Scroll(int32_t direction);
  void Paint(Surface& target) override;
  void Render(Tgk_MenuHandler& h) override;
};

extern TWyl_MapForm* RegionMapWindow;

// Whether the world map opens the region map on this scene (scene maps of
// the hundreds 0, 13, 28, 33, 81 and 82).
bool RegionMapApplies(int32_t sceneKind, int32_t map);
// Makes and registers the region map when needed and opens it when the own
// map has a marker; true when it was opened.
bool OpenRegionMap();
// Queues the region map for hiding (the world map closed).
void HideRegionMap();
