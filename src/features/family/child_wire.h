// Little helpers the children's files share: little-endian fields of the
// family message's records and of the route files, and what the children
// read of the scene.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "features/ships/mir_boatmanager.h"
#include "world/gk_scenectrl.h"

namespace childwire {

// The caller has checked that the bytes lie inside.
inline uint16_t U16At(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

inline int32_t I32At(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

// A length byte and 16 bytes; the length is clamped to 16.
inline std::string NameAt(const std::string& b, size_t at) {
  const size_t n = std::min<size_t>(static_cast<uint8_t>(b[at]), 16);
  return b.substr(at + 1, n);
}

inline uint16_t CurrentMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }
inline int32_t SceneKind() { return GameScene != nullptr ? GameScene->SceneKind : -1; }
inline bool ShipViewActive() { return SeaShips != nullptr && SeaShips->ShipView != 0; }

}  // namespace childwire
