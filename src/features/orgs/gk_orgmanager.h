// The organisations and the headquarters they hold.
// Grown in place by its subsystem; the scene controller only creates and
// frees it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One organisation: its id and name (at most 20 bytes).
struct OrgRecord {
  int32_t Id = 0;
  std::string Name;
};

class Tgk_OrgManager {
 public:
  // The organisation holding each headquarters slot 1..8 and the sea base
  // (slot 9); index 0 unused.
  uint16_t HqOwner[10] = {};
  // The nine title places: the organisation holding each (0 empty) and the
  // interface picture id of its badge (-1 none); the first organisation.
  std::array<uint16_t, 9> TitlePlaces{};
  std::array<int32_t, 9> BadgePics{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  uint16_t FirstOrgId = 0;
  std::vector<OrgRecord> Records;
  // A 16-bit value of the organisation list the server sets.
  uint16_t ListValue = 0;
  // The index of the organisation with the id, -1 when absent.
  int IndexOfId(int32_t id) const {
    for (size_t i = 0; i < Records.size(); ++i)
      if (Records[i].Id == id) return static_cast<int>(i);
    return -1;
  }
};

// The organisations; created by the world set-up.
extern Tgk_OrgManager* OrgTable;
