// Feeds arbitrary deletion answers (message 122) to the stage while the
// skill deletion window is open with a few ticks. Nothing may crash or read
// past the payload; after every answer the martial-art slots hold no gap,
// the window is back on its first page and its rows are the eleven life
// skills and the valid advanced entries.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "chars/gk_role.h"
#include "platform/errors.h"
#include "stage/gk_stagectrl.h"
#include "windows/vrn_delskillform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tgk_Role role;
  static Tgk_StageCtrl* stage = [] {
    OwnRole = &role;
    return new Tgk_StageCtrl();
  }();
  // A role with arts spread over the slots and a few advanced skills, some
  // of them damaged.
  role = Tgk_Role{};
  for (int s = 0; s < 50; s += 3) role.MartialArts[s] = MartialArtSlot{0, 5, 0, static_cast<uint16_t>(1000 + s)};
  role.CraftSkills[0] = {1, 4, 50, 0};
  role.CraftSkills[1] = {7, 4, 50, 0};
  role.CraftSkills[2] = {0, 11, 3, 0};
  if (DeleteSkillWindow == nullptr) OpenSkillDeletion();
  VRN_DelSKillForm& w = *DeleteSkillWindow;
  w.ShowArtPage();
  w.List->SetTick(0, true);
  w.List->SetTick(2, true);
  const std::string payload(reinterpret_cast<const char*>(data), size);
  try {
    stage->HandleForgetSkills(payload);
  } catch (const GameError&) {
    // A malformed answer is dropped by the dispatcher; the window stays.
    return 0;
  }
  bool gap = false;
  for (int s = 0; s < 50; ++s) {
    if (role.MartialArts[s].ArtId == 0)
      gap = true;
    else if (gap)
      std::abort();
  }
  if (w.Page != 1 || w.List->LineCount != 13 || w.List->LineCount > VRN_DelSkillListBox::kMaxLines) std::abort();
  return 0;
}
