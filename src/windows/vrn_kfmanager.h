// The martial-arts data and move animations. Grown as the martial-arts
// windows are built.
#pragma once

#include <array>
#include <cstdint>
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
};

// Made at the first initialisation of the drawing device; null before.
extern VRN_KFManager* KFData;
