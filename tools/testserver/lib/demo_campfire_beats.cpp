#include "demo_campfire_beats.h"
#include "wire_bytes.h"

#include <cstdint>
#include <string>

namespace testserver {

namespace {

// One campfire record: owner id, foot point, food (0: none), fire size.
std::string CampfireRecord(int32_t owner, uint16_t x, uint16_t y, uint8_t size) {
  return Le(static_cast<uint32_t>(owner), 4) + Le(x, 2) + Le(y, 2) + std::string(1, '\0') +
         std::string(1, static_cast<char>(size));
}

}  // namespace

std::vector<DemoBeat> DemoCampfireBeats() {
  // West and east of the pond (tiles 13..19 by 12..16).
  return {{1500, 184,
           std::string(1, '\x14') + CampfireRecord(DemoWalkerA, 600, 700, 0) + CampfireRecord(DemoWalkerB, 990, 690, 1)}};
}

}  // namespace testserver
