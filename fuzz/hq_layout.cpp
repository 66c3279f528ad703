// Arbitrary stored headquarters layouts (180/8) while the own character
// stands on a headquarters map (the first byte picks 9601..9613 or
// 9701..9713): a layout not of whole triples changes nothing, every other
// fills the map's slot and its slot-0 mirror within 1,500 entries and
// rebuilds the walking grid; then a battle reads slot 0.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "features/housing/tev_kdraw.h"
#include "stage_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  if (size < 1) return 0;
  h.ResetInGame();
  if (MapCharacters == nullptr || HqLayout == nullptr || HqObjects == nullptr) return 0;
  const int32_t map = (data[0] & 0x10 ? 9701 : 9601) + data[0] % 13;
  MapCharacters->OwnCharacter().MapNumber = static_cast<uint16_t>(map);
  HqLayout->SetupHqMap(map);
  const int32_t slot = TTev_KBuildingNPC::SlotOfMap(map);
  fuzzharness::ChunkReader chunks(data + 1, size - 1);
  while (h.InGame() && chunks.Next()) {
    const int32_t before = slot >= 0 ? HqObjects->HqCounts[static_cast<size_t>(slot)] : 0;
    h.Dispatch(180, std::string(1, '\x08') + chunks.Payload);
    if (slot < 0) continue;
    const int32_t after = HqObjects->HqCounts[static_cast<size_t>(slot)];
    if (after < 0 || after > TTev_KBuildingNPC::MaxObjects) std::abort();
    if (chunks.Payload.size() % 3 != 0 && after != before) std::abort();
    if (HqObjects->LoadedSpan() > TTev_KBuildingNPC::MaxObjects) std::abort();
  }
  if (slot >= 0) HqObjects->LoadHqCopy(slot);
  HqLayout->FindObjectsInLayout(data[0], data[size - 1]);
  return 0;
}
