// 2800 characters walking on a ground map, every one stepped once by the
// roster's per-frame update (walk, walk-grid test, followers, bubbles).
// "of_20ms_budget" is one update as a fraction of the 20 ms frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "chars/gk_man.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "ground_map.h"
#include "res/frame_now.h"
#include "world/gk_scenectrl.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_mapctrl.h"

static void BM_Step2800WalkingCharacters(benchmark::State& state) {
  Tgk_PlayerManager players;
  Tgk_ManManager roster;
  Tgk_SceneCtrl scene;
  TTev_Draw ground;
  Tgk_MapCtrl view;
  PlayerRoster = &players;
  MapCharacters = &roster;
  GameScene = &scene;
  GroundMap = &ground;
  MapView = &view;
  scene.SceneKind = 0;
  // Open ground of 4800 x 4800 pixels.
  const std::vector<uint8_t> map = databuilder::GroundMapBytes(databuilder::GroundMapSpec(100, 100));
  if (!ground.ReadMapBytes(map.data(), map.size())) state.SkipWithError("no ground map");
  const uint32_t savedNow = FrameNow;
  FrameNow = 1000;
  uint32_t seed = 12345;
  auto next = [&seed](int32_t range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(range));
  };
  for (int32_t id = 1; id <= Tgk_ManManager::Capacity; ++id) {
    Tgk_Man& m = *roster.GetByIndex(roster.AddMan(id));
    m.PlaceAt(next(4000), next(4000), 4);
    m.SetSpeed(static_cast<uint8_t>(10 + next(20)));
    if (id % 4 == 0) m.AttachCart(1);
    m.WalkTo(next(4000) & ~1, next(4000) & ~1);
  }
  for (auto _ : state) {
    FrameNow += 20;
    roster.Update();
    // Keep everyone walking: a character that arrived sets off again.
    state.PauseTiming();
    for (int i = 0; i < roster.Count(); ++i)
      if (Tgk_Man* m = roster.GetByIndex(i); m != nullptr && m->Action == 0) m->WalkTo(next(4000) & ~1, next(4000) & ~1);
    state.ResumeTiming();
  }
  state.counters["of_20ms_budget"] =
      benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  FrameNow = savedNow;
  MapView = nullptr;
  GroundMap = nullptr;
  GameScene = nullptr;
  MapCharacters = nullptr;
  PlayerRoster = nullptr;
}
BENCHMARK(BM_Step2800WalkingCharacters)->Unit(benchmark::kMicrosecond);
