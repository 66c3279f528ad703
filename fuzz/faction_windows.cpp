// The player-made faction windows fed from outside bytes: the first byte
// chooses the message (0 dat\Simulate.dat, 1 the rules of 191/6, 2 the
// status of 191/7, 3 the feature points of 191/20, 4 the notes of 191/27),
// the rest is its payload. Each window is worked a little and freed again,
// so every input opens a fresh one.
#include "family_fuzz.h"
#include "features/orgs/org_windows.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const uint8_t kind = data[0] % 5;
  if (kind == 0) {
    TMir_Simulate guide(1);
    if (ParseSimulatePages(rest, guide.Pages) && !guide.Pages.empty()) {
      guide.LayoutPage();
      for (int32_t y = 0; y < 479; y += 20) guide.MouseDown(0, guide.Left + 20, guide.Top + y);
      guide.SplitExample(guide.Pages[0].Example);
    }
    return 0;
  }
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  static const uint8_t kSub[5] = {0, 6, 7, 20, 27};
  h.Dispatch(191, std::string(1, static_cast<char>(kSub[kind])) + rest);
  if (FactionRuleWindow) {
    FactionRuleWindow->ShowPunishPage();
    FactionRuleWindow->ValidatePunishments();
    FactionRuleWindow->ShowRulesPage();
    (void)FactionRuleWindow->BuildRuleChanges();
    for (int i = 0; i < 4; ++i) FactionRuleWindow->NextPage();
  }
  if (FactionMemberWindow)
    for (int32_t k = 0; k < 12; ++k) FactionMemberWindow->PressMemberLine(k);
  if (FactionFeatureWindow)
    for (int32_t k = 1; k <= 10; ++k) FactionFeatureWindow->RaiseFeature(k);
  if (FactionNotesWindow) (void)FactionNotesWindow->BuildNoteChanges();
  CloseOrgWindows();
  return 0;
}
