// Arbitrary famous-clan battle messages (type 50, sub-codes 31..46), the
// fighters' marks (79..88) and the games of chance (95..120), with and
// without a running fight: the first input byte says whether the fight
// runs; each payload after it (a 16-bit little-endian length and its
// bytes) picks the sub-code by its first byte and hands it the rest. The
// windows stay open across inputs (their presses and frames are run
// between payloads) and are freed by the stage's teardown.
#include <iterator>

#include "battle/bx_fight.h"
#include "family_fuzz.h"
#include "features/events/event_popups.h"
#include "features/events/famous_spoils.h"
#include "res/famous_cast_table.h"
#include "res/frame_now.h"
#include "res/slot_machine_table.h"

namespace {

void StepFamousWindows(uint8_t pick, int32_t x, int32_t y) {
  FrameNow += 211u * (pick + 1u);
  if (FamousMatchChooser != nullptr && (pick & 1)) FamousMatchChooser->MouseDown(0, x, y);
  if (FamousMatchChooser != nullptr && (pick & 2)) FamousMatchChooser->OpenMatchList();
  if (RankPopup != nullptr && (pick & 4)) RankPopup->MouseDown(0, x, y);
  if (FamousFightWindow != nullptr) {
    FamousFightWindow->StepCountdown(FrameNow);
    if (pick & 8) FamousFightWindow->ChooseCamp(static_cast<uint8_t>(pick % 5));
    if (pick & 16) FamousFightWindow->Join();
    if (pick & 32) FamousFightWindow->ChooseBattlefield(pick & 64 ? 1751 : 1750);
  }
  if ((pick & 0xC0) == 0xC0) OpenFamousServiceWindow(pick & 1 ? "Tdov_Famous_BuyItem" : "Tdov_FamousSelNpc", 0, 0);
  if (FamousItemShop && (pick & 2)) {
    FamousItemShop->MouseDown(0, x, y);
    FamousItemShop->Buy();
  }
  if (FamousCharacterChooser && (pick & 4)) FamousCharacterChooser->MouseDown(0, x, y);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  SetFamousCast(FamousCastTexts{});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  static TBX_Fight* fight = nullptr;
  if (size == 0) return 0;
  const bool fighting = (data[0] & 1) != 0;
  ++data;
  --size;
  if (fighting && fight == nullptr) {
    fight = new TBX_Fight();
    fight->PeopleHighWater = 3;
    for (int i = 0; i < 3; ++i) {
      fight->People[i].InUse = 1;
      fight->People[i].CharId = fight->People[i].Number = 1000 + i;
    }
  }
  CurrentFight = fighting ? fight : nullptr;
  h.ResetInGame();
  familyfuzz::ForEachPicked(h, data, size, [&](uint8_t pick, const std::string& rest) {
    // 31..46, 79..88 and 95..120.
    static constexpr uint8_t kRanges[3][2] = {{31, 16}, {79, 10}, {95, 26}};
    const auto& r = kRanges[pick % 3];
    const uint8_t sub = static_cast<uint8_t>(r[0] + (pick / 3) % r[1]);
    h.Dispatch(50, std::string(1, static_cast<char>(sub)) + rest);
    const int32_t x = rest.size() >= 2 ? static_cast<uint8_t>(rest[0]) * 4 : 0;
    const int32_t y = rest.size() >= 2 ? static_cast<uint8_t>(rest[1]) * 3 : 0;
    StepFamousWindows(pick, x, y);
  });
  // A payload that ended the battle freed the fight with it.
  if (fighting && CurrentFight != fight) fight = nullptr;
  CurrentFight = nullptr;
  return 0;
}
