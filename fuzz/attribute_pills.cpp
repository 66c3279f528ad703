// Arbitrary payloads of the attribute pills and the rebirth (message 176):
// the sub-codes that open the attribute window with their seven values, and
// the results that note and close it. The window an input opens carries
// through its later payloads; each input starts without one.
#include "family_fuzz.h"
#include "windows/vrn_transmigration.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CloseTransmigration();
  familyfuzz::Run(176, data, size);
  CloseTransmigration();
  return 0;
}
