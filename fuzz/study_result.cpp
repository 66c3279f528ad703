// Feeds arbitrary study-result texts to the own role. Nothing may crash or
// read past the text; a text that is not five numbers, each followed by an
// at sign and fitting its field, raises GameError and changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "chars/gk_role.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tgk_Role role;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const uint16_t points = role.LearningPoints;
  const uint16_t essence = role.Essence;
  try {
    role.ApplyStudyResult(text, true);
  } catch (const GameError&) {
    if (role.LearningPoints != points || role.Essence != essence) std::abort();
  }
  if (role.MartialArtCount > 50) std::abort();
  return 0;
}
