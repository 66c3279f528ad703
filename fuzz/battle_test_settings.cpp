// Takes arbitrary bytes as the battle test settings file: every read ends
// with the values inside what the battle and the move flights accept (the
// switch a byte, the length whole seconds, the flight delay -1 or 0..255).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "battle/battle_test_settings.h"
#include "fuzz_folder.h"
#include "res/gk_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    std::filesystem::create_directories(fuzzfolder::Folder() + "setting");
    DataDir = fuzzfolder::Folder();
    return true;
  }();
  (void)ready;
  fuzzfolder::Put("setting/Setting.ini", data, size);
  const std::string result = LoadBattleTestSettings();
  if (size > kBattleTestSettingsMaxBytes && result.empty()) std::abort();
  if (SpWugonTimeMs % 1000 != 0) std::abort();
  if (TestFlightDelay < -1 || TestFlightDelay > 255) std::abort();
  return 0;
}
