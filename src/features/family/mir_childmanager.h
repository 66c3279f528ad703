// The children shown on the map.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class TMir_ChildManager {
 public:
  // The own character's child, moved along with the own character.
  struct OwnChildRecord {
    bool Exists = false;
    uint8_t Carried = 0;
    int32_t X = 0;
    int32_t Y = 0;
    uint16_t MapNumber = 0;
    int32_t SpeedValue = 0;
    // The character id of the child's guardian.
    int32_t GuardianId = 0;
  };
  OwnChildRecord OwnChild;
  // One entry of the own child's item bags.
  struct BagEntry {
    uint16_t ItemId = 0;
    uint16_t SecondKey = 0;
    uint8_t Extra = 0;
    uint8_t State = 0;
  };
  static constexpr size_t kBagEntries = 310;
  // The own child's four item bags (filled by the child messages).
  std::array<std::vector<BagEntry>, 4> Bags;
  // The other characters' children on the map (ids).
  std::vector<int32_t> OtherChildren;
  int32_t FreedOthers = 0;
  // The keep-resources switch and the second switch the server sets.
  bool KeepResources = false;
  bool SecondSwitch = false;
  // The inner force up to which the own child keeps the parent supplied in
  // a battle.
  int32_t RefillTarget = 0;
  // Lets the own child use its carried items that restore the attribute
  // (code) until the value would pass the target; whether any was used.
  // The child's item-use request comes with the child windows: until then
  // the child uses nothing.
  bool UseRestoringItems(uint16_t code, int32_t current, int32_t target) {
    (void)code;
    (void)current;
    (void)target;
    return false;
  }
  // Frees every child but the own character's.
  void FreeOthers() {
    ++FreedOthers;
    OtherChildren.clear();
  }
};

// The children; created by the world set-up.
extern TMir_ChildManager* ChildTable;
