// Arbitrary payloads of the jail message (type 175: lists, rescue results,
// public-enemy answers, rescues and prisoner figures) fed to the game stage.
#include "family_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return familyfuzz::Run(175, data, size); }
