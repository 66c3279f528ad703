// Feeds a run of arbitrary server messages to a stage machine that has
// entered the game (kept there from input to input while it stays), so that
// the handlers of the game stage (scene change, scene ready, clock, prompts,
// walks, characters in view, chat and notices, kicks, parties, ...) meet them
// with the world built. The input is a list of messages: type
// byte, 16-bit little-endian length, payload.
#include <cstdint>
#include <string>

#include "stage_harness.h"

namespace {


}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.Reset(Tgk_StageCtrl::StageGame);
  if (h.Stage().Stage != Tgk_StageCtrl::StageGame) h.Dispatch(30, fuzzharness::EnterGame());
  size_t at = 0;
  while (at + 3 <= size && h.Stage().Stage == Tgk_StageCtrl::StageGame) {
    const uint32_t type = data[at];
    size_t len = data[at + 1] | (static_cast<size_t>(data[at + 2]) << 8);
    at += 3;
    if (len > size - at) len = size - at;
    h.Dispatch(type, std::string(reinterpret_cast<const char*>(data) + at, len));
    at += len;
  }
  return 0;
}
