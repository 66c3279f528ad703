// The chess table's and the river crossing's frames with the demo's
// pictures, as a share of the 20 ms frame ("of_20ms_budget"): the chess
// board with all 32 pieces, a piece dragged under the mouse, both clocks
// and the status; the river with the raft sailing to and fro with the
// master and the mistress aboard.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game_data.h"
#include "demo_table_games.h"
#include "games/qel_chessman.h"
#include "games/qel_passriver.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "text/gk_tpu_chin.h"

namespace {

// Runs the frame with the demo's table-game pictures in a data folder of
// its own.
void WithTableGamePictures(benchmark::State& state, const std::function<void(benchmark::State&)>& run) {
  bench::WithGameDataFolder(
      state,
      [](const std::filesystem::path& dir) {
        databuilder::WriteDemoTableGames(dir, "");
      },
      [&] { run(state); });
}

void BM_ChessTableFrame(benchmark::State& state) {
  WithTableGamePictures(state, [](benchmark::State& s) {
    Tqel_ChessMan game;
    game.Minutes = 10;
    game.NewGame(0, 5000, 3000);
    game.OwnTurn = true;
    const Rect& hit = game.PieceList[11].HitArea;
    game.MouseDown(0, hit.left + 10, hit.top + 10);
    game.MouseMove(420, 300);
    for (auto _ : s) {
      FrameNow += 20;
      game.OwnClockStart = FrameNow;  // the clock never runs out here
      game.Draw(*FramePic);
      benchmark::DoNotOptimize(FramePic->Pixels);
    }
  });
}
BENCHMARK(BM_ChessTableFrame)->Unit(benchmark::kMicrosecond);

void BM_RiverFrame(benchmark::State& state) {
  WithTableGamePictures(state, [](benchmark::State& s) {
    Tqel_PassRiver game;
    game.Draw(*FramePic);
    game.Started = true;
    const auto click = [&game](int32_t person) {
      const Rect& r = game.People[static_cast<size_t>(person)].HitArea;
      game.MouseDown(0, r.left + 1, r.top + 1);
    };
    click(Tqel_PassRiver::Master);
    click(Tqel_PassRiver::Mistress);
    for (auto _ : s) {
      FrameNow += 20;
      game.Start = FrameNow;  // the clock never runs out here
      if (!game.Sailing) game.MouseDown(0, 450, 450);
      game.Draw(*FramePic);
      benchmark::DoNotOptimize(FramePic->Pixels);
    }
  });
}
BENCHMARK(BM_RiverFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
