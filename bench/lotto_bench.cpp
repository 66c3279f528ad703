// The lotto purchase window holding all 13,983,816 groups of a full wheel
// of the 49 numbers, drawn as a frame with the demo's pictures and the list
// scrolled to its middle, as a share of the 20 ms frame ("of_20ms_budget").
// The lines are kept as six bytes a group; only the drawn ones are made.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "bench_font.h"
#include "demo_lotto.h"
#include "games/lotto/lotto_purchase.h"
#include "platform/surface.h"
#include "text/gk_tpu_chin.h"
#include "ui/b_label.h"
#include "ui/b_listbox.h"
#include "ui/gk_button.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"

namespace {

void BM_LottoWindowWithAllGroups(benchmark::State& state) {
  bench::LoadBenchFont();
  const bool ownFont = GameFont == nullptr;
  if (ownFont) CreateGameFont(2);
  MemoryPicSource pics;
  std::vector<databuilder::NamedPicture> list;
  databuilder::AddLottoPictures(list, "");
  for (const auto& n : list) pics.Add(n.name, n.width, n.height, n.pixels);
  WidgetPics = &pics;
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  {
    TB_SelectNumForm& w = *OpenLottoPurchase();
    w.ShowForm();
    w.TabClick(FullWheel);
    w.AllLabel->OnClick(0);
    w.ListClick();
    while (w.StopButton->Visible) {
      w.DrainWorker();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    w.GroupList->SetTopIndex(static_cast<int32_t>(w.GroupList->Count / 2));
    Surface back(800, 600);
    handler.Target = &back;
    handler.MouseX = w.Left + 300;
    handler.MouseY = w.Top + 120;
    for (auto _ : state) {
      w.Render(handler);
      benchmark::DoNotOptimize(back.Row(0)[0]);
    }
    handler.Target = nullptr;
    state.counters["groups"] = static_cast<double>(w.GroupList->Count);
  }
  FreeLottoPurchaseWindow();
  GameMenuHandler = nullptr;
  WidgetPics = nullptr;
  if (ownFont) FreeGameFont();
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_LottoWindowWithAllGroups)->Unit(benchmark::kMicrosecond)->Iterations(200);
