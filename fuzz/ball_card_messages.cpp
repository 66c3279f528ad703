// Arbitrary ball-card messages (type 151, sub-codes 11..30: card lists,
// stored cards, trade questions, offers, confirmations and money) fed to
// the game stage; a payload's first byte picks the sub-code, the rest
// follows it.
#include "family_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  familyfuzz::ForEachPicked(h, data, size, [](uint8_t pick, const std::string& rest) {
    h.Dispatch(151, std::string(1, static_cast<char>(11 + pick % 20)) + rest);
  });
  return 0;
}
