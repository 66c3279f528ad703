// The waterfall fishing and the fire-toad hunt, each a whole frame (their
// logic and drawing run in the draw pass) with the demo's pictures and the
// bitmap font, as a share of the 20 ms frame ("of_20ms_budget"): the fish
// game with ten fish swimming and the gauge charging, the toad game with the
// figure walking and both bats in flight.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "bench_font.h"
#include "game_data.h"
#include "demo_catch_games.h"
#include "games/vrn_catchfishhandle.h"
#include "games/vrn_firetoadhandle.h"
#include "platform/clock.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "text/gk_tpu_chin.h"

namespace {

void WithCatchGameData(benchmark::State& state, const std::function<void()>& body) {
  bench::WithGameDataFolder(
      state, [](const std::filesystem::path& dir) {
        databuilder::WriteDemoCatchGames(dir, "");
      },
      body);
}

void BM_FishCatchingFrame(benchmark::State& state) {
  FakeClock clock(0);
  ScopedClock use(clock);
  WithCatchGameData(state, [&] {
    VRN_CatchFishHandle game;
    for (int32_t i = 0; i < 10; ++i) {
      VRN_CatchFishHandle::FishSprite f;
      f.X = 100 + 50 * i;
      f.Y = 340 + 10 * i;
      f.Direction = i % 4;
      f.Interval = 60;
      f.Alive = true;
      (i % 2 == 0 ? game.NearFish : game.NearFish2).push_back(f);
    }
    game.Charging = true;
    for (auto _ : state) {
      // The minute never runs out; the gauge charges again.
      clock.Advance(20);
      FrameNow += 20;
      game.StartTime = static_cast<uint32_t>(clock.MonotonicMs());
      if (game.Gauge >= 22) game.Gauge = 0;
      game.Draw(*FramePic);
      benchmark::DoNotOptimize(FramePic->Pixels);
    }
  });
}
BENCHMARK(BM_FishCatchingFrame)->Unit(benchmark::kMicrosecond);

void BM_FireToadFrame(benchmark::State& state) {
  FakeClock clock(0);
  ScopedClock use(clock);
  WithCatchGameData(state, [&] {
    VRN_FireToadHandle game;
    game.State = VRN_FireToadHandle::Moving;
    for (auto _ : state) {
      clock.Advance(20);
      FrameNow += 20;
      // The figure walks on the path at the start and never burns.
      game.FigureX = 145;
      game.FigureY = 440;
      game.HazardCount = 0;
      game.Start = static_cast<uint32_t>(clock.MonotonicMs());
      for (auto& b : game.Bats) b.Y = 30;
      game.Draw(*FramePic);
      benchmark::DoNotOptimize(FramePic->Pixels);
    }
  });
}
BENCHMARK(BM_FireToadFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
