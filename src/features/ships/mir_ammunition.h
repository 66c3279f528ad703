// Everything that flies or flashes in a sea battle: a shot in flight
// (TMir_Ammunition) with its ballistic or arc flight and its landing report,
// a short frame-strip effect (TMir_AmmuFire: muzzle flash, explosion,
// splash, debris, fire) and the time-filled bar of the cannon reload and the
// shipyard stock (TMir_TimeBar). The ship manager owns the shots and effects
// of the sea map; the shot manager makes more of its own kinds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/surface.h"

class Tgk_Mem8bit;
class Tgk_MrgFile;

class TMir_Ammunition {
 public:
  enum : uint8_t { Ended = 0, Flying = 1, Arc = 4 };
  // Kind 1..13 or 21 (other kinds draw nothing); elevation e in degrees;
  // speed class 1..5. Class 4 throws RangeError for an elevation outside
  // 15..45.
  TMir_Ammunition(uint8_t kind, int32_t e, int32_t sx, int32_t sy, int32_t tx, int32_t ty, int32_t speedClass);

  uint32_t Serial = 0;
  int32_t X = 0, Y = 0;
  int32_t ArcHeight = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t GroundStartX = 0, GroundStartY = 0, GroundTargetX = 0, GroundTargetY = 0;
  uint32_t StartTick = 0;
  int32_t SpeedValue = 0;
  uint32_t AnimTick = 0;
  uint8_t State = Flying;
  uint8_t FlightDirection = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 4;
  int16_t FrameInterval = 100;
  uint8_t Kind = 0;
  int32_t BallPicture = -1;
  double HorizontalSpeed = 0, VerticalSpeed = 0, Speed = 0;
  float Height = 0;
  float Gravity = 0;
  int32_t LandingLineY = 0;
  uint8_t LandingLineSet = 0;
  int8_t ReferenceSide = 0;
  int32_t LineStartX = 0, LineTargetX = 0, LineStartY = 0, LineTargetY = 0;
  uint8_t Landed = 0;
  int32_t ShadowX = 0, ShadowY = 0;
  int16_t FrameTop = 0, FrameBottom = 0;
  uint8_t ReportFlag = 0;
  uint8_t NpcShooter = 0;
  int32_t SecondPicture = -1;
  // 1..3 when the own character threw the shot (the shot manager sets it).
  uint8_t OwnThrow = 0;
  float ArcLength = 0;
  int16_t ArcHeightMax = 0;

  void SetElevationSpeed(int32_t e, int32_t speedClass);
  // The sign of the point against the landing line: 1, -1, or 7 on it.
  int8_t SideOfLine(int32_t x, int32_t y) const;
  void Update();
  void Draw(int32_t viewX, int32_t viewY);

  // The landing report's field mask for the own character (the server
  // removes it with the byte appended to the report).
  static uint8_t ReportMask();
  // The landing report: serial, x + k, y + k, k.
  std::string LandingReport(int32_t x, int32_t y) const;

 private:
  void Report();
};

class TMir_AmmuFire {
 public:
  // Kinds 1..16 and 21; kinds 17..20 and others throw RangeError. Kinds 1..10
  // read the ship manager's open archives; without them (or a failing read)
  // the effect still plays, drawing nothing.
  explicit TMir_AmmuFire(uint8_t kind);
  ~TMir_AmmuFire();

  uint8_t Kind = 0;
  uint32_t Serial = 0;
  int32_t X = 0, Y = 0;
  int16_t FrameWidth = 0, FrameHeight = 0;
  uint32_t FrameTick = 0;
  uint8_t Frame = 0;
  uint8_t LastFrame = 0;
  // Shared by the live effects of the kind.
  std::shared_ptr<const Tgk_Mem8bit> Strip;
  uint8_t Finished = 0;
  int32_t OwnerSlot = -1;
  int32_t OwnerOffsetX = 0, OwnerOffsetY = 0;
  uint8_t OwnerIsNpc = 0;

  // Advances (and follows its owner), then blends the frame into FramePic.
  void Draw(int32_t viewX, int32_t viewY);
  // The same onto a back-surface pixel buffer, clipped to 800 x 490.
  void DrawToScreen(int32_t viewX, int32_t viewY, uint16_t* pixels, int32_t pitchBytes);
  // The frame clock of the draw steps.
  void Advance();

  // The archive entry, frame size and last frame of a kind.
  struct KindInfo {
    const char* Entry;
    const char* Archive;
    int16_t Width, Height;
    uint8_t Frames;
  };
  static const KindInfo* Info(uint8_t kind);
};

class TMir_TimeBar {
 public:
  uint16_t FillColour = 0, BackColour = 0;
  Rect Screen{};
  Rect Filled{};
  Rect Rest{};
  uint32_t StartTick = 0;
  uint32_t Elapsed = 0;
  int16_t Seconds = 0;
  uint8_t Kind = 0;
  int32_t FullWidth = 0;
  int32_t GrownWidth = 0;
  int32_t FullPicture = -1, EmptyPicture = -1;
  int32_t BaseRight = 0;
  double Rate = 0;
  uint8_t Done = 0;

  // Kind 3: the stock bar ("tbr001" on "tbr002"); kind 4: the reload bar
  // ("seaf45"). The bar starts empty now and fills in s seconds.
  void Setup(uint8_t kind, const Rect& picture, int16_t seconds, uint16_t fill, uint16_t back, const Rect& screen);
  void Advance();
  void Draw(Surface& target);
};
