// Fireworks (177) and gift showers (184 sub-code 4) with texts and records
// of any length, fed to the game stage as the server would send them, each
// followed by a few frames of the map's fireworks and gifts. The input is a
// list of payloads, each a selector byte (even: 177, odd: 184 with the
// sub-code 4 put in front), a 16-bit little-endian length and that many
// bytes.
#include "features/events/mir_letcashgift.h"
#include "features/fireworks/particlesystem.h"
#include "res/frame_now.h"
#include "stage_harness.h"
#include "world/map/gk_mapctrl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  fuzzharness::ChunkReader chunks(data, size);
  while (h.InGame() && chunks.Next()) {
    const bool shower = (chunks.Selector & 1) != 0;
    const std::string& body = chunks.Payload;
    if (shower)
      h.Dispatch(184, std::string(1, '\x04') + body);
    else
      h.Dispatch(177, body);
    for (int frame = 0; frame < 4; ++frame) {
      FrameNow += 700;
      if (Fireworks != nullptr) Fireworks->Update();
      if (MapView != nullptr) MapView->DrawOverlays(nullptr);
    }
  }
  return 0;
}
