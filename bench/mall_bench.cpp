// The item mall as it costs a frame: open on a catalogue tab with a full
// cart of 50 units, the mouse over a page item. Glyphs are the demo's pattern
// glyphs; "of_20ms_budget" is the frame's drawing as a share of the 20 ms
// frame.
#include <benchmark/benchmark.h>

#include "bench_font.h"
#include "chars/gk_role.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/role_syncinfo.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"
#include "windows/wyl_store.h"

namespace {

void BM_MallFullCartFrame(benchmark::State& state) {
  bench::LoadBenchFont();
  CreateGameFont(2);
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  Tgk_Role role;
  role.GamePoints = 1000000;
  role.Strength = 250;
  OwnRole = &role;
  TWyl_Series series{"丹药", {}};
  for (uint16_t i = 0; i < 30; ++i) series.Entries.push_back({static_cast<uint16_t>(40001 + i), static_cast<uint16_t>(10 + i)});
  MallCatalogue = {TWyl_Bracket{"商城", {series, series}}};
  TWyl_store store;
  MallStore = &store;
  store.CatalogueArrived();
  store.SelectBracket(1);
  for (int i = 0; i < 5; ++i) {
    store.ChosenEntry = i;
    store.AddToCart(10);
  }
  Surface back(800, 600);
  handler.Target = &back;
  handler.MouseX = 340;
  handler.MouseY = 190;
  uint32_t now = 1000000;
  for (auto _ : state) {
    FrameNow = now += 20;
    store.Render(handler);
    benchmark::DoNotOptimize(back.Row(300));
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["cart_units"] = store.CartCount;
  MallStore = nullptr;
  handler.Target = nullptr;
  GameMenuHandler = nullptr;
  OwnRole = nullptr;
  MallCatalogue.clear();
}
BENCHMARK(BM_MallFullCartFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
