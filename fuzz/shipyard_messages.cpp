// The shipyard sub-codes of the ship message (186/1..13, 40): each input is
// a list of messages (a sub-code index byte, a length byte, then that many
// payload bytes) that open, fill and close the shipyard; between messages
// the scene's frame runs and the captain's mouse drags at points the input
// gives.
#include <array>
#include <cstdint>
#include <string>

#include "features/ships/mir_buildship.h"
#include "features/ships/mir_buildstock.h"
#include "features/ships/mir_doshipitem.h"
#include "features/ships/ship_windows.h"
#include "res/frame_now.h"
#include "stage_harness.h"

namespace {

constexpr std::array<uint8_t, 14> kYardSubCodes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 40};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.Reset(Tgk_StageCtrl::StageGame);
  if (h.Stage().Stage != Tgk_StageCtrl::StageGame) h.Dispatch(30, fuzzharness::EnterGame(9853, 422, 800));
  // A yard of the own captain (1001) opens first, so most inputs reach the
  // part moves.
  if (ShipyardModel == nullptr) ShipyardModel = new TMir_BuildShip();
  ShipyardModel->CaptainId = 1001;
  h.Dispatch(186, std::string("\x04\x01\x03\x02", 4) + "ab" + std::string("\x09\x28\x10\x0e\x64\x05", 6));
  size_t at = 0;
  while (at + 4 <= size && h.Stage().Stage == Tgk_StageCtrl::StageGame) {
    const uint8_t sub = kYardSubCodes[data[at] % kYardSubCodes.size()];
    const int32_t x = data[at + 2] * 3, y = data[at + 3] * 3;
    size_t len = data[at + 1] % 64;
    at += 4;
    if (len > size - at) len = size - at;
    h.Dispatch(186, std::string(1, static_cast<char>(sub)) + std::string(reinterpret_cast<const char*>(data) + at, len));
    at += len;
    FrameNow += 700;
    if (ShipyardModel != nullptr) {
      ShipyardModel->Tick();
      ShipyardModel->MouseDown(0, 0, x, y);
      ShipyardModel->MouseUp(0, 0, y, x);
    }
    if (ShipyardBar != nullptr) {
      ShipyardBar->RunTimeBars(nullptr);
      ShipyardBar->TabsRight();
      ShipyardBar->NextPart();
      ShipyardBar->Row2Right();
      ShipyardBar->Row3Right();
      (void)ShipyardBar->TabTexts(1 + x % 7);
      (void)ShipyardBar->SlotTexts(1 + y % 21);
    }
    if (PartMakingWindow != nullptr) {
      PartMakingWindow->MouseDown(0, x, y);
      PartMakingWindow->NextPage();
      if ((x & 1) != 0) PartMakingWindow->CloseWindow();
    }
  }
  FreeShipWindows();
  return 0;
}
