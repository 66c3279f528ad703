// The card collection window with 300 cards carried on the third page, the
// demo's sets with half their cards in, a set selected, drawn as a frame,
// as a share of the 20 ms frame ("of_20ms_budget"). Each frame reads the
// card flags of every set line and every carried card.
#include <benchmark/benchmark.h>

#include "chars/gk_role.h"
#include "features/events/card_system.h"
#include "game_data.h"
#include "platform/surface.h"
#include "reward_files.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_menuhandler.h"
#include "ui/scroll_listbox.h"

namespace {

void BM_CardWindowWith300Cards(benchmark::State& state) {
  bench::WithGameDataFolder(
      state, [](const std::filesystem::path& dir) { databuilder::WriteRewardFiles(dir); },
      [&] {
        Tgk_Role role;
        Tgk_StageCtrl stage;
        Tgk_MenuHandler handler;
        Tgk_Role* savedRole = OwnRole;
        Tgk_StageCtrl* savedStage = GameStage;
        Tgk_MenuHandler* savedHandler = GameMenuHandler;
        OwnRole = &role;
        GameStage = &stage;
        GameMenuHandler = &handler;
        const std::vector<CardSet> sets = databuilder::StandardCardSets();
        InventoryPage& page = role.Pages[2];
        for (int i = 0; i < 300; ++i) {
          const CardSet& s = sets[static_cast<size_t>(i) % sets.size()];
          page.Entries[page.Length++] = InventoryEntry{s.Cards[1 + static_cast<size_t>(i) % 2], 0, 1, 1, 0, 0};
        }
        page.Count = page.Length;
        for (size_t p = 0; p < sets.size(); ++p) stage.SetCardOwned(TCard_System::CardNumberAt(p, 1), true);
        OpenCardSystem();
        if (CardWindow != nullptr) {
          CardWindow->SetList->Selected = 0;
          Surface back(800, 600);
          handler.Target = &back;
          handler.MouseX = CardWindow->Left + 200;
          handler.MouseY = CardWindow->Top + 300;
          for (auto _ : state) {
            CardWindow->Render(handler);
            benchmark::DoNotOptimize(back.Row(0)[0]);
          }
          handler.Target = nullptr;
          int cards = 0;
          for (const TCard_ItemImage* img : CardWindow->OwnedOrder) cards += img->ItemId != 0 ? 1 : 0;
          state.counters["cards"] = cards;
          CardWindow->Close();
        }
        for (Tgk_Form* f : handler.FreeQueue) delete f;
        handler.FreeQueue.clear();
        OwnRole = savedRole;
        GameStage = savedStage;
        GameMenuHandler = savedHandler;
      });
}

}  // namespace

BENCHMARK(BM_CardWindowWith300Cards)->Unit(benchmark::kMicrosecond);
