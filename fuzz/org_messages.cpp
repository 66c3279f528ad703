// Feeds a run of arbitrary organisation, faction and party messages to a
// stage machine that has entered the game: the faction list (67), the
// organisation records (68), parties (42..45, 69), the party family (47,
// duty holders among them), the headquarters owners (157) and the windows of
// the invitation (84), rank view (88), rules (89) and members online (92).
// The input is a list of messages: a byte choosing the type from that list,
// 16-bit little-endian length, payload.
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
    static constexpr uint32_t kTypes[] = {42, 43, 44, 45, 47, 67, 68, 69, 84, 88, 89, 92, 157};
    const uint32_t type = kTypes[data[at] % (sizeof kTypes / sizeof kTypes[0])];
    size_t len = data[at + 1] | (static_cast<size_t>(data[at + 2]) << 8);
    at += 3;
    if (len > size - at) len = size - at;
    h.Dispatch(type, std::string(reinterpret_cast<const char*>(data) + at, len));
    at += len;
  }
  return 0;
}
