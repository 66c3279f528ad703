// The two dice tables of scene kind 4: the house table (VRN_DiceHandle) and
// party dice (VRN_MultiDiceHandle). The stage's dice messages create, fill
// and free them; how they draw and take presses is the table games' own
// (grown in place). Each keeps the scene kind that was current when it
// opened, restored when it ends.
#pragma once

#include <array>
#include <cstdint>

class VRN_DiceHandle {
 public:
  int32_t SavedSceneKind = 0;
  // 2 once a result is shown.
  uint8_t State = 0;
  std::array<uint8_t, 3> Dice{};
  int32_t Bet = 0;
  int64_t Win = 0;
  int32_t Money = 0;
};

class VRN_MultiDiceHandle {
 public:
  static constexpr size_t kSlots = 7;
  struct Member {
    int32_t Id = 0;
    uint8_t Byte = 0;
    uint8_t Ready = 0;
    int32_t Points = 0;
  };
  int32_t SavedSceneKind = 0;
  // 0..8 as the table games show them.
  uint8_t State = 0;
  int32_t Stake = 0;
  int64_t Pot = 0;
  std::array<uint8_t, 2> Throw{};
  // Slot 0 is the leader.
  std::array<Member, kSlots> Members{};
  int32_t Money = 0;
  // Set when the table's timer started (state 5), with its start tick.
  uint8_t TimerOn = 0;
  uint32_t TimerStart = 0;
  // The slot of a member, -1 when absent.
  int32_t SlotOf(int32_t id) const {
    for (size_t i = 0; i < kSlots; ++i)
      if (Members[i].Id == id && id != 0) return static_cast<int32_t>(i);
    return -1;
  }
};

// The tables; null while none is open.
extern VRN_DiceHandle* HouseDice;
extern VRN_MultiDiceHandle* PartyDiceTable;
// Frees both tables (the game stage's end).
void FreeDiceTables();
