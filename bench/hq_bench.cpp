// A headquarters as a share of the 20 ms frame ("of_20ms_budget"): the outer
// headquarters 9601 holding 1,400 objects, a third of them single-cell
// walls that join their neighbours, the rest buildings; each frame the
// scene pass lists the standing entries near the view and each is drawn by
// its state. And the builder's frame with the blocked-cell grid shown.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "building_files.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/housing/tev_kbuildingnpc.h"
#include "features/housing/tev_kdraw.h"
#include "res/gk_memsur.h"
#include "stage/gk_stagectrl.h"
#include "world/gk_scenectrl.h"

namespace {

constexpr uint16_t kHqMap = 9601;
constexpr int32_t kObjects = 1400;

void SetHqBudgetShare(benchmark::State& state) {
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::string B(int v) { return std::string(1, static_cast<char>(v)); }

// 180/8: walls (templates 1 and 2) in rows, buildings of other keys between.
std::string FullLayout() {
  std::string p = B(8);
  for (int32_t i = 0; i < kObjects; ++i) {
    const int32_t a = 21 + i % 60, b = 45 + (i / 60) % 40;
    const int32_t key = i % 3 == 0 ? 1 + (i / 3) % 2 : 3 + i % 60;
    p += B(key) + B(a) + B(b);
  }
  return p;
}

struct HqWorld {
  HqWorld() {
    role.Id = 7;
    roster.AddMan(7);
    roster.OwnCharacter().MapNumber = kHqMap;
    control.SceneKind = 6;
    control.MapNumber = kHqMap;
    OwnRole = &role;
    MapCharacters = &roster;
    GameScene = &control;
    GameStage = &stage;
    databuilder::LoadHqTemplates(layout.Templates);
    HqLayout = &layout;
    layout.SetupHqMap(kHqMap);
  }
  ~HqWorld() {
    OwnRole = nullptr;
    MapCharacters = nullptr;
    GameScene = nullptr;
    GameStage = nullptr;
    HqLayout = nullptr;
  }
  Tgk_Role role;
  Tgk_ManManager roster;
  Tgk_SceneCtrl control;
  Tgk_StageCtrl stage;
  TTev_KDraw layout;
};

void BM_HqFrame1400(benchmark::State& state) {
  if (FramePic == nullptr) CreateFramePictures();
  HqWorld world;
  world.stage.DispatchMessage(180, FullLayout());
  if (world.layout.StandLayer.size() < static_cast<size_t>(kObjects)) state.SkipWithError("layout not placed");
  std::vector<int32_t> listed;
  int32_t frame = 0;
  for (auto _ : state) {
    // The view wanders over the hall.
    const int32_t vx = (frame % 40) * 48, vy = (frame / 40 % 20) * 32;
    ++frame;
    listed.clear();
    world.layout.DrawScene(vx, vy, listed);
    for (int32_t e : listed) world.layout.DrawPlacedObject(vx, vy, e, 0, 0);
    benchmark::DoNotOptimize(FramePic->Pixels[0]);
  }
  state.counters["entries"] = static_cast<double>(world.layout.StandLayer.size());
  SetHqBudgetShare(state);
}

void BM_HqBuilderGrid(benchmark::State& state) {
  if (FramePic == nullptr) CreateFramePictures();
  HqWorld world;
  world.stage.DispatchMessage(180, FullLayout());
  world.control.SceneKind = 7;
  world.layout.ShowGrid = 1;
  world.layout.RebuildEditBlockMap();
  for (auto _ : state) {
    world.layout.DrawEditScene(0, 0);
    benchmark::DoNotOptimize(FramePic->Pixels[0]);
  }
  SetHqBudgetShare(state);
}

}  // namespace

BENCHMARK(BM_HqFrame1400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HqBuilderGrid)->Unit(benchmark::kMicrosecond);
