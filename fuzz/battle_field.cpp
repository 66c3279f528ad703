// Arbitrary bytes as the shared random table and as the entries of the four
// battle set archives and the end rules, read by the battle screen's loaders.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "fuzz_folder.h"
#include "mrg_writer.h"
#include "res/gk_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DataDir = FuzzFolder();
  std::filesystem::create_directories(DataDir + "FightDat");
  std::filesystem::create_directories(DataDir + "rol");
  fuzzfolder::Put("FightDat/RandomTab.Dat", data, size);
  // Each archive gets the input from its own offset, so the records of one
  // file differ from the others'.
  const char* files[5] = {"rol/Rol.mrg", "rol/Tlk.mrg", "rol/Sce.mrg", "rol/Beh.mrg", "rol/Lim.mrg"};
  for (size_t i = 0; i < 5; ++i) {
    databuilder::MrgWriter mrg;
    const size_t from = size == 0 ? 0 : (i * 7) % size;
    mrg.Add("5609", std::vector<uint8_t>(data + from, data + size));
    fuzzfolder::Put(files[i], mrg.Bytes());
  }
  static TBX* screen = new TBX();
  BattleScreen = screen;
  screen->LoadRandomTable();
  static TBX_Fight* fight = new TBX_Fight();
  CurrentFight = fight;
  fight->BattleKind = 3;
  screen->LoadBattleSet("rol\\5609.xxx");
  screen->LoadSceneRecord("rol\\5609.xxx");
  (void)fight->RandomFromTable(static_cast<int32_t>(size), 7);
  CurrentFight = nullptr;
  return 0;
}
