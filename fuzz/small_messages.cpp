// Arbitrary item effects (type 158), service chat lines (199) and the
// sect, buff and inlay sub-codes of type 190 fed to the game stage; a
// payload's first byte picks the type (by its value mod 3), the rest is the
// message.
#include "family_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  static constexpr uint32_t kTypes[3] = {158, 199, 190};
  familyfuzz::ForEachPicked(h, data, size, [](uint8_t pick, const std::string& rest) {
    h.Dispatch(kTypes[pick % 3], rest);
  });
  return 0;
}
