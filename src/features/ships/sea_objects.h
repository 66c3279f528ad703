// The sea's objects that lie under the mouse: a carriage of the scheduled
// lines, a ship (mir_boat.h), and a sea-zone facility with the headquarters
// area and the jumping hit numbers.
#pragma once

#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "features/ships/cart_line_data.h"

#include "features/ships/mir_boat.h"
#include "platform/region.h"
#include "platform/surface.h"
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

class TMir_AmmuManager;
class TMir_AmmuFire;
class Tgk_Mem8bit;

// One digit of a hit number: where it stands (map pixels), its cell of the
// digit strip and its step 0..21 through the jump.
struct TZEL_SingleNumJump {
  int32_t X = 0, Y = 0;
  uint8_t Digit = 0;
  Rect Source{};
  uint8_t Step = 0;
};

// A jumping hit number over a facility or the headquarters: up to six
// digits, the highest starting their jump first, shown for 2000 ms.
class TZEL_HitNumJump {
 public:
  static constexpr uint32_t ShowMs = 2000;
  static constexpr int32_t MaxValue = 999999;
  static const std::array<int32_t, 22> JumpHeights;
  TZEL_HitNumJump();
  ~TZEL_HitNumJump();
  int32_t Value = 0;
  uint8_t Finished = 0;
  uint32_t StartTick = 0;
  uint8_t DigitCount = 0;
  std::array<TZEL_SingleNumJump, 6> Digits{};
  // Entry "613" of pic\FlashPic02.mrg, shared by the group's digits.
  std::unique_ptr<Tgk_Mem8bit> Strip;
  uint8_t StripTried = 0;
  // Lays the digits out at (x + 60 - 15 i, y); a value outside
  // 0..999,999 is shown at the nearer end.
  void Start(int32_t value, int32_t x, int32_t y);
  // Draws the group once (starting its clock on the first call); after
  // 2000 ms it is finished and draws nothing.
  void Update();
  void Draw(int32_t viewX, int32_t viewY);
};

// The headquarters area of map 9857 and its own hit numbers.
class Tqel_SeaZoneMark {
 public:
  static const std::array<RegionPoint, 6> Area;
  Tqel_SeaZoneMark();
  ~Tqel_SeaZoneMark();
  TZEL_HitNumJump HitNumbers;
  bool Contains(int32_t x, int32_t y) const;
};

// A sea-zone facility of map 9857: the headquarters flag (10), a water
// gate (20), a fort (30), a battery (40), a big (50) or small (60) sea
// mine, as the equipment list and the fort messages describe it.
class Tqel_SeaZoneEqu : public HoverObject {
 public:
  static constexpr uint32_t FrameMs = 250;
  Tqel_SeaZoneEqu();
  ~Tqel_SeaZoneEqu() override;
  // 1-based place in the ship manager's table, the server's number.
  uint16_t Number = 0;
  int32_t SpriteId = 0;
  // The battery's own shots (null until its first shot).
  std::unique_ptr<TMir_AmmuManager> Shots;
  // 0 muzzle fire, 1 destruction fire.
  std::array<std::unique_ptr<TMir_AmmuFire>, 2> Effects;
  uint8_t Frame = 0;
  uint32_t FrameClock = 0;
  // 0 none, 1 the gate at x 5344, 2 the gate at x 4816.
  uint8_t GateArea = 0;
  uint8_t Kind = 0;
  int32_t X = 0, Y = 0;
  int32_t Strength = 0;
  int32_t TargetX = 0, TargetY = 0;
  // Gates, forts and batteries only.
  std::unique_ptr<TZEL_HitNumJump> HitNumbers;
  int32_t Clicks = 0;

  // The 9-byte record: kind, x (2), y (2), strength (4).
  void ReadRecord(const std::string& record);
  void SetKind(uint8_t kind);
  void SetGateArea(uint8_t area);
  bool InGateArea(int32_t x, int32_t y) const;
  // The sprite after a strength update.
  void UpdateSprite(uint8_t kind, int32_t strength);
  void Animate();
  void Draw(int32_t viewX, int32_t viewY);
  // A defender's own ship enters a fort (158/67).
  virtual void Click();
};

// A water gate's picture while a ship lies in it (open) or not: 41195 and
// 41196, 41197 and 41198 are the closed and open pairs.
int32_t SeaGatePicture(int32_t picture, bool open);
