// A ground frame of the demo's map 1000 as a share of the 20 ms frame
// ("of_20ms_budget"): the view scrolls diagonally a tile a second (48 pixels
// over 50 frames), so a new column or row of tiles is composed about once a
// second and the water is recomposed at each phase change, as while walking.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ground_map.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "world/ground/tev_draw.h"

namespace {

void BM_GroundFrameScrolling(benchmark::State& state) {
  char pattern[] = "/tmp/qzbench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  databuilder::WriteDemoGroundMap(dir);
  const std::string saved = DataDir;
  DataDir = dir.string() + "/";
  if (FramePic == nullptr) CreateFramePictures();
  {
    TTev_Draw map;
    map.SetPictureBudget(3145728);
    map.LoadMap("1000");
    if (map.Width != 60 || !map.LoadError.empty()) state.SkipWithError("the demo map did not load");
    std::vector<int32_t> standing;
    int64_t frame = 0;
    // The view's range on the 60 x 40 tile map (2880 x 1920 pixels).
    const int64_t spanX = 2880 - 800, spanY = 1920 - 600;
    for (auto _ : state) {
      const int32_t step = static_cast<int32_t>(frame * 48 / 50);
      map.DrawGround(static_cast<int32_t>(step % spanX), static_cast<int32_t>(step % spanY), standing);
      benchmark::DoNotOptimize(FramePic->Pixels[0]);
      ++frame;
    }
  }
  DataDir = saved;
  std::filesystem::remove_all(dir);
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_GroundFrameScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
