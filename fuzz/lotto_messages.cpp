// Arbitrary lotto messages (type 151, sub-codes 31..42) fed to the game
// stage, with the prize-claim window queried and the draw animation run a
// few frames between them: the draw results, record lists and pool the
// windows read are length-checked, nothing is read past its end. The input
// is a list of payloads, each a 16-bit little-endian length and its bytes;
// a payload's first byte picks the sub-code and what is pressed after it.
#include "family_fuzz.h"

#include "games/lotto/lotto_prize.h"
#include "games/lotto/lotto_purchase.h"
#include "res/frame_now.h"
#include "ui/b_combobox.h"
#include "ui/gk_menuhandler.h"

namespace {

void PressLottoWindows(uint8_t pick) {
  FrameNow += 331u * (pick + 1u);
  if ((pick & 0x20) && LottoPurchaseWindow != nullptr) LottoPurchaseWindow->CurrentPeriod = pick & 0x0F;
  if ((pick & 0x40) && LottoPrizeWindow == nullptr) OpenLottoPrize();
  if ((pick & 0x80) && LottoPrizeWindow != nullptr) {
    LottoPrizeWindow->PeriodBox->SetText(LottoPrizeWindow->PeriodBox->GetItem(pick & 3));
    LottoPrizeWindow->QueryClick();
  }
  if (LottoDrawWindow != nullptr && GameMenuHandler != nullptr) LottoDrawWindow->Render(*GameMenuHandler);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  familyfuzz::ForEachPicked(h, data, size, [](uint8_t pick, const std::string& payload) {
    h.Dispatch(151, std::string(1, static_cast<char>(31 + pick % 12)) + payload);
    PressLottoWindows(pick);
  });
  return 0;
}
