// Arbitrary bytes into the burst message's body (after its sub-code): the
// items are launched and flown until every one has landed on the ground,
// without reading past the input or dividing by a zero distance.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/errors.h"
#include "res/frame_now.h"
#include "world/map/gk_gditemmanager.h"
#include "world/overlays/wyl_gushitemmrg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tgk_GdItemManager ground;
  GroundItems = &ground;
  FrameNow = 1000;
  GushItems = new TWyl_GushItemMrg();
  try {
    GushItems->Start(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const RangeError&) {
  }
  // The slowest item (50 px/s over at most 92,681 px) lands within 4000 s.
  for (int i = 0; i < 2000 && GushItems != nullptr; ++i) {
    FrameNow += 2000;
    GushItems->TickAll();
  }
  TWyl_GushItemMrg::FreeCurrent();
  GroundItems = nullptr;
  return 0;
}
