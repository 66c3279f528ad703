// The dodge game (hosted game 3): seven attackers run between fixed points
// along the upper and left edges of the arena and shoot arrows that fly
// down and to the right; the player's figure follows the mouse inside the
// lower triangle and must not be hit for 62 seconds (result 1 survived,
// 0 hit). TEnemyFight is the hosted object: it owns the figure (TPlayer),
// the seven attacker records and the arrows (TArrow). Play-area
// coordinates throughout; sprites are drawn at (x + 74, y + 4).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "games/mini_game.h"
#include "games/mir_number.h"
#include "res/gk_memsur.h"

class TEnemyFight;

// One attacker and its arrow. Positions are the top-left of the 108 x 108
// sprite.
struct DodgeAttacker {
  int32_t EndX = 0, EndY = 0;
  int32_t Dx = 0, Dy = 0;
  int32_t X = 0, Y = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t ShootFrame = 0;
  int16_t ShootCounter = 0;
  int32_t Shooting = 0;
  uint32_t MoveStamp = 0, ArrowStamp = 0, ShootStamp = 0;
  int32_t ArrowX = 0, ArrowY = 0;
  int32_t ArrowStartX = 0, ArrowStartY = 0;
  int32_t ArrowGone = 0;
};

class TPlayer {
 public:
  // Draws the figure's place in the lower triangle.
  explicit TPlayer(TEnemyFight& arena);

  TEnemyFight& Arena;
  Tgk_Mem8bit Sheet;  // "Dodge02"
  int32_t X = 0, Y = 0, PrevX = 0, PrevY = 0;
  // The point the figure heads for, from the last update.
  int32_t TargetX = 0, TargetY = 0;
  int32_t Dx = 0, Dy = 0;
  int16_t RunFrame = 1;
  uint32_t RunStamp = 0;
  bool Hit = false;
  int16_t FallFrame = 0;
  uint32_t FallStamp = 0;
  bool FallSoundPlayed = false;
  bool ResultPending = true;
  uint32_t LastDraw = 0, EndStamp = 0;

  // Mouse in play-area coordinates.
  void Update(int32_t mouseX, int32_t mouseY);
  void Draw(Tgk_PlainPic& frame);
  // The first arrow tip inside the body hits.
  void CheckHit();
};

class TArrow {
 public:
  explicit TArrow(TEnemyFight& arena);

  TEnemyFight& Arena;
  Rect Picture{295, 140, 383, 185};
  uint32_t Created = 0;
  bool VolleyStarted = false;

  void Update();
  void Draw(Tgk_PlainPic& frame);
};

class TEnemyFight : public TMiniGame {
 public:
  TEnemyFight();
  ~TEnemyFight() override;

  // The attackers' points; attackers 0..2 run between points 0..19, 3..5
  // between 20..40, attacker 6 between 41..54.
  static const std::array<std::array<int32_t, 2>, 55> Points;
  static void GroupPoints(size_t attacker, int32_t& first, int32_t& last);

  Tgk_PlainPic Background;  // "Dodge"
  Tgk_Mem8bit Sheet;        // "Dodge01"
  TMir_Number Digits;
  // Made first, as its place is drawn before the attackers'.
  std::unique_ptr<TPlayer> Player;
  std::array<DodgeAttacker, 7> Attackers{};
  std::unique_ptr<TArrow> Arrows;
  int32_t TimeLeft = 62;
  uint32_t SecondStamp = 0;
  int16_t RunFrame = 1;
  uint32_t RunStamp = 0;
  // The attackers' drawing order once the player is hit (by ascending y).
  std::array<int32_t, 7> EndOrder{};
  bool EndOrdered = false;

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  // Picks a new end point of the attacker's group whose x and y both differ
  // from (avoidX, avoidY) and heads there from the current position.
  void NewLeg(DodgeAttacker& a, size_t index, int32_t avoidX, int32_t avoidY);
  // The background's border over everything.
  void DrawBorder(Tgk_PlainPic& frame);
};
