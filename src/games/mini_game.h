// The hosted mini-games as the scene controller drives them: one object per
// running game, made by its activity number, with the class it stands for,
// its start values and the results the scene reads when it ends. The games'
// own play (drawing, aiming, counting) is grown in place by their
// subsystems; until then a game only keeps what it is given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Surface;

// The score the running game writes; the scene evaluates it at the end.
extern int32_t ActivityScore;

class TMiniGame {
 public:
  TMiniGame(std::string className, int32_t argA = 0, int32_t argB = 0)
      : ClassName(std::move(className)), ArgA(argA), ArgB(argB) {}
  virtual ~TMiniGame() = default;
  TMiniGame(const TMiniGame&) = delete;
  TMiniGame& operator=(const TMiniGame&) = delete;

  std::string ClassName;
  int32_t ArgA = 0;
  int32_t ArgB = 0;
  // Second variant (the needle game started again), running mark (the ball
  // game).
  int32_t Variant = 0;
  bool Running = false;
  // Results: the fishing game's caught and bonus counts, the fruit count,
  // the needle game's end mark, the ball game's failure, the needle
  // counter (0..15).
  int32_t Caught = 0;
  int32_t Bonus = 0;
  int32_t FruitCount = 0;
  char EndMark = 0;
  bool Failed = false;
  int32_t NeedleCounter = 0;
  // The bird list of the bird games.
  std::vector<int32_t> Birds;
  // Updates and input, relative to the play area's origin (74, 4).
  int32_t Updates = 0;
  int32_t LastX = 0, LastY = 0;
  std::vector<int32_t> Presses;
  std::vector<int32_t> Keys;
  virtual void Update(int32_t x, int32_t y) {
    ++Updates;
    LastX = x;
    LastY = y;
  }
  virtual void Draw(Surface&) {}
  virtual void MouseDown(uint8_t button, int32_t x, int32_t y) {
    Presses.push_back(button);
    LastX = x;
    LastY = y;
  }
  virtual void MouseUp(uint8_t, int32_t x, int32_t y) {
    LastX = x;
    LastY = y;
  }
  virtual void MouseMove(int32_t x, int32_t y) {
    LastX = x;
    LastY = y;
  }
  virtual void KeyDown(uint16_t key, uint8_t) { Keys.push_back(key); }
  virtual void KeyUp(uint16_t, uint8_t) {}
};
