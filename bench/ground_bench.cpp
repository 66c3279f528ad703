// The ground map's costs as shares of the 20 ms frame ("of_20ms_budget"): a
// path search over the 51 x 39 window of the ground maps (the window filled
// from a walk pattern, searched corner to corner, turning points made),
// loading the demo's map 1000 with its sea mask and textures as a scene
// change does, and drawing its ground while the view scrolls and while it
// stands still.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ground_map.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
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

// The demo's ground files in a temporary data folder while alive.
class DemoGroundFolder {
 public:
  DemoGroundFolder() : saved_(DataDir) {
    char pattern[] = "/tmp/qzbench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    dir_ = pattern;
    databuilder::WriteDemoGroundMap(dir_);
    DataDir = dir_.string() + "/";
  }
  ~DemoGroundFolder() {
    DataDir = saved_;
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  DemoGroundFolder(const DemoGroundFolder&) = delete;
  DemoGroundFolder& operator=(const DemoGroundFolder&) = delete;
  bool Made() const { return !dir_.empty(); }

 private:
  std::string saved_;
  std::filesystem::path dir_;
};

void BM_DemoMapLoad(benchmark::State& state) {
  DemoGroundFolder folder;
  if (!folder.Made()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  TTev_Draw map;
  for (auto _ : state) {
    map.FreeTextures();
    map.LoadMap("1000");
  }
  if (map.Width != 60 || !map.LoadError.empty()) state.SkipWithError("the demo map did not load");
  SetBudgetShare(state);
}

// A ground frame of the demo map while the view scrolls diagonally a tile a
// second (48 pixels over 50 frames): a new column or row of tiles is composed
// about once a second and the water at each phase change, as while walking.
void BM_GroundFrameScrolling(benchmark::State& state) {
  DemoGroundFolder folder;
  if (!folder.Made()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  if (FramePic == nullptr) CreateFramePictures();
  TTev_Draw map;
  map.SetPictureBudget(3145728);
  map.LoadMap("1000");
  if (map.Width != 60 || !map.LoadError.empty()) state.SkipWithError("the demo map did not load");
  std::vector<int32_t> standing;
  int64_t frame = 0;
  // The view's range on the 60 x 40 tile map (2880 x 1920 pixels).
  const int64_t spanX = 2880 - 800, spanY = 1920 - 600;
  for (auto _ : state) {
    const int64_t step = frame * 48 / 50;
    map.DrawGround(static_cast<int32_t>(step % spanX), static_cast<int32_t>(step % spanY), standing);
    benchmark::DoNotOptimize(FramePic->Pixels[0]);
    ++frame;
  }
  SetBudgetShare(state);
}

// A ground frame of the demo map standing still, as a player standing sees
// it: the view does not move, and the water's frame turns three times in
// every 20 frames. Views: 0 where the demo character enters (the pond at the
// view's lower right), 1 at the lake (water over most of the view).
void BM_GroundFrameStanding(benchmark::State& state) {
  DemoGroundFolder folder;
  if (!folder.Made()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  if (FramePic == nullptr) CreateFramePictures();
  TTev_Draw map;
  map.SetPictureBudget(3145728);
  map.LoadMap("1000");
  if (map.Width != 60 || !map.LoadError.empty()) state.SkipWithError("the demo map did not load");
  const int32_t vx = state.range(0) == 0 ? 80 : 1500, vy = state.range(0) == 0 ? 100 : 942;
  std::vector<int32_t> standing;
  map.DrawGround(vx, vy, standing);
  const int32_t composed = map.GroundsComposed;
  for (auto _ : state) {
    map.DrawGround(vx, vy, standing);
    benchmark::DoNotOptimize(FramePic->Pixels[0]);
  }
  // How often the whole ground was composed again.
  state.counters["whole_composes"] =
      benchmark::Counter(map.GroundsComposed - composed, benchmark::Counter::kAvgIterations);
  SetBudgetShare(state);
}

BENCHMARK(BM_PathSearch51x39);
BENCHMARK(BM_DemoMapLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroundFrameScrolling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroundFrameStanding)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
