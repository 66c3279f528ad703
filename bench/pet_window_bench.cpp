// The open pet window as it costs a frame: the background, the pet's
// animated figure (the demo's sprite of kind 52009), twelve filled food
// cells and the status texts, the mouse resting on a food cell. The open
// pet store likewise: the fourteen goods of the demo's item table, the
// chosen pet standing and its price, the mouse on a goods cell. The open
// pet bank: fourteen carried items on the inventory page, ten in the pet's
// bag, the loads and money, the mouse on a bag cell. Data,
// sprites, glyphs and pictures are the demo's; "of_20ms_budget" is the
// frame's drawing as a share of the 20 ms frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/mainrole.h"
#include "demo.h"
#include "demo_world.h"
#include "demo_pet_window.h"
#include "features/pets/dov_petbankform.h"
#include "features/pets/vy_petstoreform.h"
#include "features/pets/vy_petwindow.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/item_table.h"
#include "text/gk_tpu_chin.h"
#include "text/glyph_files.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "world/gk_scenectrl.h"
#include "window_world.h"

namespace {

// The pet windows' pictures and a plain 36x36 icon for each item id in first..last.
void AddPetPictures(MemoryPicSource& pics, int first, int last) {
  std::vector<databuilder::NamedPicture> list;
  databuilder::AddPetWindowPictures(list, "");
  for (const auto& n : list) pics.Add(n.name, n.width, n.height, n.pixels);
  for (int id = first; id <= last; ++id)
    pics.Add("item" + std::to_string(id), 36, 36, std::vector<uint16_t>(36 * 36, static_cast<uint16_t>(id * 97)));
}

class PetWindowWorld {
 public:
  PetWindowWorld() : data_("pet_window") {
    AddPetPictures(pics_, 54001, 54017);
    WidgetPics = &pics_;
    GameScene = &scene_;
    GameMenuHandler = &handler_;
    OwnRole = &role_;
    role_.Id = 1;
    MapCharacters = &roster_;
    roster_.OwnMan = roster_.GetByIndex(roster_.AddMan(1));
    role_.Pets[0].Used = 1;
    role_.Pets[0].Kind = 52009;
    role_.Pets[0].Name = "小白";
    role_.Pets[0].Condition = 80;
    role_.PetSelector = 1;
    roster_.OwnMan->ShowPet(52009, "小白");
    InventoryPage& page = role_.Pages[2];
    for (int i = 0; i < 14; ++i) {
      InventoryEntry& e = page.Entries[page.Length++];
      e.ItemId = static_cast<uint16_t>(54001 + i);
      e.Filled = 1;
      ++page.Count;
    }
    OpenPetWindow();
  }
  ~PetWindowWorld() {
    FreePetWindow();
    GameMenuHandler = nullptr;
    WidgetPics = nullptr;
    MapCharacters = nullptr;
    OwnRole = nullptr;
    GameScene = nullptr;
  }

  void Frame(Surface& back) {
    handler_.Target = &back;
    handler_.MouseX = PetWindow->Left + 60;
    handler_.MouseY = PetWindow->Top + 230;
    PetWindow->Render(handler_);
    handler_.Target = nullptr;
  }

 private:
  bench::DemoDataFolder data_;
  bench::DemoSpriteEngine engine_;
  MemoryPicSource pics_;
  Tgk_SceneCtrl scene_;
  Tgk_MenuHandler handler_;
  Tgk_Role role_;
  Tgk_ManManager roster_;
};

void BM_PetWindowFrame(benchmark::State& state) { bench::RunWindowFrames<PetWindowWorld>(state); }
BENCHMARK(BM_PetWindowFrame)->Unit(benchmark::kMicrosecond);

class PetStoreWorld {
 public:
  PetStoreWorld() : data_("pet_store") {
    AddPetPictures(pics_, 52001, 52019);
    WidgetPics = &pics_;
    GameMenuHandler = &handler_;
    OwnRole = &role_;
    role_.Money = 123456;
    OpenPetStore();
    PetStoreWindow->SelectGoods(4);
  }
  ~PetStoreWorld() {
    FreePetStore();
    GameMenuHandler = nullptr;
    WidgetPics = nullptr;
    OwnRole = nullptr;
  }

  void Frame(Surface& back) {
    handler_.Target = &back;
    handler_.MouseX = PetStoreWindow->Left + 50;
    handler_.MouseY = PetStoreWindow->Top + 140;
    PetStoreWindow->Render(handler_);
    handler_.Target = nullptr;
  }

 private:
  bench::DemoDataFolder data_;
  bench::DemoSpriteEngine engine_;
  MemoryPicSource pics_;
  Tgk_MenuHandler handler_;
  Tgk_Role role_;
};

void BM_PetStoreFrame(benchmark::State& state) { bench::RunWindowFrames<PetStoreWorld>(state); }
BENCHMARK(BM_PetStoreFrame)->Unit(benchmark::kMicrosecond);

class PetBankWorld {
 public:
  PetBankWorld() : data_("pet_bank") {
    AddPetPictures(pics_, 54001, 54024);
    WidgetPics = &pics_;
    GameMenuHandler = &handler_;
    OwnRole = &role_;
    role_.Money = 123456;
    InventoryPage& page = role_.Pages[0];
    for (int i = 0; i < 14; ++i) {
      InventoryEntry& e = page.Entries[page.Length++];
      e.ItemId = static_cast<uint16_t>(54001 + i);
      e.Filled = 1;
      ++page.Count;
    }
    PetBankWindow = new Tdov_PetBankForm();
    PetBankWindow->Reset();
    for (int i = 0; i < 10; ++i) {
      Rvy_ItemType& cell = PetBankWindow->Bag[static_cast<size_t>(i / 4)][static_cast<size_t>(i % 4)];
      cell.ItemId = static_cast<uint16_t>(54015 + i);
      ++PetBankWindow->BagCount;
    }
  }
  ~PetBankWorld() {
    FreePetBankWindows();
    GameMenuHandler = nullptr;
    WidgetPics = nullptr;
    OwnRole = nullptr;
  }

  void Frame(Surface& back) {
    handler_.Target = &back;
    handler_.MouseX = PetBankWindow->Left + 290;
    handler_.MouseY = PetBankWindow->Top + 60;
    PetBankWindow->Render(handler_);
    handler_.Target = nullptr;
  }

 private:
  bench::DemoDataFolder data_;
  bench::DemoSpriteEngine engine_;
  MemoryPicSource pics_;
  Tgk_MenuHandler handler_;
  Tgk_Role role_;
};

void BM_PetBankFrame(benchmark::State& state) { bench::RunWindowFrames<PetBankWorld>(state); }
BENCHMARK(BM_PetBankFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
