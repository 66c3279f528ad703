// Arbitrary payloads of the contest events of message 169 (sparring, the
// horse race, event NPCs, the control bar's panels, holy beasts, ranking,
// role values, rewards, flags, the storage box, king teams, small
// commands), with and without a running fight: the first input byte picks
// the fight, each payload's first byte picks one of those sub-codes.
#include <cstdint>
#include <string>

#include "battle/bx_fight.h"
#include "stage_harness.h"

namespace {

constexpr uint8_t kContestSubCodes[] = {
    33,  34,  35,  36,  39,  44,  46,  47,  51,  52,  53,  54,  56,  59,  71,  80,  81,  82,  83,  84,  85,  86,
    90,  91,  92,  93,  94,  97,  98,  99,  100, 101, 102, 103, 104, 109, 110, 111, 112, 113, 114, 115, 116, 117,
    120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 133, 134, 135, 136, 137, 138, 140, 141, 142, 143, 144, 145,
    146, 147, 148, 149, 150, 151, 153, 154, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183,
    184, 185, 186, 187, 188, 192, 193, 194, 195, 198, 203, 204, 205, 206, 208, 209, 210, 212, 213, 214, 215};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  static TBX_Fight* fight = new TBX_Fight();
  if (size == 0) return 0;
  h.ResetInGame();
  CurrentFight = (data[0] & 1) != 0 ? fight : nullptr;
  size_t at = 1;
  while (at + 2 <= size && h.InGame()) {
    size_t len = data[at] | (static_cast<size_t>(data[at + 1] & 0x0F) << 8);
    at += 2;
    if (len > size - at) len = size - at;
    std::string payload(reinterpret_cast<const char*>(data) + at, len);
    if (!payload.empty())
      payload[0] = static_cast<char>(kContestSubCodes[static_cast<uint8_t>(payload[0]) % sizeof kContestSubCodes]);
    h.Dispatch(169, payload);
    at += len;
  }
  CurrentFight = nullptr;
  return 0;
}
