// Takes arbitrary bytes as the battle test settings file: every read ends
// with the values inside what the battle and the move flights accept (the
// switch a byte, the length whole seconds, the flight delay -1 or 0..255,
// the character lists within their room and holding positive ids only).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "battle/battle_test_settings.h"
#include "battle/bx_input.h"
#include "battle/bx_panel.h"
#include "battle/bx_sender.h"
#include "fuzz_folder.h"
#include "res/gk_file.h"
#include "stage/gk_stagectrl.h"

namespace {

bool AllPositive(const std::vector<int32_t>& ids) {
  for (int32_t id : ids)
    if (id <= 0) return false;
  return true;
}

}  // namespace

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
  if (BattleStaffCharacterIds.size() > 16) std::abort();
  if (!AllPositive(BattleTestCharacterIds) || !AllPositive(BattleStaffCharacterIds) ||
      GridReadoutCharacter < 0 || StaffReadoutCharacter < 0 ||
      DebugLogIds[0] < 0 || DebugLogIds[1] < 0 || DebugLogIds[2] < 0)
    std::abort();
  return 0;
}
