// Feeds a run of arbitrary organisation, faction and party messages to a
// stage machine that has entered the game: the faction list (67), the
// organisation records (68), parties (42..45, 69), the party family (47,
// duty holders among them), the headquarters owners (157) and the windows of
// the invitation (84), rank view (88), rules (89) and members online (92).
// The input is a list of messages: a byte choosing the type from that list,
// 16-bit little-endian length, payload.
#include <cstdint>
#include <iterator>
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
  static constexpr uint32_t kTypes[] = {42, 43, 44, 45, 47, 67, 68, 69, 84, 88, 89, 92, 157};
  fuzzharness::ChunkReader chunks(data, size);
  while (h.InGame() && chunks.Next()) h.Dispatch(kTypes[chunks.Selector % std::size(kTypes)], chunks.Payload);
  return 0;
}
