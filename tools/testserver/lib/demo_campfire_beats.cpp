#include "demo_campfire_beats.h"

#include <cstdint>
#include <string>

namespace testserver {

namespace {

std::string CampfireLe(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// One campfire record: owner id, foot point, food (0: none), fire size.
std::string CampfireRecord(int32_t owner, uint16_t x, uint16_t y, uint8_t size) {
  return CampfireLe(static_cast<uint32_t>(owner), 4) + CampfireLe(x, 2) + CampfireLe(y, 2) + std::string(1, '\0') +
         std::string(1, static_cast<char>(size));
}

}  // namespace

std::vector<DemoBeat> DemoCampfireBeats() {
  // West and east of the pond (tiles 13..19 by 12..16).
  return {{1500, 184,
           std::string(1, '\x14') + CampfireRecord(DemoWalkerA, 600, 700, 0) + CampfireRecord(DemoWalkerB, 990, 690, 1)}};
}

}  // namespace testserver
