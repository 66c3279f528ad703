// Arbitrary payloads of the sub-codes 17..99 of family 188 while the own
// character stands inside a house on a map with wishing lights: the stalls,
// the house services, the logistics lists, training, owls, the sky, the
// lights and the treasure box meet the windows that earlier payloads left
// open. A payload's first byte picks the sub-code and whether the own
// character keeps the house's stalls or visits them.
#include "family_fuzz.h"
#include "features/housing/qel_homehandle.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/qel_wishlight.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  if (WishLights == nullptr) h.Dispatch(188, std::string{77, 1});
  familyfuzz::ForEachPicked(h, data, size, [&](uint8_t pick, const std::string& rest) {
    if (GameScene != nullptr) {
      GameScene->SceneKind = 0;
      GameScene->MapNumber = 23001;
    }
    if (HouseState != nullptr) {
      // Keeper (own house, not rented), tenant, or visitor.
      const uint8_t role = static_cast<uint8_t>(pick / 83);
      HouseState->CurOwnerId = role == 1 ? 1001 : 4242;
      HouseState->CurRenterId = role == 2 ? 1001 : 0;
    }
    h.Dispatch(188, std::string(1, static_cast<char>(17 + pick % 83)) + rest);
  });
  return 0;
}
