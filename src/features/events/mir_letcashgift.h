// The cash-gift shower: the server rains gifts onto the current map. Each
// gift falls from 600 pixels above another record's point to its own point;
// the kinds of mode 2 bounce once more in an arc; a landed gift becomes an
// ordinary ground item. One shower runs at a time (CashGifts); the map view
// ticks and draws it every frame and frees it once it has finished; the map
// change ends it without leaving anything on the ground.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/surface.h"

class TMir_CashGift {
 public:
  static constexpr uint8_t Falling = 0;
  static constexpr uint8_t Landed = 1;
  static constexpr uint8_t Bouncing = 2;
  // The arc of a bounce: its height per ms, its fall, and the screen scales.
  static constexpr double LiftPerMs = 0.05;
  static constexpr double FallPerMs2 = 0.00003;

  // Kind 1..7 (others count as 1): picture, drop speed, a random bounce
  // direction.
  explicit TMir_CashGift(int32_t kind);

  int32_t Index = 0;
  int32_t X = 0, Y = 0;
  int32_t DropX = 0, DropY = 0;
  int32_t FinalX = 0, FinalY = 0;
  int32_t PictureId = -1;
  // Drop speed d: d / 2 pixels a second.
  int32_t DropSpeed = 0;
  uint32_t DropStart = 0;
  uint32_t FrameMark = 0;
  uint32_t BounceStart = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 5;
  uint16_t FrameTime = 60;
  uint8_t State = Falling;
  Rect SourceCell{};
  uint8_t Kind = 1;
  uint16_t ItemId = 0;
  int32_t LandedPicture = -1;
  double VX = 0, VY = 0, VZ = LiftPerMs;

  // One frame: the fall or the bounce, the picture change near the ground,
  // the strip's frame.
  void Tick();
  // The gift on the surface, shifted by the view origin.
  void Draw(Surface& back, int32_t originX, int32_t originY) const;
  // Where the whole bounce carries a gift of this velocity.
  static void BounceShift(double vx, double vy, int32_t& dx, int32_t& dy);
  static int32_t CellWidth(int32_t kind);
  static int32_t CellHeight(int32_t kind);

 private:
  void Fall();
  void Bounce();
};

class TMir_LetCashGift {
 public:
  static constexpr size_t RecordBytes = 6;
  static constexpr int32_t FallHeight = 600;
  // The kind byte of the ground item a gift becomes.
  static constexpr uint8_t GroundKind = 200;

  int32_t Count = 0;
  uint8_t Finished = 0;
  // Null once a gift has landed or been removed.
  std::vector<std::unique_ptr<TMir_CashGift>> Gifts;

  // Mode (1 money kinds 1..3, 2 bouncing kinds 4..6, 3 kind 7; others count
  // as 1), then records of 6 bytes: item id, x, y (16-bit little-endian map
  // pixels). A trailing partial record is ignored.
  void Start(uint8_t mode, std::string_view records);
  // Moves every gift; a landed one goes on the ground and is freed; with no
  // gift left the shower has finished.
  void Tick();
  // Every gift on the map overlay surface.
  void DrawAll(int32_t originX, int32_t originY) const;
  // Frees every gift: the shower then finishes without putting anything on
  // the ground.
  void ClearAll();
};

// The running shower, null when none runs.
extern TMir_LetCashGift* CashGifts;
