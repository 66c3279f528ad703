// The home as a share of the 20 ms frame ("of_20ms_budget"): a home map
// (23001) whose layout holds 120 placed objects, with the own character
// walking to and fro and its pet following; each frame steps the
// characters, collects and draws the view. And the layout answer (187/3)
// with 120 objects, as entering such a home brings it; 300 characters stand
// in the room. And the editor's frame with the blocked-cell grid shown.
#include <benchmark/benchmark.h>

#include <string>

#include "chars/gk_man.h"
#include "stage_messages.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "chars/vy_pet.h"
#include "features/dov_kdraw.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "stage/gk_stagectrl.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "building_files.h"

namespace {

using bench_messages::B;

constexpr uint16_t kHomeMap = 23001;
constexpr int32_t kHomeObjects = 120;

void SetHomeBudgetShare(benchmark::State& state) {
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}


// 187/3: kind 1, no loan, 120 pieces of templates 1..24 on a 12 x 10 field.
std::string HomeFullLayout() {
  std::string p = B(3) + B(1) + B(0);
  for (int32_t i = 0; i < kHomeObjects; ++i) p += B(1 + i % 24) + B(2 + (i % 12) * 2) + B(2 + (i / 12) * 2);
  return p;
}

struct HomeWorld {
  HomeWorld() {
    role.Id = 7;
    roster.AddMan(7);
    own = &roster.OwnCharacter();
    own->MapNumber = kHomeMap;
    own->X = 400;
    own->Y = 300;
    own->ShowPet(52001, "小白");
    // 299 visitors standing about the room.
    for (int32_t i = 1; i < 300; ++i) {
      Tgk_Man* m = roster.GetByIndex(roster.AddMan(1000 + i));
      if (m == nullptr) continue;
      m->MapNumber = kHomeMap;
      m->X = 100 + (i % 20) * 40;
      m->Y = 100 + (i / 20) * 30;
    }
    control.SceneKind = 8;
    control.MapNumber = kHomeMap;
    databuilder::LoadHomeTemplates(layout.Templates);
    OwnRole = &role;
    MapCharacters = &roster;
    GameScene = &control;
    GameStage = &stage;
    HomeLayout = &layout;
    MapView = &view;
  }
  ~HomeWorld() {
    OwnRole = nullptr;
    MapCharacters = nullptr;
    GameScene = nullptr;
    GameStage = nullptr;
    HomeLayout = nullptr;
    MapView = nullptr;
  }
  Tgk_Role role;
  Tgk_ManManager roster;
  Tgk_Man* own = nullptr;
  Tgk_SceneCtrl control;
  Tgk_StageCtrl stage;
  TDOV_KDraw layout;
  Tgk_MapCtrl view;
};

void BM_HomeFrameWithFollowingPet(benchmark::State& state) {
  if (FramePic == nullptr) CreateFramePictures();
  HomeWorld world;
  world.stage.DispatchMessage(187, HomeFullLayout());
  if (HomeObjects == nullptr || HomeObjects->Slot(kHomeMap).Count != kHomeObjects) state.SkipWithError("layout not placed");
  uint32_t now = 1000000;
  int32_t frame = 0;
  for (auto _ : state) {
    FrameNow = now += 20;
    // A new walk every second, back and forth across the room.
    if (frame++ % 50 == 0) world.own->WalkTo((frame / 50) % 2 == 0 ? 300 : 500, 300);
    world.roster.Update();
    world.view.ClearDrawList();
    world.view.CollectFrame();
    world.view.DrawCollected();
    benchmark::DoNotOptimize(FramePic->Pixels[0]);
  }
  state.counters["entries"] = static_cast<double>(world.view.DrawCount);
  SetHomeBudgetShare(state);
}

void BM_HomeLayout120(benchmark::State& state) {
  HomeWorld world;
  const std::string layout = HomeFullLayout();
  for (auto _ : state) {
    world.stage.DispatchMessage(187, layout);
    benchmark::DoNotOptimize(HomeObjects->Slot(kHomeMap).Objects.data());
  }
  SetHomeBudgetShare(state);
}

}  // namespace

// The editor with the blocked-cell grid shown: 401 x 401 cells tested, the
// 120 pieces in their layers.
void BM_HomeEditorGrid(benchmark::State& state) {
  if (FramePic == nullptr) CreateFramePictures();
  HomeWorld world;
  world.stage.DispatchMessage(187, HomeFullLayout());
  world.control.SceneKind = 9;
  world.layout.ShowGrid = 1;
  world.layout.RebuildEditBlockMap();
  for (auto _ : state) {
    world.layout.DrawEditScene(0, 0);
    benchmark::DoNotOptimize(FramePic->Pixels[0]);
  }
  SetHomeBudgetShare(state);
}

BENCHMARK(BM_HomeFrameWithFollowingPet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeLayout120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeEditorGrid)->Unit(benchmark::kMicrosecond);
