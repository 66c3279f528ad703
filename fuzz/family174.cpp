// Arbitrary payloads of the marriage and wedding family 174 (the booking
// table of sub-codes 1 and 16, the invitation results of 4, the prizes of
// 9, a card of 10 and the rest), fed to the game stage's handler as the
// server would send them; the windows they open stay open across inputs
// and are freed by the stage's teardown.
#include "family_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return familyfuzz::Run(174, data, size); }
