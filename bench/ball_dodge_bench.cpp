// The falling-ball and dodge games' frames with the demo's pictures and the
// bitmap font, each update and draw into the frame picture as a share of
// the 20 ms frame ("of_20ms_budget"): the ball game with both boards half
// full and the computer playing, the dodge game with seven attackers
// running and their arrows in flight.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "bench_font.h"
#include "game_data.h"
#include "demo_action_games.h"
#include "demo_games.h"
#include "games/enemyfight.h"
#include "games/vy_magicball.h"
#include "platform/random.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "text/gk_tpu_chin.h"

namespace {

void WithActionGameData(benchmark::State& state, const std::function<void()>& body) {
  bench::WithGameDataFolder(
      state, [](const std::filesystem::path& dir) {
        databuilder::WriteDemoGames(dir);
        databuilder::WriteDemoActionGames(dir, "");
      },
      body);
}

void BM_FallingBallFrame(benchmark::State& state) {
  WithActionGameData(state, [&state] {
    RandSeed = 31;
    Tvy_MagicBall game(0);
    game.Running = true;
    // The lower half of both boards filled with mixed colours, no group of
    // four, so the boards stay as they are.
    auto fill = [&game] {
      for (auto& board : game.Boards)
        for (int32_t r = 8; r < Tvy_MagicBall::Rows; ++r)
          for (int32_t c = 0; c < Tvy_MagicBall::Columns; ++c) {
            Tvy_Ball& cell = board.Cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
            cell.Colour = static_cast<uint8_t>(1 + (r * 3 + c * 2) % 7);
            cell.Occupied = cell.Visible = true;
            cell.State = (r + c) % 5 == 0 ? 3 : 1;
          }
    };
    fill();
    for (auto& board : game.Boards)
      for (size_t i = 0; i < 6; ++i) {
        board.Bursts[i].Occupied = board.Bursts[i].Visible = true;
        board.Bursts[i].X = board.Offset + 75 + 25 * static_cast<int32_t>(i);
        board.Bursts[i].Y = 200;
        board.BurstCount = 6;
      }
    int32_t frames = 0;
    for (auto _ : state) {
      FrameNow += 20;
      if (++frames % 100 == 0) {
        game.Phase = 4;
        game.Start = FrameNow;
        fill();
        for (auto& board : game.Boards) {
          board.DropOffset = 0;
          board.State = 1;
          for (auto& cell : board.Cells[0]) cell.Occupied = cell.Visible = false;
        }
      }
      game.EndCounter = 0;
      game.Update(0, 0);
      game.Draw(*FramePic);
      benchmark::DoNotOptimize(FramePic->Pixels);
    }
  });
}
BENCHMARK(BM_FallingBallFrame)->Unit(benchmark::kMicrosecond);

void BM_DodgeFrame(benchmark::State& state) {
  WithActionGameData(state, [&state] {
    RandSeed = 17;
    TEnemyFight game;
    for (auto _ : state) {
      FrameNow += 20;
      game.TimeLeft = 40;  // the clock never runs out here
      game.Player->Hit = false;
      game.Update(300, 400);
      game.Draw(*FramePic);
      // A hit does not end the run here.
      game.Player->Hit = false;
      game.EndOrdered = false;
      benchmark::DoNotOptimize(FramePic->Pixels);
    }
  });
}
BENCHMARK(BM_DodgeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
