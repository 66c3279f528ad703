// Arbitrary payloads of the world-object messages, fed to the game stage as
// the server would send them: the sand castles (184/90..95), the wish tree
// and its wishes (184/162, 163), the resource-area records (189/2) and the
// grill's roasted lists (184/26..28, a campfire lit first so that a grill
// can open on it). The input is a list of payloads, each a 16-bit
// little-endian length and that many bytes; the first byte of a payload
// picks its message. After each input the list animates a few frames (a
// finishing castle removes itself), and its counts must agree with its
// slots.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/worldobjects/mir_barbecue.h"
#include "res/frame_now.h"
#include "stage_harness.h"

namespace {

struct Route {
  uint32_t type;
  int sub;
};
constexpr Route kRoutes[] = {{184, 90},  {184, 91},  {184, 92}, {184, 93}, {184, 94}, {184, 95}, {184, 162},
                             {184, 163}, {189, 2},   {184, 26}, {184, 27}, {184, 28}};

void CheckCounts() {
  if (WorldObjectList == nullptr) return;
  int32_t live = 0, top = 0;
  for (int32_t i = 0; i < TMir_ItemNpcManager::Slots; ++i)
    if (WorldObjectList->Objects[static_cast<size_t>(i)] != nullptr) {
      ++live;
      top = i + 1;
    }
  if (live != WorldObjectList->LiveCount || top != WorldObjectList->HighWater) __builtin_trap();
  if (BarbecueWindow != nullptr && BarbecueWindow->RoastedIds.size() > TMir_Barbecue::GrillSlots) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  // A campfire with food, whose grill the roasted lists open.
  h.Dispatch(184, std::string(1, '\x14') + fuzzharness::Le(1001, 4) + fuzzharness::Le(480, 2) +
                      fuzzharness::Le(480, 2) + std::string(1, '\x02') + std::string(1, '\0'));
  size_t at = 0;
  while (at + 2 <= size && h.InGame()) {
    size_t len = data[at] | (static_cast<size_t>(data[at + 1]) << 8);
    at += 2;
    if (len > size - at) len = size - at;
    if (len == 0) continue;
    const Route& r = kRoutes[data[at] % std::size(kRoutes)];
    h.Dispatch(r.type, std::string(1, static_cast<char>(r.sub)) +
                           std::string(reinterpret_cast<const char*>(data) + at + 1, len - 1));
    at += len;
    CheckCounts();
  }
  if (WorldObjectList != nullptr)
    for (int step = 0; step < 12; ++step) {
      FrameNow += 100;
      WorldObjectList->Update(FrameNow);
    }
  CheckCounts();
  return 0;
}
