// The two guardian-god records the stage keeps as received (24 bytes each
// in Tgk_StageCtrl::EventRecords, slot 1 first), and the slot byte
// (Tgk_StageCtrl::GuardianGodSlot) naming the record the god windows show.
// The event messages call the records "guardian-god slots".
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct GuardianGodRecord {
  static constexpr size_t Size = 24;
  // 0 an empty record, 1..6 an entry of the god name table; 249..254 also
  // mean that the slot holds no god.
  uint8_t Kind = 0;
  uint8_t Level = 0;  // at most 10
  // Effect values 1..6 (attack, defence, counter, critical, compound rate,
  // double compound).
  std::array<uint8_t, 6> Effects{};
  uint8_t Experience = 0;  // out of 100
  uint8_t Piety = 0;       // out of 100
  uint8_t FreePoints = 0;
  uint8_t Flower = 0;  // flower offerings, out of 9
  // 0 while the god is with the character, above 0 while fostered
  // (entrusted for worship).
  double WorshipTime = 0;
  int32_t Possession = 0;  // not 0 while the god's possession runs
  bool Away() const { return WorshipTime > 0; }
  // A god of kind 1..6 is there; 0 and 249..254 (or anything else) are none.
  bool Held() const { return Kind >= 1 && Kind <= 6; }
};

// Slot 1 or 2 of the records; an empty record when the records are short or
// the slot number is another.
GuardianGodRecord GuardianGodRecordOf(const std::string& records, int32_t slot);
// The same over the game stage's records (empty without a stage).
GuardianGodRecord GuardianGod(int32_t slot);
// The god's name of kind 1..6, empty for another kind.
const char* GuardianGodName(uint8_t kind);
// The stage's slot byte when it names record 1 or 2; 0 for none (253, 254
// or anything else, and without a stage).
int32_t SelectedGuardianSlot();
