// Three small picture animations drawn over everything else: the drifting
// fog of one special battle, a volley of eight flying arrows crossing the
// view, and a trap that springs in place of the NPC that triggered it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "res/gk_memsur.h"
#include "res/vrn_time.h"

struct MovingPicEntry {
  std::unique_ptr<Tgk_Mem8bit> Picture;  // null when the archive lacks it
  int32_t X = 0;
  int32_t Y = 0;
};

// The fog of battle 645600: four pictures drifting up and to the left over
// the battle screen, coming back from the lower right.
class Tqel_MovingPic {
 public:
  // Places the four pictures around the fight's view origin.
  Tqel_MovingPic();
  std::array<MovingPicEntry, 4> Entries;
  VrnTime Timer;
  void Step();
  void Draw(Tgk_PlainPic& target);
};

// Eight arrows from the view's left and right edges; the volley ends when
// one has left past the map's top or left edge.
class Tqel_MovingArrow {
 public:
  Tqel_MovingArrow();
  std::array<MovingPicEntry, 8> Entries;
  VrnTime Timer;
  uint8_t Active = 1;
  void Step();
  void Draw(Tgk_PlainPic& target);
};

// A trap of type 1..10 springing at a map point: frames 1, 2 and 3 of its
// strip, each for about 560 ms, then the NPC it replaced shows again.
class Tqel_MovinGjiguan {
 public:
  static constexpr int32_t kFrameWidth = 38;
  static constexpr uint32_t kStepMs = 560;
  // npcSlot: the object index of the hidden NPC (-1 none).
  Tqel_MovinGjiguan(uint8_t type, int32_t y, int32_t x, int32_t npcSlot = -1);
  uint8_t Active = 1;
  uint8_t Type = 0;
  Rect Source{};
  Tgk_Mem8bit Picture;
  int32_t X = 0, Y = 0;
  uint32_t LastStep = 0;
  uint8_t Frame = 0;
  int32_t NpcSlot = -1;
  // 46 for types 5 and 6, 50 for the others.
  static int32_t FrameHeight(uint8_t type);
  static const char* PictureName(uint8_t type);
  void Step();
  void Draw(Tgk_PlainPic& target);
};

extern Tqel_MovingPic* BattleFog;
extern Tqel_MovingArrow* FlyingArrows;
extern Tqel_MovinGjiguan* TrapAnim;

// The scripted effect's starters: false when one already runs (or, for the
// trap, the type is outside 1..10), and nothing is started.
bool StartFlyingArrows();
bool StartTrap(uint8_t type, int32_t x, int32_t y, int32_t npcSlot);
// The scene's first pass: steps and draws the arrows and the trap, freeing
// each when it has ended.
void DrawMovingPictures(Tgk_PlainPic& target);
