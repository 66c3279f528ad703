// The scene map's frame as a share of the 20 ms frame ("of_20ms_budget"):
// the demo's scene 1305 with every layer filled to 200 elements across the
// view (its pillars, trees, lamps, signs, roofs and glows), the background
// drawn, the layer-3 elements near the view sorted into the draw list with
// 100 more entries standing for characters, the list drawn and the upper
// layers over it. Also the load of that scene map as a scene change does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "scene_map.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"

namespace {

void SetSceneBudgetShare(benchmark::State& state) {
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The demo's scene files in a temporary data folder while alive.
class DemoSceneFolder {
 public:
  DemoSceneFolder() : saved_(DataDir) {
    char pattern[] = "/tmp/qzbench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    dir_ = pattern;
    databuilder::WriteDemoSceneMap(dir_, "");
    DataDir = dir_.string() + "/";
  }
  ~DemoSceneFolder() {
    DataDir = saved_;
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  DemoSceneFolder(const DemoSceneFolder&) = delete;
  DemoSceneFolder& operator=(const DemoSceneFolder&) = delete;
  bool Made() const { return !dir_.empty(); }

 private:
  std::string saved_;
  std::filesystem::path dir_;
};

// Fills every layer to 200 elements with the demo's pictures spread over
// the view.
void FillLayers(VRN_SceneHandle& scene) {
  const databuilder::SceneMapSpec demo = databuilder::DemoSceneMap();
  std::vector<databuilder::SceneElementSpec> kinds;
  for (const auto& layer : demo.Layers)
    for (const auto& e : layer)
      if (e.Name != "130501") kinds.push_back(e);
  for (int32_t layer = 2; layer <= 5; ++layer) {
    for (int32_t i = 0; i < VRN_SceneHandle::LayerSlots; ++i) {
      const auto& k = kinds[static_cast<size_t>(i + layer) % kinds.size()];
      TElmHandle& e = scene.Element(layer, i);
      e.Name = k.Name;
      e.FrameWidth = k.FrameWidth;
      e.FrameHeight = k.FrameHeight;
      e.Interval = k.Interval;
      e.AnimationMode = k.AnimationMode;
      e.FrameCount = k.FrameCount;
      e.X = static_cast<uint16_t>((i * 37) % 800);
      e.Y = static_cast<uint16_t>((i * 53) % 600);
      e.BaseRow = static_cast<int16_t>((e.Y + k.FrameHeight) / 20);
      e.LoadPicture(e.Name);
    }
    scene.LayerCounts[static_cast<size_t>(layer - 2)] = VRN_SceneHandle::LayerSlots;
  }
}

void BM_SceneFrame1305(benchmark::State& state) {
  DemoSceneFolder folder;
  if (!folder.Made()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  if (FramePic == nullptr) CreateFramePictures();
  Tgk_SceneCtrl control;
  control.SceneKind = 1;
  GameScene = &control;
  VRN_SceneHandle scene;
  SceneMap = &scene;
  Tgk_MapCtrl view;
  scene.LoadScene("1305");
  if (scene.SceneName != "1305") state.SkipWithError("no scene 1305");
  FillLayers(scene);
  int standIns[100];
  int64_t entries = 0;
  for (auto _ : state) {
    view.ClearDrawList();
    view.CollectFrame();
    for (int32_t i = 0; i < 100; ++i)
      view.AddToDrawList(&standIns[i], Tgk_MapCtrl::DrawNpc, 0, (i * 97) % 800, (i * 61) % 600);
    entries = view.DrawCount;
    view.DrawCollected();
    benchmark::DoNotOptimize(FramePic->Pixels[0]);
  }
  state.counters["entries"] = static_cast<double>(entries);
  SetSceneBudgetShare(state);
  SceneMap = nullptr;
  GameScene = nullptr;
}

void BM_SceneLoad1305(benchmark::State& state) {
  DemoSceneFolder folder;
  if (!folder.Made()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  VRN_SceneHandle scene;
  for (auto _ : state) {
    scene.SceneName.clear();
    scene.LoadScene("1305");
  }
  SetSceneBudgetShare(state);
}

}  // namespace

BENCHMARK(BM_SceneFrame1305)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneLoad1305)->Unit(benchmark::kMicrosecond);
