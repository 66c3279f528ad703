// Arbitrary answers of the own martial arts (message 182) with the
// creation, light choice and preview windows in any state: each chunk's
// selector first opens what it names (nothing, a creation window of mode
// 1..4 for the initiator or the partner, the light choice of a level, the
// preview of four lights), then its payload goes to the handler. The answers
// open and close those windows themselves; each input starts with none.
#include <array>
#include <cstdint>
#include <string>

#include "chars/gk_role.h"
#include "features/arts/dov_editlight.h"
#include "features/arts/mir_buildlight.h"
#include "stage_harness.h"
#include "windows/mir_mainwugon.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  CloseAllOwnArtWindows();
  fuzzharness::ChunkReader chunks(data, size);
  while (chunks.Next() && h.InGame()) {
    const std::string& p = chunks.Payload;
    const auto at = [&p](size_t i) { return i < p.size() ? static_cast<uint8_t>(p[i]) : uint8_t{0}; };
    switch (chunks.Selector % 8) {
      case 1:
      case 2:
      case 3:
      case 4:
        if (CreateWugonWindow == nullptr)
          OpenCreateWugonWindow(chunks.Selector % 8, static_cast<int8_t>(1 + (chunks.Selector >> 3) % 2));
        break;
      case 5:
        if (LightChoiceData == nullptr) {
          OpenLightChoice();
          LightChoiceData->RefArtLevel = at(0);
          LightChoiceData->LightMode = static_cast<uint8_t>(1 + at(1) % 3);
          LightChoiceData->ComputePages();
          LightChoiceWindow->FillSounds();
        }
        break;
      case 6:
        if (LightPreviewData == nullptr)
          StartLightPreview(OwnRole != nullptr ? OwnRole->Id : 0, 0, {at(0), at(1), at(2), at(3)}, std::string());
        break;
      default:
        break;
    }
    h.Dispatch(182, p);
  }
  CloseAllOwnArtWindows();
  h.Settle();
  return 0;
}
