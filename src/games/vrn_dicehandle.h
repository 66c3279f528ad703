// The two dice tables the scene hosts in scene kind 4: the single-dice table
// and the table of several dice. The scene hands them their drawing and the
// mouse; their play (stakes, throws, the members around the table) is grown
// in place by the table games. Until then a table keeps what it is given.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class Surface;

class VRN_DiceHandle {
 public:
  virtual ~VRN_DiceHandle() = default;
  // The scene kind current when the table opened, restored at its end.
  int32_t SavedSceneKind = 0;
  // The house table's play as the dice messages leave it: state (2 = a
  // result shown), the three dice, the bet, the last throw's win and the
  // money after it.
  uint8_t State = 0;
  std::array<uint8_t, 3> Dice{};
  int32_t Bet = 0;
  int64_t Win = 0;
  int32_t Money = 0;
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
  static constexpr size_t kSlots = 7;
  // State 0..8 is the base's State.
  int32_t Stake = 0;
  int64_t Pot = 0;
  // The current throw's two dice.
  std::array<uint8_t, 2> Throw{};
  // Slot 0 is the leader.
  std::array<Member, kSlots> Members{};
  // Set when the table's timer started (state 5), with its start tick.
  uint8_t TimerOn = 0;
  uint32_t Timer = 0;
  // The slot of a member, -1 when absent.
  int32_t SlotOf(int32_t id) const {
    for (size_t i = 0; i < kSlots; ++i)
      if (Members[i].Id == id && id != 0) return static_cast<int32_t>(i);
    return -1;
  }
};

// The tables while they are open (made and freed by the table games).
extern VRN_DiceHandle* DiceTable;
extern VRN_MultiDiceHandle* MultiDiceTable;
// Frees both tables (the game stage's end).
void FreeDiceTables();
