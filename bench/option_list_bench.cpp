// The option list as it costs a frame: 300 rows in the scrolling mode with
// the mouse on a row, the hover callback starting the delayed item hover.
// Glyphs are the demo's pattern glyphs; "of_20ms_budget" is the frame's
// drawing as a share of the 20 ms frame.
#include <benchmark/benchmark.h>
#include <string>

#include "bench_font.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"
#include "ui/mir_form.h"

namespace {

void LoadListGlyphs() {
  bench::LoadBenchFont();
  CreateGameFont(2);
}

void BM_OptionListHoveredFrame(benchmark::State& state) {
  LoadListGlyphs();
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  TMir_Form list;
  list.SetBounds(290, 85, 260, 350);
  list.ItemHover = true;
  for (int i = 0; i < 300; ++i) list.AddRow(std::to_string(i + 1) + ".百年人参       x " + std::to_string(i));
  list.OnHover = [&list](void*, int32_t index) { list.StartItemHover(index); };
  list.ShowList(2);
  Surface back(800, 600);
  handler.Target = &back;
  const Rect box = list.PickBox(3);
  handler.MouseX = box.left + 4;
  handler.MouseY = box.top + 4;
  uint32_t now = 1000000;
  for (auto _ : state) {
    FrameNow = now += 20;
    list.Render(handler);
    benchmark::DoNotOptimize(back.Row(150));
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  handler.Target = nullptr;
  GameMenuHandler = nullptr;
}
BENCHMARK(BM_OptionListHoveredFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
