// The captain's ship messages in the harbour: each input first launches the
// own ship on dock map 9853 (so the panel exists and the supplies open the
// supply window), then sends a list of ship messages whose sub-code is one
// of the panel events, supply payloads (33, 41, 45, 73), owned-ship lists
// (14..83) and market records (104..106): a sub-code index byte, a length
// byte, then that many payload bytes. The windows they open are freed by the
// stage's end in every path.
#include <array>
#include <cstdint>
#include <string>

#include "features/ships/mir_boatmanager.h"
#include "features/ships/ship_windows.h"
#include "res/frame_now.h"
#include "stage_harness.h"

namespace {

constexpr std::array<uint8_t, 38> kDockSubCodes = {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                                   31, 32, 33, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50,
                                                   54, 61, 70, 71, 72, 73, 74, 76, 81, 83, 104, 105};

std::string DockLong(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.Reset(Tgk_StageCtrl::StageGame);
  if (h.Stage().Stage != Tgk_StageCtrl::StageGame) h.Dispatch(30, fuzzharness::EnterGame(9853, 422, 800));
  // The own ship (1001, the own id of the harness's entry) with a mast, a cannon, a
  // repair room and the three stores.
  const std::string parts = std::string("\x04\x0B\x50\x01\x15\x3C\x02\x33\x1E\x03\x1F\x0A\x05\x51\x0A\x06\x5B\x0A", 18);
  h.Dispatch(186, std::string(1, 30) + DockLong(1001) + std::string(1, 2) + std::string(1, 3) + "abc" +
                      parts);
  size_t at = 0;
  while (at + 2 <= size && h.Stage().Stage == Tgk_StageCtrl::StageGame) {
    const uint8_t sub = kDockSubCodes[data[at] % kDockSubCodes.size()];
    size_t len = data[at + 1];
    at += 2;
    if (len > size - at) len = size - at;
    h.Dispatch(186, std::string(1, static_cast<char>(sub)) + std::string(reinterpret_cast<const char*>(data) + at, len));
    at += len;
    FrameNow += 150;
    if (SeaShips != nullptr) SeaShips->Update();
  }
  FreeShipWindows();
  delete SeaShips;
  SeaShips = nullptr;
  return 0;
}
