// A creature of the current map: it idles at home, strolls around it and
// looks out for the own character. When the player comes near while it may
// engage, the client asks the server (130); the server tells it to chase a
// character, fight, go home or vanish (161, 162). Catching the own
// character starts the event of its map object, normally the fight.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "res/hover_slot.h"
#include "text/kept_text_handle.h"

class Tgk_Man;

class Tgk_Hunter : public HoverObject {
 public:
  // States: 0 idle, 1 released (repeats the release every 4000 ms),
  // 2 strolling, 3 engagement asked, 4 chasing Target, 5 caught (its event
  // runs), 6 fighting, 7 gone. Only the server moves a creature into 4, 6
  // or 7.
  enum : uint8_t { Idle = 0, Released, Strolling, Asked, Chasing, Caught, Fighting, Gone };

  Tgk_Hunter();

  Tgk_Man* Target = nullptr;
  // The entry number in the map's creature list: the key in messages.
  uint16_t CreatureId = 0;
  // The NPC id of its catalogue record; 50012 and 50016..50020 live in water.
  uint16_t Kind = 0;
  uint16_t Sprite = 0;
  std::string Name;
  // The kept forms of the sect line and the name.
  KeptTextHandle LabelTexts[2];
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t WanderSpeed = 200;
  int32_t ChaseSpeed = 330;
  uint32_t WalkTick = 0;
  uint32_t FrameTick = 0;
  uint32_t StateTick = 0;
  int32_t IdleWait = 900;
  uint32_t LookTick = 0;
  uint32_t EngageTick = 0;
  uint32_t MarkTick = 0;
  int32_t MarkFrame = 0;
  int32_t StartX = 0, StartY = 0;
  int32_t ChasedAtX = 0, ChasedAtY = 0;
  uint8_t State = Idle;
  uint8_t Direction = 4;
  uint8_t Frame = 0;
  uint16_t FrameInterval = 120;
  uint8_t Active = 1;
  int32_t HomeX = 0, HomeY = 0;
  std::array<uint8_t, 5> Looks1{};
  std::array<uint8_t, 5> Looks2{};
  uint8_t SectTitle = 0;
  int16_t Standing = 0;
  uint16_t ObjectIndex = 0;
  int32_t DisplaySprite = 0;

  bool IsWaterKind() const { return Kind == 50012 || (Kind >= 50016 && Kind <= 50020); }

  void ApplyHourWindow();
  void Update();
  void Halt();
  void PickWanderTarget();
  void StepTowardOnGround(int32_t tx, int32_t ty);
  void StepTowardOnScene(int32_t tx, int32_t ty);
  void LookOut();
  bool CanEngage();
  void RequestEngage();
  void Release();
  void Catch();
  void Attack();
  bool IsNearHome(int32_t radius) const;
  bool IsOutOfRange() const;
  void PlanChase();
  void SetState(uint8_t code, int32_t characterId);
  void Reset();

  void Draw(int32_t vx, int32_t vy);
  void DrawFightMark(int32_t vx, int32_t vy);
  void DrawLabel();

 private:
  bool PointBlocked(int32_t x, int32_t y) const;
};
