// The bee-catching game (hosted game 13): bees fly over a meadow; the
// player catches one with the net (a press on it) and carries it, button
// held, to the marked hive, releasing it there. Each bee delivered counts;
// after 60 seconds the count is the result. The mouse pointer shows the net:
// empty (shape 19), swung and missed (20) or holding a bee (21). Screen
// coordinates throughout; timed on the platform clock, not the game tick.
#pragma once

#include <array>
#include <cstdint>

#include "games/mini_game.h"
#include "res/gk_memsur.h"

class CBee : public TMiniGame {
 public:
  CBee();
  ~CBee() override;

  struct Bee {
    int32_t State = -1;  // -1 free, 1 flying
    int32_t X = 0, Y = 0;
    int32_t Direction = 1;  // +1 right, -1 left
    int32_t Wing = 0;
    int32_t TargetX = 0, TargetY = 0;
  };
  static constexpr std::array<std::array<int32_t, 2>, 3> Hives{{{210, 86}, {400, 86}, {600, 86}}};
  static constexpr int32_t EmptyNet = 19, MissedNet = 20, FullNet = 21;

  Tgk_PlainPic Background;
  Tgk_Mem8bit Sheet;
  std::array<Bee, 5> Bees{};
  int32_t MarkedHive = 0;
  int32_t HiveFrame = 0;
  int32_t Count = 0;
  int32_t Seconds = 60;
  // The net's state, shown as the pointer shape.
  int32_t Shape = EmptyNet;
  // Platform-clock stamps of the wing and move steps and of the seconds;
  // the first update runs all three.
  uint64_t TimerA = 0, TimerB = 0, TimerC = 0;
  bool Started = false;

  void Update(int32_t x, int32_t y) override;
  void Draw(Tgk_PlainPic& frame) override;
  void MouseDown(uint8_t button, int32_t x, int32_t y) override;
  void MouseUp(uint8_t button, int32_t x, int32_t y) override;
  // The default pointer comes back.
  void ReleaseScreen() override;

  void SpawnBee();
  void MoveBees();
  void CheckBee(Bee& b);
  // Frees the first flying bee within 12 pixels; answers whether one was.
  bool CatchAt(int32_t x, int32_t y);
  static std::array<int32_t, 2> RandomBeePoint();

 private:
  void SetShape(int32_t shape);
  bool released_ = false;
};
