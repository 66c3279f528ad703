// The hosted action games' frames with the demo's pictures and the bitmap
// font: the light-hitting game while points light and hits flash, and the
// bee-catching game with five bees in flight, each update and draw into the
// frame picture as a share of the 20 ms frame ("of_20ms_budget").
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "bench_font.h"
#include "game_data.h"
#include "demo_games.h"
#include "games/cbee.h"
#include "games/hitlight.h"
#include "platform/clock.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "text/gk_tpu_chin.h"

namespace {

// Runs body with the demo's game pictures under DataDir and the frame
// pictures and the font made.
void WithGameData(benchmark::State& state, const std::function<void()>& body) {
  bench::WithGameDataFolder(
      state, [](const std::filesystem::path& dir) {
        databuilder::WriteDemoGames(dir);
      },
      body);
}

void BM_LightHittingFrame(benchmark::State& state) {
  WithGameData(state, [&state] {
    THitLight game(0, 0);
    // Five points lit and two hit, as in the middle of a stage.
    game.ShownCount = 5;
    game.Length = 11;
    game.Hits = {game.Sequence[0], game.Sequence[1]};
    for (auto _ : state) {
      FrameNow += 20;
      game.ShowTimer = FrameNow;  // the show stays where it is
      game.StageTimer = FrameNow;
      game.Update(0, 0);
      game.Draw(*FramePic);
      benchmark::DoNotOptimize(FramePic->Pixels);
    }
  });
}
BENCHMARK(BM_LightHittingFrame)->Unit(benchmark::kMicrosecond);

void BM_BeeCatchingFrame(benchmark::State& state) {
  FakeClock clock(0);
  ScopedClock use(clock);
  WithGameData(state, [&] {
    CBee game;
    for (auto& b : game.Bees) {
      b.State = 1;
      b.X = 300;
      b.Y = 300;
      b.TargetX = 200;
      b.TargetY = 400;
    }
    for (auto _ : state) {
      clock.Advance(20);
      game.Seconds = 60;  // the game never ends here
      game.Update(0, 0);
      game.Draw(*FramePic);
      benchmark::DoNotOptimize(FramePic->Pixels);
    }
  });
}
BENCHMARK(BM_BeeCatchingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
