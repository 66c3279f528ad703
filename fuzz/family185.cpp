// Arbitrary payloads of the master and apprentice family 185 (teaching
// lists, state flags, memory points, the safe box and the porter), fed to
// the game stage's handler as the server would send them.
#include "family_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return familyfuzz::Run(185, data, size); }
