// The carriage and ferry lines: a ground map with 100 vehicles under way,
// each moved, put on the draw list, drawn as its sprite and labelled, then
// the inside view of a full carriage (its scene and 20 passengers at their
// seats), as a share of the 20 ms frame ("of_20ms_budget").
#include <benchmark/benchmark.h>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "demo_cart_lines.h"
#include "demo_world.h"
#include "features/ships/cart_line_data.h"
#include "features/ships/mir_cartmanager.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/vrn_scenehandle.h"

namespace {

struct LineWorld {
  LineWorld() {
    role.Id = 7;
    roster.AddMan(7);
    control.SceneKind = 0;
    control.MapNumber = 1000;
    OwnRole = &role;
    MapCharacters = &roster;
    GameScene = &control;
    MapView = &view;
    SceneMap = &scene;
    CartLineData = CartLineTables{};
    lines = std::make_unique<TMir_CartManager>();
    CartLines = lines.get();
  }
  ~LineWorld() {
    CartLines = nullptr;
    lines.reset();
    CartLineData = CartLineTables{};
    OwnRole = nullptr;
    MapCharacters = nullptr;
    GameScene = nullptr;
    MapView = nullptr;
    SceneMap = nullptr;
  }
  Tgk_Role role;
  Tgk_ManManager roster;
  Tgk_SceneCtrl control;
  Tgk_MapCtrl view;
  VRN_SceneHandle scene;
  std::unique_ptr<TMir_CartManager> lines;
};

void BM_HundredVehiclesAndAFullInside(benchmark::State& state) {
  bench::DemoDataFolder folder("cart_lines");
  bench::DemoSpriteEngine sprites;
  LineWorld world;
  Surface back(800, 600);
  FrameNow = 1000;
  // 100 runs of the two lines, all on their way along the demo paths; the
  // own character rides the first with 19 others.
  for (int32_t i = 0; i < 100; ++i) {
    const int32_t id = (i % 2 == 0 ? 100 : 500) + 1 + i / 2;
    world.lines->AddVehicle(id);
    TMir_Cart& v = *world.lines->Vehicles.back();
    const CartPoint start = (i % 2 == 0 ? databuilder::DemoCarriagePath() : databuilder::DemoFerryPath()).front();
    v.X = v.StartX = v.TargetX = start.X + (i % 10) * 20;
    v.Y = v.StartY = v.TargetY = start.Y + (i / 10) * 10;
    v.FromNode = 1;
    v.ToNode = 2;
    v.Moving = 1;
    v.AtStation = 0;
  }
  TMir_Cart& own = *world.lines->Vehicles.front();
  for (int32_t s = 0; s < 20; ++s) {
    own.Seats[static_cast<size_t>(s)] = 7 + s;
    if (s > 0) world.roster.AddMan(7 + s);
  }
  world.role.VehicleId = own.Id;
  world.scene.LoadScene("0007");
  if (world.scene.SceneName != "7") state.SkipWithError("no carriage inside");
  world.view.SetMapSize(2880, 1920);
  for (auto _ : state) {
    FrameNow += 20;
    world.lines->UpdateAll();
    // Outside: every vehicle onto the list, drawn and labelled.
    world.view.ClearDrawList();
    world.lines->AddToDrawList(0, 300);
    for (const auto& v : world.lines->Vehicles) {
      v->Draw(0, 300);
      v->DrawLabel(back, 0, 300);
    }
    // Inside: the scene and the passengers at their seats.
    world.lines->InsideView = 1;
    world.lines->SeatPassengersInside();
    world.view.ClearDrawList();
    world.view.DrawVehicleScene(0, 0);
    world.lines->InsideView = 0;
    benchmark::DoNotOptimize(back.Row(0));
  }
  state.counters["vehicles"] = static_cast<double>(world.lines->Vehicles.size());
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HundredVehiclesAndAFullInside)->Unit(benchmark::kMicrosecond);

}  // namespace
