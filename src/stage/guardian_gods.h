// The two guardian-god slots the stage keeps as received (24 bytes each in
// Tgk_StageCtrl::EventRecords, slot 1 first): the fields the god lists and
// the god items read.
#pragma once

#include <cstdint>
#include <string>

struct GuardianGodSlot {
  static constexpr size_t Size = 24;
  // 0 an empty slot, 1..6 an entry of the god name table.
  uint8_t Kind = 0;
  uint8_t Level = 0;   // at most 10
  uint8_t Piety = 0;   // out of 100
  uint8_t Flower = 0;  // out of 9
  // 0 while the god is with the character, above 0 while entrusted for
  // worship.
  double WorshipTime = 0;
  bool Away() const { return WorshipTime > 0; }
};

// Slot 1 or 2 of the records; an empty slot when the records are short or
// the slot number is another.
GuardianGodSlot GuardianGodSlotOf(const std::string& records, int32_t slot);
// The same over the game stage's records (empty without a stage).
GuardianGodSlot GuardianGod(int32_t slot);
// The god's name of kind 1..6, empty for another kind.
const char* GuardianGodName(uint8_t kind);
