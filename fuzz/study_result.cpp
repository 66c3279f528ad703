// Feeds arbitrary study-result texts to the own role and to the open study
// window. Nothing may crash or read past the text; a text that is not five
// numbers, each followed by an at sign and fitting its field, raises
// GameError in the role and changes nothing, and the window drops it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "chars/gk_role.h"
#include "platform/errors.h"
#include "windows/mir_studywugon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tgk_Role role;
  static TMir_StudyWugon* window = [] {
    OwnRole = &role;
    auto* w = new TMir_StudyWugon();
    StudyWugonForm = w;
    w->AddArt("offered", 8014, 100);
    return w;
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const uint16_t points = role.LearningPoints;
  const uint16_t essence = role.Essence;
  try {
    role.ApplyStudyResult(text, true);
  } catch (const GameError&) {
    if (role.LearningPoints != points || role.Essence != essence) std::abort();
    // The window must drop the same text unchanged.
    const size_t learnt = window->LearntIds.size();
    window->ApplyStudyResult(text);
    if (window->LearntIds.size() != learnt || role.LearningPoints != points) std::abort();
    return 0;
  }
  window->ApplyStudyResult(text);
  if (role.MartialArtCount > 50) std::abort();
  return 0;
}
