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


inline int Run(uint32_t type, const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  size_t at = 0;
  while (at + 2 <= size && h.InGame()) {
    size_t len = data[at] | (static_cast<size_t>(data[at + 1]) << 8);
    at += 2;
    if (len > size - at) len = size - at;
    h.Dispatch(type, std::string(reinterpret_cast<const char*>(data) + at, len));
    at += len;
  }
  return 0;
}

// The payloads of an input (each a 16-bit little-endian length and its
// bytes), an empty one skipped, handed to each as the first byte (the pick)
// and the rest, while the harness stays in the game.
template <class Each>
void ForEachPicked(fuzzharness::StageHarness& h, const uint8_t* data, size_t size, Each each) {
  size_t at = 0;
  while (at + 2 <= size && h.InGame()) {
    size_t len = data[at] | (static_cast<size_t>(data[at + 1]) << 8);
    at += 2;
    if (len > size - at) len = size - at;
    if (len == 0) continue;
    const uint8_t pick = data[at];
    const std::string rest(reinterpret_cast<const char*>(data) + at + 1, len - 1);
    at += len;
    each(pick, rest);
  }
}

}  // namespace familyfuzz
