// Arbitrary payloads of the horse-and-fish message (type 172: horses, the
// own fish and its menu, race rooms and races, single values) fed to the
// game stage as the server would send them.
#include "family_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return familyfuzz::Run(172, data, size); }
