// The two dice tables the scene hosts in scene kind 4: the single-dice table
// and the table of several dice. The scene hands them their drawing and the
// mouse; their play (stakes, throws, the members around the table) is grown
// in place by the table games. Until then a table keeps what it is given.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class Surface;

class VRN_DiceHandle {
 public:
  virtual ~VRN_DiceHandle() = default;
  // What the table was handed: draws, and presses, moves and releases
  // relative to the screen (button 0 left, 1 right).
  int32_t Draws = 0;
  std::vector<int32_t> Presses;
  std::vector<int32_t> Releases;
  int32_t Moves = 0;
  int32_t LastX = 0, LastY = 0;
  virtual void Draw(Surface&) { ++Draws; }
  virtual void MouseDown(uint8_t button, int32_t x, int32_t y) {
    Presses.push_back(button);
    LastX = x;
    LastY = y;
  }
  virtual void MouseMove(int32_t x, int32_t y) {
    ++Moves;
    LastX = x;
    LastY = y;
  }
  virtual void MouseUp(uint8_t button, int32_t x, int32_t y) {
    Releases.push_back(button);
    LastX = x;
    LastY = y;
  }
};

// The table of several dice: its state 0..8, the stake, the pot, the
// current throw, seven member places and the table's timer.
class VRN_MultiDiceHandle : public VRN_DiceHandle {
 public:
  struct Member {
    int32_t Id = 0;
    uint8_t Byte = 0;
    uint8_t Ready = 0;
    int32_t Points = 0;
  };
  uint8_t State = 0;
  int32_t Stake = 0;
  int32_t Pot = 0;
  int32_t Throw = 0;
  std::array<Member, 7> Members{};
  uint32_t Timer = 0;
};

// The tables while they are open (made and freed by the table games).
extern VRN_DiceHandle* DiceTable;
extern VRN_MultiDiceHandle* MultiDiceTable;
