// The world map as it costs a frame: the demo's pictures and tables, the
// page that draws three pieces of the world picture (3, 1), the labels and
// ten markers, on the frame where the markers blink on. "of_20ms_budget" is
// the frame's drawing as a share of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_font.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "text/gk_tpu_chin.h"
#include "ui/gk_menuhandler.h"
#include "ui/widget_pics.h"
#include "windows/tev_mapform.h"
#include "world_map_file.h"

namespace {

void BM_WorldMapFrame(benchmark::State& state) {
  bench::LoadBenchFont();
  CreateGameFont(2);
  MemoryPicSource pics;
  std::vector<databuilder::NamedPicture> pictures;
  databuilder::AddWorldMapPictures(pictures, "");
  for (const auto& p : pictures) pics.Add(p.name, p.width, p.height, p.pixels);
  WidgetPics = &pics;
  WorldMapData = WorldMapTable::Given();
  WorldMapData.Add(databuilder::DemoWorldMapTable());
  Tgk_MenuHandler handler;
  GameMenuHandler = &handler;
  TTev_MapForm map;
  map.SetVisible(true);
  map.Column = 3;
  map.Row = 1;
  map.PageChosen = 1;
  TTev_MapForm::Marker marks[TTev_MapForm::kMaxMarkers];
  for (size_t i = 0; i < TTev_MapForm::kMaxMarkers; ++i)
    marks[i] = {8000, static_cast<uint16_t>(1000 * i), static_cast<uint16_t>(500 * i)};
  map.SetMarkers(marks, TTev_MapForm::kMaxMarkers);
  Surface back(800, 600);
  handler.Target = &back;
  uint32_t now = 1000000;
  for (auto _ : state) {
    FrameNow = now += 20;
    map.BlinkPhase = 0;  // every frame draws the markers
    map.Render(handler);
    benchmark::DoNotOptimize(back.Row(300));
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  handler.Target = nullptr;
  handler.SetHover(nullptr);
  GameMenuHandler = nullptr;
  WidgetPics = nullptr;
  WorldMapData = WorldMapTable::Given();
}
BENCHMARK(BM_WorldMapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
