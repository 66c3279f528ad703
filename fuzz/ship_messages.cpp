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

std::string Le(uint32_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

std::string EnterGame() {
  std::string p = Le(0, 4) + Le(0, 2);
  p.resize(51, '\0');
  std::string record(50, '\0');
  record.replace(1, 4, Le(1001, 4));
  record[5] = 4;
  record.replace(6, 4, "hero");
  record.replace(39, 2, Le(9801, 2));
  record.replace(43, 2, Le(4800, 2));
  record.replace(47, 2, Le(4800, 2));
  return p + record;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.Reset(Tgk_StageCtrl::StageGame);
  if (h.Stage().Stage != Tgk_StageCtrl::StageGame) h.Dispatch(30, EnterGame());
  size_t at = 0;
  while (at < size && h.Stage().Stage == Tgk_StageCtrl::StageGame) {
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
