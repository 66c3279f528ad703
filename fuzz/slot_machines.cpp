// Arbitrary event messages of the slot machines (type 50, sub-codes 96..120:
// the lamp machines, the chest machine and ranking, the poke grid) and the
// three reels' prize (190/16), fed to the game stage as the server would
// send them, with the machines' lamps, reels and presses run between them.
// The windows stay open across inputs and are freed by the stage's
// teardown. The input is a list of payloads, each a 16-bit little-endian
// length and its bytes; a payload's first byte picks the message.
#include "family_fuzz.h"

#include "features/events/dov_happypoke.h"
#include "features/events/dov_laba.h"
#include "features/events/flt_laba.h"
#include "features/events/mir_laba.h"
#include "res/frame_now.h"
#include "res/slot_machine_table.h"

namespace {

void StepMachines(uint8_t pick, int32_t x, int32_t y) {
  FrameNow += 37u * (pick + 1u);
  if (ChosenPrizeMachine) {
    ChosenPrizeMachine->RunLamp(FrameNow);
    ChosenPrizeMachine->RunDouble(FrameNow);
    if (pick & 1) ChosenPrizeMachine->MouseDown(0, x, y);
  }
  if (OnlinePrizeMachine) {
    OnlinePrizeMachine->RunLamp(FrameNow);
    if (pick & 2) OnlinePrizeMachine->SpinClick();
  }
  if (ChestMachine) {
    ChestMachine->RunLamp(FrameNow);
    if (pick & 4) ChestMachine->MouseDown(0, x, y);
  }
  if (SlotMachineWindow) {
    SlotMachineWindow->StepReels(FrameNow);
    if (pick & 8) SlotMachineWindow->LeverPress(x, y);
  } else if (pick & 16) {
    OpenSlotMachine(static_cast<uint16_t>(1 + pick % 10));
  }
  if (PokeGrid && (pick & 32)) PokeGrid->MouseDown(0, x, y);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  size_t at = 0;
  while (at + 2 <= size && h.InGame()) {
    size_t len = data[at] | (static_cast<size_t>(data[at + 1]) << 8);
    at += 2;
    if (len > size - at) len = size - at;
    if (len == 0) continue;
    const uint8_t pick = data[at];
    std::string payload(reinterpret_cast<const char*>(data) + at + 1, len - 1);
    at += len;
    if (pick >= 250) {
      h.Dispatch(190, std::string(1, '\x10') + payload);
    } else {
      // Sub-codes 96..120 carry the slot machines.
      h.Dispatch(50, std::string(1, static_cast<char>(96 + pick % 25)) + payload);
    }
    const int32_t x = payload.size() >= 2 ? static_cast<uint8_t>(payload[0]) * 4 : 0;
    const int32_t y = payload.size() >= 2 ? static_cast<uint8_t>(payload[1]) * 3 : 0;
    StepMachines(pick, x, y);
  }
  return 0;
}
