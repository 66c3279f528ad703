// The stone-stepping game (hosted game 4): logs and rocks rise out of the
// water and drift left and right under a row of spikes; the player's figure
// walks toward the mouse and jumps left or right (left and right button)
// from stone to stone. Spikes, sharp rocks, the water or the top lose;
// staying alive for 60 seconds wins (result 1, else 0). TFlyStone is the
// hosted object (the stones, the clock, the arena) and owns the figure
// (TPlayerJump), whose life bar is drawn over the finished frame. Play-area
// coordinates; sprites are drawn at (x + 74, y + 4).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "games/mini_game.h"
#include "games/mir_number.h"
#include "res/gk_memsur.h"

class TFlyStone;

struct FlyStoneRecord {
  int32_t X = 0, Y = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t LeftLimit = 0, RightLimit = 0;
  // The limit it heads for (LeftLimit or RightLimit).
  int32_t Heading = 0;
  int32_t Kind = 1;  // 1 log, 2 spiked rock, 3 rock, 4 sinking rock
  int16_t Frame = 1;
  uint32_t HStamp = 0, VStamp = 0, AnimStamp = 0;
  bool HeadsRight() const { return Heading == RightLimit; }
};

class TPlayerJump {
 public:
  // Stands on the first stone.
  explicit TPlayerJump(TFlyStone& stones);

  TFlyStone& Stones;
  Tgk_Mem8bit Sheet;  // "Jump01"
  int32_t X = 0, Y = 0, StartX = 0, StartY = 0;
  int32_t Dx = 0;
  int32_t Life = 37;
  uint32_t DamageStamp = 0;
  int16_t FallStep = 7;
  int16_t WalkSpeed = 45;
  uint32_t MoveStamp = 0, AnimStamp = 0;
  int16_t WalkFrame = 1, StandFrame = 1;
  bool Airborne = false;
  bool ResultPending = true;
  bool FacingRight = false, FacingLeft = false;
  // Written by the host: a left press asks for a jump to the left, a right
  // press for one to the right; a request waits until the figure stands.
  bool JumpRight = false, JumpLeft = false;
  bool Lost = false;
  uint32_t EndStamp = 0;

  // Mouse x in play-area coordinates.
  void Update(int32_t mouseX);
  void Draw(Tgk_PlainPic& frame);
  // The life bar over the figure, on the back surface.
  void DrawOverlay(Surface& back);
};

class TFlyStone : public TMiniGame {
 public:
  TFlyStone();
  ~TFlyStone() override;

  static constexpr const char* KindSequence = "121131411311311141141211141121";
  // Width, height and landing depth by kind 1..4.
  static constexpr std::array<std::array<int32_t, 3>, 4> Sizes{{{168, 34, 7}, {188, 94, 15}, {186, 83, 24}, {172, 34, 7}}};
  static constexpr std::array<int32_t, 17> SpikeX{12,  47,  87,  123, 159, 195, 235, 271, 308,
                                                  344, 383, 419, 456, 492, 531, 568, 605};
  static int32_t SpikeY(size_t i) { return i % 2 == 0 ? 49 : 74; }

  Tgk_PlainPic Background;  // "LightJump"
  Tgk_Mem8bit Trunk, SpikedRock, Rock, SinkingRock;
  TMir_Number Digits;
  std::array<FlyStoneRecord, 6> Stones{};
  int32_t ActiveCount = 1;
  // The size of the stone the figure is tested against.
  int32_t TestWidth = 168, TestHeight = 34;
  int32_t TimeLeft = 60;
  uint32_t SecondStamp = 0, SpawnStamp = 0;
  // A sinking rock: set when the figure lands on one; 1.5 s later the rock
  // goes under (SinkDrop) and takes the figure down from SinkY.
  bool Sinking = false;
  uint32_t SinkStamp = 0;
  bool SinkDrop = false;
  int32_t SinkY = 0;
  std::unique_ptr<TPlayerJump> Jumper;

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void DrawOverlay(Surface& back) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  // Puts a stone back below the water, its kind from the first 24 digits.
  void Respawn(size_t k);

 private:
  // The figure ends the game.
  friend class TPlayerJump;
};
