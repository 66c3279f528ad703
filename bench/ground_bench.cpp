// The ground map's costs as shares of the 20 ms frame ("of_20ms_budget"): a
// path search over the 51 x 39 window of the ground maps (the window filled
// from a walk pattern, searched corner to corner, turning points made), and
// loading the demo's map 1000 with its sea mask and textures as a scene
// change does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ground_map.h"
#include "res/gk_file.h"
#include "world/ground/gk_findpath.h"
#include "world/ground/tev_draw.h"

namespace {

void SetBudgetShare(benchmark::State& state) {
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PathSearch51x39(benchmark::State& state) {
  Tgk_FindPath finder;
  finder.SetSize(51, 39);
  finder.SetNodePool(360);
  // Walls with gaps every few columns make the flood wind through the window.
  auto fill = [&finder] {
    for (int32_t y = 0; y < 39; ++y)
      for (int32_t x = 0; x < 51; ++x)
        finder.SetCell(x, y, (x % 6 == 3 && (y + x) % 13 != 0) ? int16_t{-1} : int16_t{0});
  };
  for (auto _ : state) {
    fill();
    const bool found = finder.FindPath(0, 0, 50, 38);
    finder.MakeTurnPoints();
    benchmark::DoNotOptimize(found);
  }
  fill();
  if (!finder.FindPath(0, 0, 50, 38)) state.SkipWithError("no path");
  state.counters["nodes"] = finder.NodeCount;
  SetBudgetShare(state);
}

void BM_DemoMapLoad(benchmark::State& state) {
  char pattern[] = "/tmp/qzbench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  databuilder::WriteDemoGroundMap(dir);
  const std::string saved = DataDir;
  DataDir = dir.string() + "/";
  {
    TTev_Draw map;
    for (auto _ : state) {
      map.FreeTextures();
      map.LoadMap("1000");
    }
    if (map.Width != 60 || !map.LoadError.empty()) state.SkipWithError("the demo map did not load");
  }
  DataDir = saved;
  std::filesystem::remove_all(dir);
  SetBudgetShare(state);
}

BENCHMARK(BM_PathSearch51x39);
BENCHMARK(BM_DemoMapLoad)->Unit(benchmark::kMillisecond);

}  // namespace
