// A running safe trade fed arbitrary trade messages (31..35), training
// points (188/93) and coins (172/51), and the portable stalls' look answers
// (189/28 and 189/48, which fill the buying windows). The input is a list of
// records: a selector byte, a 16-bit little-endian length and the payload.
// A trade is opened with a known partner before each input; the trade, its
// window and the buying windows stay across inputs and are freed by the
// stage's teardown.
#include <cstddef>
#include <cstdint>
#include <string>

#include "chars/gk_role.h"
#include "stage_harness.h"

namespace {

std::string Le32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  const uint32_t own = OwnRole != nullptr ? static_cast<uint32_t>(OwnRole->Id) : 0;
  h.Dispatch(31, Le32(70001) + Le32(own));
  // The payloads' first bytes name the parties as often as strangers.
  static constexpr uint32_t kTypes[8] = {31, 32, 33, 34, 35, 188, 172, 189};
  fuzzharness::ChunkReader chunks(data, size);
  while (h.InGame() && chunks.Next()) {
    const uint8_t selector = chunks.Selector;
    std::string& payload = chunks.Payload;
    const uint32_t type = kTypes[selector & 7];
    if (type == 188) payload.insert(0, 1, static_cast<char>(93));
    if (type == 172) payload.insert(0, 1, static_cast<char>(51));
    if (type == 189) payload.insert(0, 1, static_cast<char>(selector & 0x80 ? 48 : 28));
    h.Dispatch(type, payload);
  }
  return 0;
}
