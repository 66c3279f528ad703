// Fish catching at the waterfall (hosted games 11 and 53), 60 seconds on the
// platform clock: fish drop down the waterfall in one of four lanes, land in
// the pool and swim about. Holding the left button charges the throw gauge;
// a release over the water with the gauge in its green part (19 segments or
// more) throws the net and catches the first fish whose hit box holds the
// release point. Kind-1 and kind-2 fish are counted apart (Caught and
// Bonus, which the host reads at the end). The game draws the whole screen,
// in screen coordinates, with its own pointer while the platform's is
// hidden.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "games/mini_game.h"
#include "res/gk_memsur.h"
#include "res/vrn_time.h"

class VRN_CatchFishHandle : public TMiniGame {
 public:
  VRN_CatchFishHandle();
  ~VRN_CatchFishHandle() override;

  // One animated object: a fish or one of the fixed animations. The fish
  // of a kind share their sheet.
  struct FishSprite {
    int32_t X = 0, Y = 0;
    int32_t Frame = 0;
    int32_t Lane = 0;  // 0..3
    VrnTime Timer;
    int32_t Interval = 0;
    // Far fish: 4-pixel steps fallen; swimming fish: step counter.
    int32_t Fall = 0;
    bool Alive = false;
    // Swimming fish: 0 right, 1 down, 2 left, 3 up (the sheet's row).
    int32_t Direction = 0;
  };

  static constexpr int32_t GameSeconds = 60;
  static constexpr int32_t GaugeFull = 22, GaugeGreen = 19;
  // Far and kind-1 fish alive together.
  static constexpr int32_t FishLimit = 10;
  static constexpr Rect PoolArea{234, 277, 576, 320};
  static constexpr Rect ShoreArea{40, 320, 782, 500};

  Tgk_PlainPic Background;
  Tgk_Mem8bit WaterFallSheet, FarSheet, NearSheet, Near2Sheet, HandSheet, ThrowSheet, CatchSheet, MissSheet,
      CursorSheet, Cursor2Sheet, SnowSheet, TableBack, TableFront, LeftIcon, LeftIcon2;
  std::array<Tgk_Mem8bit, GaugeFull> GaugePictures;
  FishSprite WaterFall, Hand, Throw, CatchSplash, MissSplash, Cursor, Snow;
  // Every fish of the game; a caught or ended fish stays, not alive.
  std::vector<FishSprite> FarFish, NearFish, NearFish2;
  int32_t FarAlive = 0, NearAlive = 0, Near2Alive = 0;
  int32_t Gauge = 0;
  bool Charging = false;
  bool ThrowCaught = false;
  int32_t ThrowX = 0, ThrowY = 0;
  uint32_t StartTime = 0;
  bool Over = false;
  VrnTime SpawnTimer, EndTimer;

  void Update(int32_t, int32_t) override {}
  // Runs the game: steps, spawning, drawing, the clock and the end.
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  // Throws when the gauge is green and the point is over the water.
  void MouseUp(uint8_t button, int32_t x, int32_t y) override;
  // The platform's pointer comes back.
  void ReleaseScreen() override;

  // One frame's animation and swimming.
  void Step();
  void SpawnFarFish();
  void SpawnNearFish(const FishSprite& far, bool secondKind);
  // Milliseconds of the platform clock since creation.
  uint32_t Elapsed() const;

 private:
  bool released_ = false;
};
