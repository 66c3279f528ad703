// The advanced equipment answers with their windows open: the radar (189/1,
// /5), the worker permits (/9), the repair (/11../17), the alchemy furnace
// (/35, /36) and the stone strengthening's result (169/210), after a suit
// stone table read from the input's first payload. Each further payload's
// first byte picks what to do: 0 open the windows not open, 1 a 189
// payload, 2 a 169/210 payload, 3 a furnace frame.
//
// The windows stay open from input to input, as the stage does: building
// them (their grids' cells and buttons) cost far more than an input's
// messages. After each input the harness settles what frames would.
#include <string>

#include "family_fuzz.h"
#include "features/arts/qel_goldstoveform.h"
#include "features/arts/qel_highlevelskillrepair.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "ui/form_closing.h"
#include "windows/wyl_inlay.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  bool stonesRead = false;
  familyfuzz::ForEachPicked(h, data, size, [&](uint8_t pick, const std::string& rest) {
    if (!stonesRead) {
      stonesRead = true;
      try {
        LoadSuitStonesFrom(std::vector<uint8_t>(rest.begin(), rest.end()));
      } catch (...) {
      }
      return;
    }
    switch (pick % 4) {
      case 0:
        if (InlayWindow == nullptr || InlayWindow->Mode != 4) TWyl_Inlay::Open(4);
        EnsureHeldForm(RepairWindow);
        if (FurnaceWindow == nullptr) Tqel_GoldStoveForm::Open();
        if (!rest.empty() && InlayWindow != nullptr)
          InlayWindow->CanDropOnItemSlot(61811, static_cast<uint8_t>(rest[0]));
        return;
      case 1: h.Dispatch(189, rest); return;
      case 2: h.Dispatch(169, std::string(1, static_cast<char>(210)) + rest); return;
      default:
        if (FurnaceWindow != nullptr) FurnaceWindow->Tick(FrameNow + 1000000);
        return;
    }
  });
  h.Settle();
  return 0;
}
