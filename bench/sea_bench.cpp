// A sea frame: 100 player ships and 50 NPC ships sailing, 200 shots in
// flight and 100 burning effects, updated, listed for drawing and their
// effects blended into the frame picture, as a share of the 20 ms frame
// ("of_20ms_budget"). The effects carry frame strips of their real sizes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "features/ships/mir_boatmanager.h"
#include "res/frame_now.h"
#include "res/gk_memsur.h"
#include "world/gk_scenectrl.h"
#include "world/map/gk_mapctrl.h"

namespace {

std::unique_ptr<Tgk_Mem8bit> Strip(int32_t w, int32_t h) {
  auto pic = std::make_unique<Tgk_Mem8bit>();
  pic->Width = w;
  pic->Height = h;
  pic->AllocPixels();
  for (int32_t i = 0; i < w * h; ++i) pic->Pixels[i] = static_cast<uint16_t>((i * 2654435761u) >> 16);
  pic->SetTransparent(1);
  return pic;
}

std::string Npc(int32_t id, int32_t x, int32_t y) {
  std::string r;
  for (int i = 0; i < 4; ++i) r += static_cast<char>((static_cast<uint32_t>(id) >> (8 * i)) & 0xFF);
  for (int32_t v : {500, x, y}) r += std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  return r + std::string(4, '\0');
}

void BM_SeaFrame(benchmark::State& state) {
  CreateFramePictures();
  Tgk_SceneCtrl scene;
  Tgk_MapCtrl view;
  GameScene = &scene;
  MapView = &view;
  scene.MapNumber = 9802;
  scene.SceneKind = 0;
  view.OriginX = 4000;
  view.OriginY = 4000;
  FrameNow = 1000;
  SeaShips = new TMir_BoatManager();
  for (int32_t i = 0; i < 100; ++i) {
    const int32_t slot = SeaShips->AddShip(1000 + i, static_cast<uint8_t>(1 + i % 6), "ship", 3800 + (i % 10) * 110,
                                           3900 + (i / 10) * 70, 100, 100);
    TMir_Boat& s = *SeaShips->ShipAt(slot);
    s.State = TMir_Boat::Moving;
    s.VelX = 20 - i % 40;
    s.VelY = i % 30 - 15;
    s.DestX = s.DestY = 1;
  }
  for (int32_t i = 0; i < 50; ++i) SeaShips->AddNpcShipAt(Npc(100000001 + 10 * i, 3900 + i * 20, 4300 + (i % 5) * 40));
  for (int32_t i = 0; i < 200; ++i)
    SeaShips->AddShot(static_cast<uint32_t>(i), static_cast<uint8_t>(1 + i % 6), 15 + i % 30, 4000 + i * 3, 4200,
                      4600 - i * 2, 4500 + i, 0, 0, 1 + i % 3);
  for (int32_t i = 0; i < 100; ++i) {
    static constexpr uint8_t kKinds[8] = {1, 2, 3, 4, 5, 6, 9, 10};  // 7 and 8 end in splashes
    const int32_t slot = SeaShips->AddFire(static_cast<uint32_t>(i), kKinds[i % 8], 0,
                                           4000 + (i % 10) * 70, 4000 + (i / 10) * 50);
    TMir_AmmuFire& f = *SeaShips->Fires[static_cast<size_t>(slot)];
    f.Strip = Strip(f.FrameWidth, f.FrameHeight * (f.LastFrame + 1));
  }
  for (auto _ : state) {
    FrameNow += 20;
    // Keep the shots in the air: each is 300 ms into its flight.
    for (auto& shot : SeaShips->Shots)
      if (shot) shot->StartTick = FrameNow - 300;
    SeaShips->Update();
    view.ClearDrawList();
    SeaShips->RegisterForDrawing(view.OriginX, view.OriginY);
    SeaShips->DrawEffects(view.OriginX, view.OriginY);
    // Keep the table full: finished effects start over.
    for (auto& f : SeaShips->Fires)
      if (f) f->Frame = static_cast<uint8_t>(f->Frame % (f->LastFrame + 1)), f->Finished = 0;
    benchmark::DoNotOptimize(FramePic->Pixels);
  }
  state.counters["listed"] = static_cast<double>(view.DrawCount);
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  delete SeaShips;
  SeaShips = nullptr;
  MapView = nullptr;
  GameScene = nullptr;
  FreeFramePictures();
}
BENCHMARK(BM_SeaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
