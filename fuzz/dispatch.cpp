// Routes arbitrary server messages: the first byte is the type, the rest the
// payload. Drives the switch family with fake sockets, so nothing connects.
#include <cstdint>
#include <string>

#include "stage_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static fuzzharness::StageHarness h;
  h.Reset(Tgk_StageCtrl::StageSplash);
  h.Dispatch(data[0], std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  return 0;
}
