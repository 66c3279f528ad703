// The advanced equipment answers with their windows open: the radar (189/1,
// /5), the worker permits (/9), the repair (/11../17), the alchemy furnace
// (/35, /36) and the stone strengthening's result (169/210), after a suit
// stone table read from the input's first payload. Each further payload's
// first byte picks what to do: 0 open the windows not open, 1 a 189
// payload, 2 a 169/210 payload, 3 a furnace frame.
//
// The windows stay open from input to input, as the stage does: building
// them (their grids' cells and buttons) cost far more than an input's
// messages. Each input ends as it began: the windows it closed are open
// again, and what it added to the kept world (stalls with their goods on
// the ground, chat rows, the inlay's level texts) is gone. An input that
// ends holding more blocks than it started with makes the fuzzer search the
// whole kept world for a leak, which costs many times the input; and the
// next input meets the same world whatever this one did.
#include <string>

#include "family_fuzz.h"
#include "features/arts/qel_goldstoveform.h"
#include "features/arts/qel_highlevelskillrepair.h"
#include "features/housing/mir_itemnpc.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "res/frame_now.h"
#include "res/item_table.h"
#include "ui/form_closing.h"
#include "windows/gk_noteform.h"
#include "windows/wyl_inlay.h"

namespace {

// The windows every input starts with.
void OpenHeldWindows() {
  if (InlayWindow == nullptr || InlayWindow->Mode != 4) TWyl_Inlay::Open(4);
  EnsureHeldForm(RepairWindow);
  if (FurnaceWindow == nullptr) Tqel_GoldStoveForm::Open();
}

// Takes back what an input added to the kept world, through the ways the
// stage itself takes it away (a stall's removal clears its goods too).
void DropInputLeftovers() {
  if (WorldObjectList != nullptr)
    for (auto& o : WorldObjectList->Objects) {
      if (o == nullptr) continue;
      if (o->Kind == TMir_ItemNpc::Stall) WorldObjectList->RemoveStall(o->Id);
      else WorldObjectList->RemoveObject(o->Id, o->Kind);
    }
  if (MessageLog != nullptr) MessageLog->ClearLog();
  if (InlayWindow != nullptr) {
    std::string().swap(InlayWindow->LeftText);
    std::string().swap(InlayWindow->RightText);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  if (h.InGame()) OpenHeldWindows();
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
        OpenHeldWindows();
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
  if (h.InGame()) {
    DropInputLeftovers();
    OpenHeldWindows();
  }
  h.Settle();
  return 0;
}
