// Arbitrary bytes as the battle button layout files: read directly (with
// and without the owner test), then as the own, shared and default files of
// a battle's button set-up, which must write a whole 280-byte own layout.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "battle/bx.h"
#include "battle/bx_buttons.h"
#include "battle/bx_fight.h"
#include "fuzz_folder.h"
#include "res/gk_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TBX_Fight* fight = new TBX_Fight();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int32_t owner = size >= 4 ? static_cast<int32_t>(data[0] | data[1] << 8) : 0;
  const int32_t taken = ReadButtonLayout(bytes, *fight, owner);
  if (taken < 0 || taken > 35 || static_cast<size_t>(taken) * 8 > size + 8) std::abort();
  if (ReadButtonLayout(bytes, *fight, std::nullopt) != static_cast<int32_t>(std::min<size_t>(size / 8, 35))) std::abort();

  DataDir = FuzzFolder();
  std::filesystem::remove_all(DataDir + "prlfile");
  std::filesystem::create_directories(DataDir + "FightDat");
  fuzzfolder::Put("FightDat/Button.dat", data, size);
  fuzzfolder::Put("FightDat/BtDefine.dat", data, size / 2);
  static TBX* screen = new TBX();
  BattleScreen = screen;
  CurrentFight = fight;
  fight->BattleKind = static_cast<uint8_t>(size % 40);
  InitTables(*fight);
  if (std::filesystem::file_size(DataDir + "prlfile/Btn0.prl") != 280) std::abort();
  CurrentFight = nullptr;
  return 0;
}
