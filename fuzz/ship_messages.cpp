// Arbitrary ship messages (type 186) on a stage machine in the game, each
// followed by a few frames of the ship manager: the ships, NPC ships, shots
// and effects the messages made move, fire, land and burn without reading
// past a record or a table. The input is a list of payloads: a length byte,
// then that many bytes (the sub-code first).
#include <cstdint>
#include <string>

#include "features/ships/mir_boatmanager.h"
#include "res/frame_now.h"
#include "stage_harness.h"

namespace {

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.Reset(Tgk_StageCtrl::StageGame);
  if (!h.InGame()) h.Dispatch(30, fuzzharness::EnterGame(9801, 4800, 4800));
  size_t at = 0;
  while (at < size && h.InGame()) {
    size_t len = data[at++];
    if (len > size - at) len = size - at;
    h.Dispatch(186, std::string(reinterpret_cast<const char*>(data) + at, len));
    at += len;
    for (int frame = 0; frame < 3 && SeaShips != nullptr; ++frame) {
      FrameNow += 150;
      SeaShips->Update();
      SeaShips->DrawShots(0, 0);
      SeaShips->DrawEffects(0, 0);
    }
  }
  delete SeaShips;
  SeaShips = nullptr;
  return 0;
}
