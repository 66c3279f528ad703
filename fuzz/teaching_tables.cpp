// Arbitrary payloads of the teaching messages as the martial-arts data's
// fill operations read them: the master's list and introduction, a master's
// offer and its introduction, the learning conditions, the self-made arts'
// powers and the faction features. Each payload's first byte picks the
// message (pick % 5: 12, 15, 24, 27, 28) and, for the lists and
// introductions, whether they belong to the master or to an offer
// (pick / 5 odd).
#include "family_fuzz.h"
#include "windows/gk_commandform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  static constexpr uint8_t kSubCodes[] = {12, 15, 24, 27, 28};
  familyfuzz::ForEachPicked(h, data, size, [](uint8_t pick, const std::string& rest) {
    if (CommandBar != nullptr) {
      CommandBar->StudyFromMasterActive = 0;
      CommandBar->MasterOfferRequested = (pick / 5) % 2;
      CommandBar->MasterInvitePending = 0;
    }
    h.Dispatch(185, std::string(1, static_cast<char>(kSubCodes[pick % 5])) + rest);
  });
  return 0;
}
