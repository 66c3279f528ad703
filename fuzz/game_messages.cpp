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
  h.ResetInGame();
  fuzzharness::ChunkReader chunks(data, size);
  while (h.InGame() && chunks.Next()) h.Dispatch(chunks.Selector, chunks.Payload);
  return 0;
}
