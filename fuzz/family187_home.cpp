// Arbitrary payloads of the home family 187 while the own character stands
// in a home (map 23005) whose layout holds a cabinet, a bookcase and other
// furniture: the furniture, contents and rights answers then find their
// templates and open, fill and free the cabinet and bookcase data.
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "family_fuzz.h"
#include "world/gk_scenectrl.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  h.ResetInGame();
  if (MapCharacters != nullptr) MapCharacters->OwnCharacter().MapNumber = 23005;
  if (GameScene != nullptr) GameScene->SceneKind = 8;
  // Kind 9, no loan: a cabinet, a bookcase, a stall, a bed and a game board.
  const std::string layout = {3, 9, 0, 1, 2, 2, 12, 4, 2, 20, 6, 2, 27, 8, 2, 77, 10, 2};
  h.Dispatch(187, layout);
  size_t at = 0;
  while (at + 2 <= size && h.InGame()) {
    size_t len = data[at] | (static_cast<size_t>(data[at + 1]) << 8);
    at += 2;
    if (len > size - at) len = size - at;
    h.Dispatch(187, std::string(reinterpret_cast<const char*>(data) + at, len));
    at += len;
  }
  return 0;
}
