// The martial-arts data and move animations. Grown as the martial-arts
// windows are built.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A self-made martial art: its art id and its four part values.
struct SelfMadeArtRecord {
  uint16_t ArtId = 0;
  std::array<uint8_t, 4> Parts{};
};

class VRN_KFManager {
 public:
  // The self-made arts in the order the server sent them.
  std::vector<SelfMadeArtRecord> SelfMadeArts;
  // One art's attribute record: its id and its class (a float in the data).
  struct ArtRecord {
    uint16_t Id = 0;
    float Class = 0;
  };
  std::vector<ArtRecord> Records;
  // The arts' display names by art id, as the art files give them.
  std::map<uint16_t, std::string> ArtNames;
  // The display name of an art (owner 0: the own role's), "" when unknown.
  std::string GetKFName(uint16_t artId, int32_t owner) const;
  // The index of the art's attribute record, or -1.
  int FindKFAtr(uint16_t artId) const {
    for (size_t i = 0; i < Records.size(); ++i)
      if (Records[i].Id == artId) return static_cast<int>(i);
    return -1;
  }
};

// Made at the first initialisation of the drawing device; null before.
extern VRN_KFManager* KFData;
