// Arbitrary payloads of the feature message family 187, fed to the game
// stage's handler as the server would send them.
#include "family_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return familyfuzz::Run(187, data, size); }
