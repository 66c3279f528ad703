// The shark's two timed games, started from the shark window and hosted by
// the scene like every mini-game (activities 57 and 58). The training game
// steers the shark with the pointer through a stream of bombs for 30
// seconds (a right press bites); the catching game moves the shark along
// the bottom for 60 seconds to catch falling food and miss the bombs. The
// client reports each hit or catch and the final count (type 159); the
// server decides the reward. Both end themselves 3 seconds after their
// count reached 0.
//
// Mend: the final count is sent as one byte held at 255, where a count
// taken mod 256 would report a long run of hits as few.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "games/mini_game.h"
#include "games/wyl_gameunit.h"
#include "games/wyl_kit.h"

class TWyl_Ani;

// The shark pictures by the record's colour 1..4 (others: the first).
const char* SharkPictureName(uint8_t colour);

// Both games draw in the same box, with the same frame over it.
inline constexpr int32_t kSharkOriginX = 85, kSharkOriginY = 0;
inline constexpr int32_t kSharkBoxWidth = 630, kSharkBoxHeight = 470;

class TWyl_TrainShark : public TMiniGame {
 public:
  TWyl_TrainShark();
  ~TWyl_TrainShark() override;

  GameUnitOwner Owner{GameUnitOwner::Training, Rect{85, 0, 715, 470}};
  std::unique_ptr<Tgk_Mem8bit> FramePicture;
  uint8_t Finished = 0;
  uint32_t FinishTick = 0;
  std::unique_ptr<TWyl_GameUnit> Water;
  std::unique_ptr<TWyl_GameUnit> Shark;
  std::unique_ptr<TWyl_Ani> BiteAnim;
  std::array<std::unique_ptr<TWyl_GameUnit>, 40> Bombs;
  // Bombs launched less those that hit.
  int32_t LaunchCount = 0;
  TWyl_Num Countdown{1};
  uint8_t Biting = 0;
  int32_t Hits = 0;

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void MouseMove(int32_t x, int32_t y) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  // Fills free bomb slots up to the allowance of the time left.
  void LaunchBombs();
  // Hides the bombs that touch the shark's body, each a hit.
  void CheckHits();
};

class TWyl_SharkGame : public TMiniGame {
 public:
  TWyl_SharkGame();
  ~TWyl_SharkGame() override;

  struct FallingKind {
    const char* Picture;
    int32_t Width, Height;
  };
  // Kinds 1..4: leg, fish, meat, bomb.
  static const FallingKind kKinds[5];

  GameUnitOwner Owner{GameUnitOwner::Catching, Rect{97, 12, 703, 458}};
  std::unique_ptr<Tgk_Mem8bit> FramePicture;
  std::unique_ptr<Tgk_Mem8bit> Background;
  uint8_t Finished = 0;
  uint8_t Won = 0;
  uint32_t FinishTick = 0;
  std::unique_ptr<TWyl_GameUnit> Catcher;
  std::unique_ptr<TWyl_Ani> ResultAnim;
  std::array<std::unique_ptr<TWyl_GameUnit>, 30> Items;
  uint32_t LastSpawnTick = 0;
  int32_t Score = 0;
  TWyl_Num Countdown{1};

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void MouseMove(int32_t x, int32_t y) override;
  // At most one new item a call, 100 ms apart.
  void Spawn();
  // The items in the shark's mouth: caught, scored and reported.
  void CheckCatches();
  // The score a caught item of the kind leaves.
  static int32_t ScoreAfter(int32_t score, uint8_t kind);
  void Finish();
};
