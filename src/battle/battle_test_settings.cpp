#include "battle/battle_test_settings.h"

#include <filesystem>

#include "battle/bx_fight.h"
#include "chars/gk_role.h"
#include "platform/data_path.h"
#include "platform/ini_file.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "stage/gk_stagectrl.h"
#include "windows/vrn_kfmanager.h"

uint8_t SpWugonOpen = 0;
uint32_t SpWugonTimeMs = 0;
int32_t TestMoveId = 0;
int32_t TestFlightDelay = 0;

namespace {

void LogSettingsProblem(const std::string& text) {
  if (WarningLog != nullptr) WarningLog->WriteLog(std::string(kBattleTestSettingsFile) + ": " + text, true);
}

// Hands the flight delay to the move flights (their subsystem keeps its own
// copy, bounded by what its lead-in interval can hold).
void ApplyFlightDelay() {
  if (KFData == nullptr) return;
  KFData->TestSpeed = TestFlightDelay > 85 ? 85 : TestFlightDelay;
}

}  // namespace

std::string LoadBattleTestSettings() {
  const std::filesystem::path root = DataDir.empty() ? std::filesystem::path(".") : std::filesystem::path(DataDir);
  const auto path = DataPath::Find(root, kBattleTestSettingsFile);
  if (!path) return "missing";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec)) {
    LogSettingsProblem("not a file, not read");
    return "not a file";
  }
  const uintmax_t size = std::filesystem::file_size(*path, ec);
  if (ec || size > kBattleTestSettingsMaxBytes) {
    LogSettingsProblem(ec ? "size unknown, not read" : "larger than 64 KiB, not read");
    return "too large";
  }
  const IniFile ini(*path);
  SpWugonOpen = static_cast<uint8_t>(ini.ReadInteger("SpWugon", "Sp_Wugon_Open", 0) & 0xFF);
  const int seconds = ini.ReadInteger("SpWugon", "Sp_Wugon_ProcessTime", 0);
  // The timed work takes the length as an unsigned count of milliseconds: a
  // negative time, or one whose milliseconds do not fit, would end it at once
  // or never.
  if (seconds < 0 || seconds > 4294967) {
    LogSettingsProblem("Sp_Wugon_ProcessTime " + std::to_string(seconds) + " ignored");
    // The fixed lengths stay in force rather than a length of 0.
    SpWugonOpen = 0;
    SpWugonTimeMs = 0;
  } else {
    SpWugonTimeMs = static_cast<uint32_t>(seconds) * 1000u;
  }
  TestMoveId = ini.ReadInteger("KongFuId", "Test_KongFuId", 0);
  // A missing key reads as 0 like the others, so the flights run without
  // delay; a value outside 0..255 is left out (-1: the fighters' own speed).
  const int delay = ini.ReadInteger("KongFuFSPLV", "Test_KongFuFSPLV", 0);
  TestFlightDelay = delay >= 0 && delay <= 255 ? delay : -1;
  if (TestFlightDelay < 0) LogSettingsProblem("Test_KongFuFSPLV " + std::to_string(delay) + " ignored");
  ApplyFlightDelay();
  return "";
}

void ReloadBattleTestSettingsByKey() {
  if (CurrentFight == nullptr || GameMasterMode == 0 || GameStage == nullptr || GameStage->Stage != 3) return;
  LoadBattleTestSettings();
}
