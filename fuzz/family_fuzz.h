// What the fuzz targets of the feature message families share: the stage
// machine entered into the game (kept there from input to input), fed a run
// of payloads of one message type. The input is a list of payloads, each a
// 16-bit little-endian length and that many bytes (its first byte the
// sub-code).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "stage_harness.h"

namespace familyfuzz {

inline std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// The enter-game message for a character on a ground map.
inline std::string EnterGame() {
  std::string p = Le(0, 4) + Le(0, 2);
  p.resize(51, '\0');
  std::string record(50, '\0');
  record.replace(1, 4, Le(1001, 4));
  record[5] = 4;
  record.replace(6, 4, "hero");
  record.replace(39, 2, Le(1000, 2));
  record.replace(43, 2, Le(480, 2));
  record.replace(47, 2, Le(480, 2));
  return p + record;
}

inline int Run(uint32_t type, const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.Reset(Tgk_StageCtrl::StageGame);
  if (h.Stage().Stage != Tgk_StageCtrl::StageGame) h.Dispatch(30, EnterGame());
  size_t at = 0;
  while (at + 2 <= size && h.Stage().Stage == Tgk_StageCtrl::StageGame) {
    size_t len = data[at] | (static_cast<size_t>(data[at + 1]) << 8);
    at += 2;
    if (len > size - at) len = size - at;
    h.Dispatch(type, std::string(reinterpret_cast<const char*>(data) + at, len));
    at += len;
  }
  return 0;
}

}  // namespace familyfuzz
