// Arbitrary hero-battle messages (type 252) through the stage's dispatch,
// each with or without a running fight (the pick's low bit), with or
// without the mode's screen (bit 2) and its shop (bit 3), and the hero
// battle's data files and shop table read from the input: records cut
// short end their message, tables are read in range only. The input is a
// list of payloads, each a 16-bit little-endian length and its bytes.
#include <filesystem>
#include <fstream>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "family_fuzz.h"
#include "features/events/dov_warkind19form.h"
#include "features/events/vexa_store.h"
#include "features/events/vexa_war.h"
#include "platform/surface.h"
#include "res/gk_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzharness::UseOwnDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzharness::StageHarness h;
  static TBX screen;
  static TBX_Fight* fight = new TBX_Fight();
  h.ResetInGame();
  ClearVexaSlots();
  familyfuzz::ForEachPicked(h, data, size, [](uint8_t pick, const std::string& payload) {
    BattleScreen = (pick & 1) ? &screen : nullptr;
    CurrentFight = (pick & 1) ? fight : nullptr;
    fight->FighterLimit = 50;
    if ((pick & 2) != 0 && WarKindWindow == nullptr) WarKindWindow = new Tdov_Warkind_19_Form();
    if ((pick & 2) == 0) Tdov_Warkind_19_Form::Close();
    if (WarKindWindow != nullptr)
      WarKindWindow->OwnSlot = {static_cast<uint8_t>(pick % 16), static_cast<uint8_t>((pick & 8) != 0 ? pick % 16 : 0)};
    if ((pick & 4) != 0) OpenVexaStore(pick % 7);
    h.Dispatch(252, payload);
    if (VexaStoreWindow != nullptr) {
      VexaStoreWindow->BuyItem(pick);
      VexaStoreWindow->SelectSellTab();
      const GridCell& own = VexaStoreWindow->OwnGrid->Cells[0][pick % 6];
      VexaStoreWindow->SellItem(static_cast<uint16_t>(own.ItemId), static_cast<uint16_t>(own.SecondKey));
    }
    // The display reads the records the message left: its input, drawing
    // and the handler's operations with values from the pick.
    if (Tdov_Warkind_19_Form* hud = WarKindWindow; hud != nullptr) {
      static Surface target(800, 600);
      const int32_t x = 480 + (pick * 7) % 330, y = 444 + (pick * 13) % 156;
      hud->MouseDown(0, x, y);
      hud->RightMouseDown(0, x, y);
      hud->KeyCommand(static_cast<uint16_t>("ABDFGIOSW"[pick % 9]));
      hud->ConfirmDiscard(true, static_cast<int32_t>(pick) * 131);
      hud->SetSkillLevel(pick % 6, pick % 7);
      hud->RefreshStatus(pick % 16);
      hud->SkillUsed(4000 + pick);
      hud->ShowSlotItemInfo(pick % 8);
      hud->MinimapMarks[pick % 8].Map = 17001 + pick % 4;
      hud->PlaceMarker(pick % 9);
      hud->UpdateBuildingPictures(static_cast<int32_t>(pick) * 3 - 10, static_cast<int32_t>(pick) * 40 - 500, pick % 9);
      hud->Paint(target);
      hud->CancelLearnMode();
    }
    for (int32_t s = 0; s <= 15; ++s) {
      const VexaHeroState& v = VexaSlots[static_cast<size_t>(s % 15)];
      VexaHeroes.Skill(v.HeroNumber(), s % 6, s % 7);
      VexaNotes.Text(VexaSkillNote::Index(v.HeroNumber(), s % 5, s % 6));
    }
  });
  // The data files: the input's bytes repeated to the files' sizes when the
  // first byte asks for it, else cut short.
  if (size > 0 && (data[0] & 2) != 0) {
    const bool whole = (data[0] & 4) != 0;
    std::filesystem::create_directories(DataDir + "dat");
    for (const auto& [name, n] : {std::pair{"dat/Vexa.dat", kVexaHeroFileSize}, {"dat/Vexa_Note.DAT", kVexaNoteFileSize}}) {
      std::ofstream out(DataDir + name, std::ios::binary);
      for (size_t i = 0; i < (whole ? n : n / 2); ++i) out.put(static_cast<char>(data[i % size]));
    }
    LoadVexaData();
    for (int32_t hero = 0; hero <= 52; ++hero) {
      VexaHeroes.Title(hero);
      VexaHeroes.Skill(hero, 1 + hero % 4, 1 + hero % 5);
    }
  }
  // A shop table from the input, whole or cut short.
  if (size > 0 && (data[0] & 8) != 0) {
    std::filesystem::create_directories(DataDir + "dat");
    std::ofstream out(DataDir + "dat/dthing.tbl", std::ios::binary);
    const size_t n = (data[0] & 16) != 0 ? kVexaShopFileSize : kVexaShopFileSize / 3;
    for (size_t i = 0; i < n; ++i) out.put(static_cast<char>(data[i % size]));
    out.close();
    TDov_VexaStore::CloseShop();
    OpenVexaStore(0);
  }
  TDov_VexaStore::CloseShop();
  Tdov_Warkind_19_Form::Close();
  BattleScreen = nullptr;
  CurrentFight = nullptr;
  return 0;
}
