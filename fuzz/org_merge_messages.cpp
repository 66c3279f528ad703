// Arbitrary organisation dissolutions (type 133) and merge messages (type
// 173, the merge question, its results, the rank list and the merge) fed to
// the game stage; a payload's first byte picks the type (even 133, odd
// 173) and the rest is the message.
#include "family_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  familyfuzz::ForEachPicked(h, data, size, [](uint8_t pick, const std::string& rest) {
    h.Dispatch((pick & 1) != 0 ? 173 : 133, rest);
  });
  return 0;
}
