// Arbitrary payloads of the house sub-codes 4..37 of family 188 while the
// own character stands on a housing district's scene map: the district list
// and plot changes then rewrite the element table and the scene elements.
#include "family_fuzz.h"
#include "world/gk_scenectrl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  size_t at = 0;
  while (at + 3 <= size && h.InGame()) {
    if (GameScene != nullptr) {
      GameScene->SceneKind = 1;
      GameScene->MapNumber = 21000;
    }
    size_t len = data[at] | (static_cast<size_t>(data[at + 1]) << 8);
    at += 2;
    if (len > size - at) len = size - at;
    std::string payload(reinterpret_cast<const char*>(data) + at, len);
    // The first byte picks one of the sub-codes 4..37.
    if (!payload.empty()) payload[0] = static_cast<char>(4 + static_cast<uint8_t>(payload[0]) % 34);
    h.Dispatch(188, payload);
    at += len;
  }
  return 0;
}
