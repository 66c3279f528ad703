// The sea's objects that lie under the mouse: a carriage of the scheduled
// lines, a ship (mir_boat.h), and a sea-zone facility. The carriage and the
// facility have only their click handlers so far, counted until they act;
// the sea grows them in place.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/ships/cart_line_data.h"

#include "features/ships/mir_boat.h"
#include "res/hover_slot.h"
#include "ui/gk_form.h"

class Surface;

// One carriage or ferry run the server told the client about: it stands at
// a stop or follows the path of its current node pair point by point at its
// line's speed; the own character rides it from one of its 20 seats.
class TMir_Cart : public HoverObject {
 public:
  TMir_Cart();
  uint32_t CountdownTick = 0;
  // Seconds left before departure, shown in the label; 30 on arrival.
  int32_t Countdown = 0;
  // Line x 100 + run number.
  int32_t Id = 0;
  uint8_t RunNumber = 0;
  uint8_t Line = 0;
  int32_t SpriteId = 0;
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t Speed = 0;
  uint32_t MoveStart = 0;
  uint32_t FrameTime = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t Moving = 0;
  uint8_t Direction = 3;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint16_t FrameInterval = 30;
  uint8_t FromNode = 0, ToNode = 0;
  // The points of the current path already taken as targets.
  int8_t PointIndex = 0;
  uint8_t StationId = 0;
  // The line's transits already passed.
  uint8_t LegIndex = 0;
  uint8_t AtStation = 1;
  // Cleared once a run has come home again.
  uint8_t BoardingOpen = 1;
  // The character in seat 1..20 (0 free).
  std::array<int32_t, 20> Seats{};
  // 1 while the carriage waits for passengers of any team.
  uint8_t State = 0;
  // Presses routed to the vehicle.
  int32_t Clicks = 0;
  // A press on the vehicle: boarding through the destination choice when it
  // stands at a station and every check passes (each refusal a notice),
  // the inside view of the own moving vehicle, or the question to get off
  // the own standing one.
  virtual void Click();
  // Fewer than 20 seats taken and, in a group, room for every member
  // beside the leader.
  bool HasFreeSeats() const;

  // Id, run number and line, then the line's sprite, speed and frame time.
  void SetIdentity(int32_t id);
  void SetLineLook();
  // The movement and animation of a frame at the game tick.
  void Update();
  // The path following.
  void SetNextTarget(const CartPoint& point);
  bool NextPoint();
  bool AdvanceOnPair(int32_t pairCode);
  bool AdvanceOnPath(const std::vector<CartPoint>& path);
  void PathEndReached(int32_t node);
  int32_t OccupiedSeats() const;
  // The sprite on a ground map (action 1 moving, 2 standing) onto the frame
  // picture; the departure countdown steps once a second while it waits.
  void Draw(int32_t viewX, int32_t viewY);
  // The hover label's lines: the line and run, the next stop (empty past
  // the line's last), the passengers, and while boarding is open at a
  // station the seconds to departure.
  std::vector<std::string> LabelLines() const;
  // The label above the vehicle on the back surface (yellow; the
  // countdown white).
  void DrawLabel(Surface& back, int32_t viewX, int32_t viewY) const;
};

class Tqel_SeaZoneEqu : public HoverObject {
 public:
  int32_t Id = 0;
  // Where it stands and the sprite it shows (the water gates of map 9857
  // switch between their closed and open pictures).
  int32_t X = 0, Y = 0;
  int32_t Picture = 0;
  int32_t Clicks = 0;
  virtual void Click() { ++Clicks; }
};

// A water gate's picture while a ship lies in it (open) or not: 41195 and
// 41196, 41197 and 41198 are the closed and open pairs.
int32_t SeaGatePicture(int32_t picture, bool open);
