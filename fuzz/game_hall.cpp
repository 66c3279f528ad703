// Arbitrary lobby and lottery-word messages into the game stage: the
// input's first byte picks the lobby's game kind (1..6); the rest is a run
// of payloads (16-bit little-endian length, then the bytes) whose first
// byte chooses the family and the sub-code: even values give 184 with a
// sub-code of 32..43, odd ones 151 with 11..22. The stage (and the windows
// the messages make) is kept from input to input.
#include <string>

#include "stage_harness.h"
#include "windows/gk_commandform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  if (size < 1) return 0;
  h.ResetInGame();
  if (CommandBar != nullptr) CommandBar->PendingValue = 1 + data[0] % 6;
  size_t at = 1;
  while (at + 3 <= size && h.InGame()) {
    size_t len = data[at] | (static_cast<size_t>(data[at + 1]) << 8);
    const uint8_t pick = data[at + 2];
    at += 3;
    if (len > size - at) len = size - at;
    const std::string body(reinterpret_cast<const char*>(data) + at, len);
    if (pick % 2 == 0)
      h.Dispatch(184, std::string(1, static_cast<char>(32 + pick / 2 % 12)) + body);
    else
      h.Dispatch(151, std::string(1, static_cast<char>(11 + pick / 2 % 12)) + body);
    at += len;
  }
  return 0;
}
