// The heaviest weather, 700 snow particles with the demo's snow pictures,
// stepped and drawn over the map as a share of the 20 ms frame
// ("of_20ms_budget").
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "demo_weather.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "world/overlays/b_weathermanager.h"

namespace {

void BM_SnowStepAndDraw(benchmark::State& state) {
  const std::string saved = DataDir;
  char pattern[] = "/tmp/qzbench-XXXXXX";
  // Nothing global has been changed yet, so this way out has nothing to put back.
  if (mkdtemp(pattern) == nullptr) {
    state.SkipWithError("no data folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  databuilder::WriteDemoWeather(dir);
  // The slash is needed because file names are appended to DataDir as they are.
  DataDir = dir.string() + "/";
  CreateFramePictures();
  Tgk_SceneCtrl scene;
  Tgk_MapCtrl view;
  GameScene = &scene;
  MapView = &view;
  scene.MapNumber = 1000;
  scene.ClockHour = 6;
  scene.WeatherSwitch = 1;
  view.OriginX = 1600;
  view.OriginY = 1600;
  {
    // Lives in an inner block, so it is gone before the map, the scene and the frame pictures are
    // withdrawn below.
    TB_WeatherManager snow;
    snow.MapMark = 1;
    snow.SetWeather(1, 3);
    for (auto _ : state) {
      FrameNow += 20;
      snow.TickAndDraw();
      benchmark::DoNotOptimize(FramePic->Pixels);
    }
    state.counters["particles"] = static_cast<double>(snow.Elements.size());
  }
  // Inverting the rate gives the seconds per frame divided by 0.02: a frame of 1 ms gives 0.02 /
  // 0.001 = 20, inverted 0.05, or 5 % of the budget.
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  MapView = nullptr;
  GameScene = nullptr;
  FreeFramePictures();
  DataDir = saved;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SnowStepAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
