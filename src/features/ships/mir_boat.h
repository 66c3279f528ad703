// The two kinds of ship on the sea map. A player ship (TMir_Boat) is moved by
// the server; this client interpolates it in 100 ms steps and, on its
// captain's client, sends the steering requests. An NPC ship (TMir_NpcBoat)
// patrols, pursues and fires on the client of the player it hunts, which
// reports its moves and shots to the server; every other client only shows
// it. Both are owned by the ship manager (SeaShips), which updates them every
// frame; the map view draws them through its draw list.
//
// Coordinates are map pixels of the 12,800 x 9,600 sea map. Directions 0..7
// are screen directions (sea_geometry.h); headings are compass degrees (0 up,
// 90 right, 180 down, 270 left). Velocities are the server's: each 100 ms
// step moves a ship by velocity x 0.1259 map pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/surface.h"
#include "res/hover_slot.h"

class TMir_Boat : public HoverObject {
 public:
  enum : uint8_t { Idle = 0, Moving = 1, Sinking = 3 };
  // The hull kind 1..8 sets the sprite, frame interval and light; any other
  // kind throws RangeError.
  explicit TMir_Boat(uint8_t kind);

  int32_t Id = 0;
  int32_t X = 0, Y = 0;
  int32_t DestX = 0, DestY = 0;
  int32_t PrevDestX = 0, PrevDestY = 0;
  uint32_t MoveTick = 0, AnimTick = 0, LightTick = 0;
  uint8_t State = Idle;
  uint8_t Direction = 7;
  uint8_t Frame = 0;
  uint8_t LightFrame = 0;
  uint8_t FrameCount = 4;
  int16_t FrameInterval = 0;
  uint8_t Visible = 0;
  int32_t SpriteId = 0;
  uint8_t HullKind = 0;
  uint8_t LightFrameMax = 1;
  int16_t LightWidth = 0, LightHeight = 0, LightOffsetX = 0, LightOffsetY = 0;
  std::string Name;
  int16_t Durability = 0, MaxDurability = 0;
  int16_t Heading = 45;
  int32_t VelX = 0, VelY = 0;
  // A ship in a fort is neither drawn nor steered.
  uint8_t InFort = 0;
  uint16_t PendingFort = 0;
  // The side in the sea-base contest of map 9857.
  uint8_t Side = 0;
  uint8_t ContactReported = 0;
  // The interpolated position.
  int32_t SubX = 0, SubY = 0;

  // The frame's movement, animation and checks.
  void Update();
  // Draws the ship into FramePic; answers the sprite action (2 idle or
  // sinking, 1 moving, 0 other).
  int32_t Draw(int32_t viewX, int32_t viewY);
  void DrawName(int32_t viewX, int32_t viewY);
  // A press on the ship: the own ship's captain or standby crew goes on deck.
  void Click();
  // Steers toward the map point; the own ship sends the new course.
  void SteerToward(int32_t tx, int32_t ty);
  // The point ahead of the ship by its direction and hull size.
  void BowPoint(int32_t& bx, int32_t& by) const;
  // Merges the night light of the hull into the scene's light map.
  void MergeLights(int32_t viewX, int32_t viewY);
  // Reports the first contact of an explosive ship (kind 8).
  void ReportContact(int32_t x, int32_t y);
  // The water gates of map 9857 open while a ship lies in them.
  void UpdateSeaGates();

  // The compass heading from the ship (x, y) to the target (tx, ty), in the
  // direction's quadrant; the argument order is the one the callers use.
  static int32_t HeadingDegrees(int32_t direction, int32_t x, int32_t ty, int32_t tx, int32_t y);
  // Sprites of the hull kind: normal, damaged, sinking; 0 for a bad kind.
  static int32_t NormalSprite(uint8_t kind);
  static int32_t DamagedSprite(uint8_t kind);
  static int32_t SinkingSprite(uint8_t kind);
  // The bow offset by direction and hull kind.
  static void BowOffset(uint8_t kind, int32_t direction, int32_t& dx, int32_t& dy);
};

class TMir_NpcBoat : public HoverObject {
 public:
  // Hull kinds 1..6; any other kind throws RangeError.
  explicit TMir_NpcBoat(uint8_t kind);

  int32_t Id = 0;
  int32_t X = 0, Y = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t DestX = 0, DestY = 0;
  // Gun targets by slot (1..3: the target ship, then two others) and gun.
  std::array<std::array<int32_t, 3>, 3> GunTargetX{}, GunTargetY{};
  uint32_t MoveTick = 0, AnimTick = 0, LightTick = 0;
  uint8_t State = TMir_Boat::Idle;
  uint8_t Direction = 7;
  uint8_t Frame = 0;
  uint8_t LightFrame = 0;
  uint8_t FrameCount = 4;
  int16_t FrameInterval = 0;
  int32_t SpriteId = 0;
  uint8_t HullKind = 0;
  uint8_t LightFrameMax = 1;
  int16_t LightWidth = 0, LightHeight = 0, LightOffsetX = 0, LightOffsetY = 0;
  std::string Name;
  int16_t Durability = 0, MaxDurability = 0;
  int16_t Heading = 45;
  int32_t VelX = 0, VelY = 0;
  int32_t Target = 0;
  Rect HomeArea{}, PatrolArea{};
  uint32_t FireTick = 0, ScanTick = 0;
  uint8_t Chase = 0;
  int32_t FlagPicture = -1;
  uint32_t WanderTick = 0;
  // The twelve border cells of the home area (index cell - 1).
  std::array<Rect, 12> WanderCells{};
  uint8_t CurrentCell = 12;
  uint32_t SinkingTick = 0;
  uint8_t RemoveFlag = 0;
  uint8_t Guns = 1;
  uint8_t VolleyGun = 1;
  uint8_t VolleyDone = 0;
  // Set for the frame in which the bow test stopped the ship.
  uint8_t Blocked = 0;

  void Update();
  int32_t Draw(int32_t viewX, int32_t viewY);
  void DrawName(int32_t viewX, int32_t viewY);
  void BowPoint(int32_t& bx, int32_t& by) const;
  // Cuts the home area into the twelve border cells of its 4 x 4 grid.
  void BuildWanderCells();
  // Keeps a cell inside the sea map.
  static Rect ClipCell(const Rect& cell);
  // The next destination: past or onto the chased ship, or a random point of
  // the next wander cell; false when the chased ship is not held.
  bool PickDestination(int32_t& x, int32_t& y);
  // Sails toward the point and reports the move (ship message 60).
  void MoveTo(int32_t x, int32_t y);
  // Aims the guns at the target and two other ships in the patrol area.
  void ScanTargets();
  // One gun of each slot fires (ship message 62).
  void FireVolleyStep();
  // The cannon elevation 15..85 for the distance and direction to the point,
  // -1 when the point lies outside the table's distances.
  int32_t ChooseElevation(int32_t tx, int32_t ty) const;
  // Whether this client steers the ship (its target is the own character).
  bool ControlledHere() const;

  // The next wander cells of a cell 1..12, five each.
  static const std::array<std::array<uint8_t, 5>, 12> WanderSuccessors;
  // Elevation distance bounds by direction: E[k] .. E[k + 1] for 15 + k.
  static const std::array<std::array<uint16_t, 31>, 8> ElevationRanges;
};

// 100 x tan(i degrees) for i = 1..89 (entry i - 1; 372 for 75 degrees), and
// 65535 for 90.
extern const std::array<uint16_t, 90> ArctanTable;
