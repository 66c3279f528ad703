// Arranging the sea headquarters (scene kind 12) as a share of the 20 ms
// frame ("of_20ms_budget"): 1000 facilities drawn from the demo's sprites,
// the placing preview of a tower under a moving cursor and the water gate's
// footprint checked there (the largest footprint, 33 x 36 cells).
#include <benchmark/benchmark.h>

#include <string>

#include "demo_world.h"
#include "features/orgs/zel_seazoneedit.h"
#include "res/byte_helpers.h"
#include "res/frame_now.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"

namespace {

void BM_SeaZoneEditingWithAThousandFacilities(benchmark::State& state) {
  bench::DemoDataFolder folder("sea_zone");
  bench::DemoSpriteEngine sprites;
  Tgk_SceneCtrl scene;
  Tgk_MapCtrl view;
  TTev_Draw ground;
  GameScene = &scene;
  MapView = &view;
  GroundMap = &ground;
  ground.LoadMap("9857");
  scene.SceneKind = 12;
  view.OriginX = 6900;
  view.OriginY = 3700;
  FrameNow = 1000;
  // 1000 facilities of every kind over the view's neighbourhood.
  static constexpr uint8_t kCodes[] = {20, 30, 40, 50, 60};
  std::string list = WordToBytes(1000);
  for (int i = 0; i < 1000; ++i) {
    list += std::string(1, static_cast<char>(kCodes[i % 5]));
    list += WordToBytes(static_cast<uint16_t>(6900 + (i % 40) * 20)) + WordToBytes(static_cast<uint16_t>(3700 + (i / 40) * 24));
    list += IntToBytes(5000);
  }
  TZEL_SeaZoneEdit model;
  model.LoadElements(list);
  int32_t frame = 0;
  int32_t fits = 0;
  for (auto _ : state) {
    FrameNow += 20;
    ++frame;
    model.MouseMove(100 + frame % 600, 100 + frame % 400);
    model.Mode = 0;
    model.Armed = 1;
    model.SelectedKind = 4;
    model.DrawElements(view.OriginX, view.OriginY);
    model.DrawCursor();
    model.SelectedKind = 6;
    fits += model.CheckFootprint(model.CursorX, model.CursorY) ? 1 : 0;
    benchmark::DoNotOptimize(FramePic);
  }
  benchmark::DoNotOptimize(fits);
  state.counters["facilities"] = static_cast<double>(model.Count());
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  GroundMap = nullptr;
  MapView = nullptr;
  GameScene = nullptr;
}
BENCHMARK(BM_SeaZoneEditingWithAThousandFacilities)->Unit(benchmark::kMicrosecond);

}  // namespace
