// Little helpers the children's files share: little-endian fields of the
// family message's records and of the route files, and what the children
// read of the scene.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "features/ships/mir_boatmanager.h"
#include "platform/record_bytes.h"
#include "world/gk_scenectrl.h"

namespace childwire {

using recbytes::I32At;
using recbytes::U16At;

// A length byte and 16 bytes; the length is clamped to 16.
inline std::string NameAt(const std::string& b, size_t at) {
  const size_t n = std::min<size_t>(static_cast<uint8_t>(b[at]), 16);
  return b.substr(at + 1, n);
}

inline uint16_t CurrentMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }
inline int32_t SceneKind() { return GameScene != nullptr ? GameScene->SceneKind : -1; }
inline bool ShipViewActive() { return SeaShips != nullptr && SeaShips->ShipView != 0; }

}  // namespace childwire
