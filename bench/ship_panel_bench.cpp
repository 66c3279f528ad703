// The ship panel of a captain at a cannon while it loads: a tiger-class
// ship with three masts, three cannons and a repair room, the sails set in
// a side wind, the power bar, the durability bar and the loading bar drawn
// every frame, as a share of the 20 ms frame ("of_20ms_budget").
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "features/ships/mir_ctrlboat.h"
#include "platform/surface.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "world/gk_scenectrl.h"

namespace {

void BM_ShipPanelWithLoadingBar(benchmark::State& state) {
  CreateFramePictures();
  Tgk_SceneCtrl scene;
  GameScene = &scene;
  scene.MapNumber = 9801;
  scene.SceneKind = 0;
  FrameNow = 1000;
  Surface target(800, 600);
  auto* panel = new TMir_CtrlBoat();
  ShipPanel = panel;
  panel->ShipKind = 4;
  // Slot, part code, durability: masts in slots 4..6, cannons, a repair room.
  std::string parts;
  for (const auto& p : {std::array<uint8_t, 3>{4, 11, 80}, {5, 11, 80}, {6, 11, 80}, {1, 21, 60}, {2, 22, 60},
                        {3, 23, 60}, {7, 51, 40}})
    parts += std::string{static_cast<char>(p[0]), static_cast<char>(p[1]), static_cast<char>(p[2])};
  panel->LoadShipParts(parts);
  panel->SailsFurled = 0;
  panel->HandleShipEvent(std::string{61, 90, 0});
  panel->Supplies = {0, 200, 60, 30, 20, 0, 0, 0, 0};
  panel->ApplySupplies();
  panel->OwnAtCannon = 1;
  panel->OwnCannonCode = 10;
  for (auto _ : state) {
    FrameNow += 20;
    // Keep a bar loading: a finished one starts over.
    if (panel->LoadBar == nullptr || FrameNow % 3000 < 20) panel->HandleShipEvent(std::string{50, 1, 3});
    panel->Paint(target);
    benchmark::DoNotOptimize(target.Row(0));
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  delete panel;
  ShipPanel = nullptr;
  GameScene = nullptr;
  FreeFramePictures();
}
BENCHMARK(BM_ShipPanelWithLoadingBar)->Unit(benchmark::kMicrosecond);

}  // namespace
