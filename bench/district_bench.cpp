// The housing district as a share of the 20 ms frame ("of_20ms_budget"):
// the demo's district map 21000 with all 23 plots built (building, closed
// door and signboard each) and two portable stalls (carpet and sign)
// in view, drawn as the scene's frame draws it; and the
// handling of the district's house list with two stall signs (188/16 and
// two 189/46), as a scene change onto the district brings them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_font.h"
#include "stage_messages.h"
#include "chars/gk_manmanager.h"
#include "features/housing/houses/house_plot_table.h"
#include "platform/surface.h"
#include "text/gk_tpu_chin.h"
#include "chars/gk_role.h"
#include "demo_district.h"
#include "demo_stall_pictures.h"
#include "features/housing/mir_itemnpcmanager.h"
#include "features/housing/qel_homehandle.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "scene_map.h"
#include "stage/gk_stagectrl.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"

namespace {

using bench_messages::B;
using bench_messages::Le;

void SetDistrictBudgetShare(benchmark::State& state) {
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

class DistrictFolder {
 public:
  DistrictFolder() : saved_(DataDir) {
    char pattern[] = "/tmp/qzbench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    dir_ = pattern;
    databuilder::WriteDemoSceneMap(dir_, "");
    databuilder::WriteDemoStallPictures(dir_, "");
    DataDir = dir_.string() + "/";
  }
  ~DistrictFolder() {
    DataDir = saved_;
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  DistrictFolder(const DistrictFolder&) = delete;
  DistrictFolder& operator=(const DistrictFolder&) = delete;
  bool Made() const { return !dir_.empty(); }

 private:
  std::string saved_;
  std::filesystem::path dir_;
};

// 188/16 with the 23 plots built: style 1, the door closed, signboard 2.
std::string FullDistrict() {
  std::string p = Le(databuilder::kDemoDistrictMap, 2);
  for (int plot = 1; plot <= 23; ++plot) {
    std::string name(17, '\0');
    name[0] = 4;
    name.replace(1, 4, "house");
    p += Le(5000 + static_cast<uint32_t>(plot), 4) + Le(0, 4) + B(plot) + B(1) + B(2) + B(1) + B(2) + name;
  }
  return p;
}

std::string StallSign(int32_t id, uint16_t x) {
  return Le(static_cast<uint32_t>(id), 4) + Le(500, 4) + Le(x, 4) + B(1) + B(1) + B(2) + B(0) + Le(2101, 2) + B(0) +
         Le(2102, 2) + B(1) + B(8) + "goodsale" + B(5) + "stall";
}

struct DistrictWorld {
  DistrictWorld() {
    role.Id = 7;
    roster.AddMan(7);
    control.SceneKind = 1;
    control.MapNumber = databuilder::kDemoDistrictMap;
    OwnRole = &role;
    MapCharacters = &roster;
    GameScene = &control;
    GameStage = &stage;
    HouseState = &houses;
    SceneMap = &scene;
  }
  ~DistrictWorld() {
    TMir_ItemNpcManager::FreeManager();
    OwnRole = nullptr;
    MapCharacters = nullptr;
    GameScene = nullptr;
    GameStage = nullptr;
    HouseState = nullptr;
    SceneMap = nullptr;
  }
  Tgk_Role role;
  Tgk_ManManager roster;
  Tgk_SceneCtrl control;
  Tgk_StageCtrl stage;
  Tqel_homeHandle houses;
  VRN_SceneHandle scene;
};

void BM_DistrictFrame(benchmark::State& state) {
  DistrictFolder folder;
  if (!folder.Made()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  if (FramePic == nullptr) CreateFramePictures();
  DistrictWorld world;
  Tgk_MapCtrl view;
  world.scene.LoadScene(std::to_string(databuilder::kDemoDistrictMap));
  if (world.scene.SceneName != std::to_string(databuilder::kDemoDistrictMap)) state.SkipWithError("no district map");
  world.stage.DispatchMessage(188, B(16) + FullDistrict());
  world.stage.DispatchMessage(189, B(46) + StallSign(2001, 300) + StallSign(2002, 700));
  if (WorldObjectList == nullptr || WorldObjectList->StallSign == nullptr) state.SkipWithError("no stall pictures");
  for (auto _ : state) {
    view.ClearDrawList();
    view.CollectFrame();
    view.DrawCollected();
    benchmark::DoNotOptimize(FramePic->Pixels[0]);
  }
  state.counters["entries"] = static_cast<double>(view.DrawCount);
  SetDistrictBudgetShare(state);
}

void BM_DistrictHousesAndStallSigns(benchmark::State& state) {
  DistrictWorld world;
  const std::string houses = B(16) + FullDistrict();
  const std::string signs = B(46) + StallSign(2001, 300) + StallSign(2002, 700);
  for (auto _ : state) {
    world.stage.DispatchMessage(188, houses);
    world.stage.DispatchMessage(189, signs);
    benchmark::DoNotOptimize(world.stage.SceneElementStates.data());
  }
  SetDistrictBudgetShare(state);
}

// The housing map's text pass: 23 houses (every fourth plot sold and empty,
// the others with a sign name of four characters) and the hovered door's
// label, drawn over an 800 x 600 back surface as the scene's top pass draws
// them each frame.
void BM_DistrictHouseTexts(benchmark::State& state) {
  bench::LoadBenchFont();
  CreateGameFont(2);
  Tqel_homeHandle::SetPlotAddressTable(GameHousePlotRows());
  Tqel_homeHandle houses;
  for (uint8_t plot = 1; plot <= 23; ++plot) {
    Rqel_EmptySpace h;
    h.Map = databuilder::kDemoDistrictMap;
    h.PlotNo = plot;
    h.Kind = plot % 4 == 0 ? 0 : 1;
    h.OwnerId = 5000 + plot;
    h.SignName = h.Kind != 0 ? "铁匠铺子" : "";
    const uint16_t floor1 = Tqel_homeHandle::HouseMapOfPlot(h.Map, plot);
    h.HouseMaps = {floor1, static_cast<uint16_t>(floor1 + 1)};
    houses.Houses.push_back(h);
  }
  houses.PlaceLabels();
  houses.PlaceSigns();
  Surface back(800, 600);
  // A camera over the middle of the map: a part of the texts is outside it.
  const int32_t cx = 1200, cy = 600;
  for (auto _ : state) {
    houses.DoorHovered = true;
    houses.HoveredHouseMap = 23003;
    houses.DrawSoldPlots(back, cx, cy);
    houses.DrawSigns(back, cx, cy);
    houses.DrawHoveredHouseLabel(back, cx, cy);
    benchmark::DoNotOptimize(back.Row(0)[0]);
  }
  state.counters["houses"] = 23;
  SetDistrictBudgetShare(state);
  FreeGameFont();
}

}  // namespace

BENCHMARK(BM_DistrictHouseTexts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DistrictFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DistrictHousesAndStallSigns)->Unit(benchmark::kMicrosecond);
